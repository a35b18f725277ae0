#include "ui/shell/file_controller.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace qor3_qml_cpp {

namespace {

const QString calibration_folder_name = QStringLiteral("calibration_files");
constexpr int license_lines_read = 82;
constexpr int license_lines_skipped = 5;

void make_folder(const QString& path) {
    QDir folder(path);
    if (!folder.exists()) {
        QDir().mkdir(path);
    }
}

// Without a separator a serial number's file stays inside the calibration folder.
bool is_plain_file_name(const QString& serial) { return !serial.contains('/') && !serial.contains('\\'); }

}  // namespace

file_controller::file_controller(QObject* parent, const QString& data_folder)
    : QObject(parent),
      calibration_folder_(data_folder + "/" + calibration_folder_name),
      calibration_extension_(QStringLiteral("cal")),
      temp_folder_(data_folder + "/temp") {
    make_folder(calibration_folder_);
    make_folder(temp_folder_);
}

QString file_controller::read_file(const QString& path) {
    QString result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Error: reading file" << path;
        return result;
    }
    try {
        QTextStream in(&file);
        while (!in.atEnd()) {
            result += in.readLine();
        }
    } catch (...) {
        qDebug() << "Error: reading file exception" << path;
    }
    file.close();
    return result;
}

QString file_controller::read_most_recent_version(const QString& path) {
    QString text = read_file(path);
    return text.isEmpty() ? QString() : text;
}

QString file_controller::get_verision_path() const { return temp_folder_ + "/version.json"; }

std::vector<QString> file_controller::get_serial_numbers() const {
    std::vector<QString> serials;
    const QString suffix = "." + calibration_extension_;
    QDirIterator entries(calibration_folder_);
    while (entries.hasNext()) {
        const QFile file(entries.next());
        const QString name = file.fileName();
        if (!name.endsWith(suffix, Qt::CaseSensitive) || file.size() == 0) {
            continue;
        }
        QString serial = name.mid(name.lastIndexOf('/') + 1);
        serial.remove(suffix, Qt::CaseSensitive);
        serials.push_back(serial);
    }
    return serials;
}

bool file_controller::remove_serial_number(const QString& serial) {
    if (!is_plain_file_name(serial)) {
        return false;
    }
    return QFile::remove(get_calibration_path(serial));
}

QString file_controller::get_calibration_path(const QString& serial) const {
    return calibration_folder_ + "/" + get_calibration_file_name(serial);
}

QString file_controller::get_calibration_file_name(const QString& serial) const {
    return serial + "." + calibration_extension_;
}

bool file_controller::is_calibration_file(const QString& path) const {
    return path.contains(calibration_folder_name, Qt::CaseSensitive);
}

QString file_controller::read_license_text() {
    return read_license_text(
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../license/third_party_licenses.txt"));
}

QString file_controller::read_license_text(const QString& path) {
    QString result = "\n";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Error: unable to read license info: " << path;
        return result;
    }
    QTextStream in(&file);
    for (int line_number = 0; line_number < license_lines_read && !in.atEnd(); ++line_number) {
        const QString line = in.readLine();
        if (line_number >= license_lines_skipped && line.startsWith('-')) {
            result += line + "\n";
        }
    }
    file.close();
    return result;
}

}  // namespace qor3_qml_cpp
