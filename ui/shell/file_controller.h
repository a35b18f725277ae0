#pragma once
// The application's two data folders inside the configuration folder, and the small file chores
// around them: the microphone calibration files (one per serial number, "<serial>.cal"), the
// folder for temporary downloads, reading a text file and the licence list. The contents of a
// calibration file are not its business.

#include <QObject>
#include <QString>

#include <vector>

namespace qor3_qml_cpp {

class file_controller : public QObject {
    Q_OBJECT
public:
    // Creates the calibration and temp folders when missing (one level each; failures show up
    // later as nothing found).
    file_controller(QObject* parent, const QString& data_folder);

    // The text with its line breaks removed; empty when the file cannot be read.
    QString read_file(const QString& path);
    QString read_most_recent_version(const QString& path);
    // Where the update check keeps the newest version's text.
    QString get_verision_path() const;
    // The serial numbers that have a non-empty calibration file, in the folder's order.
    std::vector<QString> get_serial_numbers() const;
    // True when the serial's file was removed. A serial with a path separator names no
    // calibration file and removes nothing.
    bool remove_serial_number(const QString& serial);
    QString get_calibration_path(const QString& serial) const;
    QString get_calibration_file_name(const QString& serial) const;
    bool is_calibration_file(const QString& path) const;
    // One line per licensed component, below an empty first line.
    QString read_license_text();
    // The same from a given list file.
    static QString read_license_text(const QString& path);

    const QString& get_calibration_folder() const { return calibration_folder_; }
    const QString& get_temp_folder() const { return temp_folder_; }

private:
    QString calibration_folder_;
    QString calibration_extension_;
    QString temp_folder_;
};

}  // namespace qor3_qml_cpp
