#pragma once
// Downloads from the product's download server: a measurement microphone's calibration file by
// serial number, and the text of the newest application version for the update check; and the
// links from which the user downloads a new version. One transfer runs at a time; requests made
// meanwhile wait their turn, each with its own callbacks and file. A file on disk is replaced
// only by a complete download that passed its checks.

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <QString>
#include <QUrl>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

class QNetworkReply;

namespace qor3_qml_cpp {

class file_controller;

class download_controller : public QObject {
    Q_OBJECT
public:
    using done_callback = std::function<void(QString)>;
    using progress_callback = std::function<void(qint64, qint64)>;
    using failed_callback = std::function<void()>;

    // The addresses are built from the server base as it is now.
    download_controller(QObject* parent, file_controller* files);
    // A transfer still running is abandoned without calling its callbacks; its file is left as
    // it was.
    ~download_controller() override;

    // Into the calibration folder, as "<serial>.cal". Exactly one of done (with the file's path)
    // or failed is called, on the GUI thread, after any number of progress calls. A serial
    // number that is not a plain file name fails at once.
    void download_calibration_file(const QString& serial, done_callback done, progress_callback progress,
                                   failed_callback failed);
    // The newest version of the beta or the current build, as "version.json" in the temp folder.
    void download_most_recent_application_version_file(
        bool beta, done_callback done, progress_callback progress = [](qint64, qint64) {},
        failed_callback failed = [] {});
    // The page from which the user downloads the beta or the current build.
    QUrl get_application_dowload_link(bool beta) const;

    // Whether a transfer is running, and how many requests wait behind it.
    bool busy() const { return current_ != nullptr; }
    std::size_t waiting() const { return waiting_.size(); }

    // Scheme and host of the download server ("https://host", no trailing "/"): a setting of
    // the build, which tests point at a loopback server before any controller is made.
    static QString server_base();
    static void set_server_base(const QString& base);
    // A transfer that receives nothing for this long fails, so that one stalled server cannot
    // hold up every request queued behind it.
    static std::chrono::milliseconds transfer_timeout();
    static void set_transfer_timeout(std::chrono::milliseconds timeout);

signals:
    void finished();

public slots:
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void downloadFinished();
    void downloadReadyRead();

private:
    struct transfer {
        QUrl address;
        QString path;
        done_callback done;
        progress_callback progress;
        failed_callback failed;
    };

    void enqueue(transfer t);
    void start_next();
    // Opens the file and sends the request; false (after calling failed) when the file cannot
    // be opened.
    bool start_download(const QUrl& address, const QString& path);
    // Whether the finished transfer counts as a success (its file then in place); a failure
    // logs its reason.
    bool passed_checks();

    done_callback done_;
    progress_callback progress_;
    failed_callback failed_;
    QNetworkAccessManager manager_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QSaveFile> output_;
    file_controller* files_;
    std::unique_ptr<transfer> current_;
    std::deque<transfer> waiting_;
    qint64 written_ = 0;
    bool write_failed_ = false;

    QString calibration_address_;
    QString version_address_;
    QUrl current_link_;
    QUrl beta_link_;
};

}  // namespace qor3_qml_cpp
