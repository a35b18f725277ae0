#include "ui/shell/download_controller.h"

#include <QDebug>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>

#include <utility>

#include "ui/shell/file_controller.h"

namespace qor3_qml_cpp {

namespace {

// Set by the build (QOR_DOWNLOAD_SERVER in the CMake cache).
QString& base_setting() {
    static QString base = QStringLiteral(QOR_DOWNLOAD_SERVER);
    return base;
}

std::chrono::milliseconds& timeout_setting() {
    static std::chrono::milliseconds timeout{std::chrono::seconds(60)};
    return timeout;
}

bool is_redirect(int status) {
    switch (status) {
        case 301:
        case 302:
        case 303:
        case 305:
        case 307:
        case 308:
            return true;
        default:
            return false;
    }
}

// The serial number names a file in the calibration folder, so it must not reach outside it.
bool is_plain_file_name(const QString& serial) {
    return !serial.isEmpty() && serial != "." && serial != ".." && !serial.contains('/') &&
           !serial.contains('\\') && !serial.contains(QChar(0));
}

}  // namespace

QString download_controller::server_base() { return base_setting(); }

void download_controller::set_server_base(const QString& base) { base_setting() = base; }

std::chrono::milliseconds download_controller::transfer_timeout() { return timeout_setting(); }

void download_controller::set_transfer_timeout(std::chrono::milliseconds timeout) { timeout_setting() = timeout; }

download_controller::download_controller(QObject* parent, file_controller* files)
    : QObject(parent),
      files_(files),
      calibration_address_(server_base() + "/downloads/cal.php?serial=%1"),
      version_address_(server_base() + "/downloads/current.php?build=%1"),
      current_link_(server_base() + "/downloads/current.php?build=current&os=linux", QUrl::TolerantMode),
      beta_link_(server_base() + "/downloads/current.php?build=beta&os=linux", QUrl::TolerantMode) {}

download_controller::~download_controller() {
    waiting_.clear();
    if (reply_) {
        // Aborting makes the reply finish; nobody is left to hear it.
        reply_->disconnect(this);
        reply_->abort();
    }
}

void download_controller::download_calibration_file(const QString& serial, done_callback done,
                                                    progress_callback progress, failed_callback failed) {
    if (!is_plain_file_name(serial)) {
        qDebug() << "ERROR: Invalid serial number for a calibration file:" << serial;
        if (failed) {
            failed();
        }
        return;
    }
    // Encoded, so that the serial number stays one query value whatever it holds.
    const QString value = QString::fromLatin1(QUrl::toPercentEncoding(serial));
    enqueue({QUrl(calibration_address_.arg(value), QUrl::TolerantMode), files_->get_calibration_path(serial),
             std::move(done), std::move(progress), std::move(failed)});
}

void download_controller::download_most_recent_application_version_file(bool beta, done_callback done,
                                                                         progress_callback progress,
                                                                         failed_callback failed) {
    enqueue({QUrl(version_address_.arg(beta ? "beta" : "current"), QUrl::TolerantMode), files_->get_verision_path(),
             std::move(done), std::move(progress), std::move(failed)});
}

QUrl download_controller::get_application_dowload_link(bool beta) const { return beta ? beta_link_ : current_link_; }

void download_controller::enqueue(transfer t) {
    waiting_.push_back(std::move(t));
    if (!current_) {
        start_next();
    }
}

void download_controller::start_next() {
    while (!current_ && !waiting_.empty()) {
        current_ = std::make_unique<transfer>(std::move(waiting_.front()));
        waiting_.pop_front();
        done_ = current_->done ? current_->done : [](QString) {};
        progress_ = current_->progress ? current_->progress : [](qint64, qint64) {};
        failed_ = current_->failed ? current_->failed : [] {};
        if (!start_download(current_->address, current_->path)) {
            // Still the current transfer while its callback runs, so that a request made from
            // inside it waits behind those already queued.
            auto failed = std::move(failed_);
            failed();
            current_.reset();
        }
    }
}

bool download_controller::start_download(const QUrl& address, const QString& path) {
    // A build without a download server asks nobody: not even a name is looked up.
    if (address.host().isEmpty()) {
        qDebug() << "ERROR: No download server is configured";
        return false;
    }
    if (QFileInfo::exists(path)) {
        qDebug() << "Output exists over-writting";
    }
    // The download goes to a file beside the target, which replaces the target only once the
    // whole download has passed its checks.
    output_ = std::make_unique<QSaveFile>(path);
    written_ = 0;
    write_failed_ = false;
    if (!output_->open(QIODevice::WriteOnly)) {
        qDebug() << "Problem opening save file: " << output_->errorString();
        output_.reset();
        return false;
    }
    qDebug() << "download file " << address;
    qDebug() << "Support SSL: " << (QSslSocket::supportsSsl() ? "true" : "false");
    qDebug() << "sslLibraryBuildVersionString: " << QSslSocket::sslLibraryBuildVersionString();
    qDebug() << "sslLibraryVersionString " << QSslSocket::sslLibraryVersionString();
    QNetworkRequest request(address);
    request.setTransferTimeout(static_cast<int>(transfer_timeout().count()));
    reply_ = manager_.get(request);
    connect(reply_, SIGNAL(downloadProgress(qint64, qint64)), this, SLOT(downloadProgress(qint64, qint64)));
    connect(reply_, SIGNAL(finished()), this, SLOT(downloadFinished()));
    connect(reply_, SIGNAL(readyRead()), this, SLOT(downloadReadyRead()));
    qDebug() << "Downloading " << address << "to" << path;
    return true;
}

void download_controller::downloadReadyRead() {
    if (!reply_ || !output_) {
        return;
    }
    const QByteArray bytes = reply_->readAll();
    if (output_->write(bytes) != bytes.size()) {
        write_failed_ = true;
    }
    written_ += bytes.size();
}

void download_controller::downloadProgress(qint64 bytesReceived, qint64 bytesTotal) {
    qDebug() << "Progress: " << bytesReceived << "/" << bytesTotal << " bytes";
    if (progress_) {
        progress_(bytesReceived, bytesTotal);
    }
}

bool download_controller::passed_checks() {
    if (reply_->error() != QNetworkReply::NoError) {
        qDebug() << "ERROR: Download Failed:" << reply_->errorString();
        return false;
    }
    if (is_redirect(reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())) {
        qDebug() << "ERROR: url redirected";
        return false;
    }
    const QString path = output_->fileName();
    if (written_ <= 500 && files_->is_calibration_file(path)) {
        qDebug() << "ERROR: Calibration File size < 500" << path;
        return false;
    }
    if (write_failed_ || !output_->commit()) {
        qDebug() << "Problem writing save file: " << output_->errorString();
        return false;
    }
    return true;
}

void download_controller::downloadFinished() {
    if (!reply_ || !current_ || sender() != reply_) {
        return;
    }
    downloadReadyRead();
    const bool ok = passed_checks();
    const QString path = output_->fileName();
    if (!ok) {
        // Leaves whatever file was there before as it was.
        output_->cancelWriting();
    }
    output_.reset();
    reply_->deleteLater();
    auto done = std::move(done_);
    auto failed = std::move(failed_);
    progress_ = nullptr;
    if (ok) {
        qDebug() << "Download succeeded";
        done(path);
    } else {
        failed();
    }
    current_.reset();
    start_next();
}

}  // namespace qor3_qml_cpp
