// The application update check: the newest version of the user's release channel is fetched
// from the download server and compared with the running one; a newer one is offered for
// download, otherwise the user learns that the application is up to date or why the check
// failed.

#include <QDebug>
#include <QDesktopServices>

#include <stdexcept>
#include <string>

#include "file_management/app_settings.h"
#include "foundation/version.h"
#include "ui/shell/back_end.h"
#include "ui/shell/download_controller.h"

namespace qor3_qml_cpp {

void back_end::check_for_updates() {
    const bool beta = get_app_settings_controller().read_application_settings().beta_update;
    get_download_controller().download_most_recent_application_version_file(
        beta, [this, beta](QString path) { on_update_version_received(path, beta); }, [](qint64, qint64) {},
        [this] { on_update_check_failed(); });
}

void back_end::on_update_check_failed() {
    get_prompt()->display_async_ok_prompt(
        tr("Unable to Check for Updates"),
        tr("Unable to check for updates. Please check your network connection or try again at a later time."),
        [] {});
}

void back_end::on_update_version_received(const QString& path, bool beta) {
    const QString newest = get_file_controller().read_most_recent_version(path);
    const QString current = get_application_version();
    qDebug() << "current" << current << "vs. newer" << newest;
    qor::version_scm_t newest_version;
    qor::version_scm_t current_version;
    try {
        newest_version = qor::parse_version_scm(newest.toStdString());
        current_version = qor::parse_version_scm(current.toStdString());
    } catch (const std::invalid_argument&) {
        get_prompt()->display_async_ok_prompt(
            tr("Unable to Check for Updates"),
            tr("Unable to check for updates because an error occured. Please report this error."), [] {});
        return;
    }
    qDebug() << "current" << QString::fromStdString(qor::to_string(current_version)) << "vs. newer"
             << QString::fromStdString(qor::to_string(newest_version));
    if (!newest.isEmpty() && newest_version > current_version) {
        prompt_updates_available(current, newest);
        return;
    }
    if (beta) {
        get_prompt()->display_async_ok_prompt(tr("QOR Talvane Beta is up-to-date"),
                                              tr("You have the latest version of QOR Talvane Beta, %1").arg(current),
                                              [] {});
    } else {
        get_prompt()->display_async_ok_prompt(tr("QOR Talvane is up-to-date"),
                                              tr("You have the latest version of QOR Talvane, %1").arg(current), [] {});
    }
}

void back_end_base::prompt_updates_available(const QString& current, const QString& newest) {
    if (get_prompt()->get_active()) {
        return;
    }
    // Read again: the user may have changed the channel while the check ran.
    const bool beta = get_app_settings_controller().read_application_settings().beta_update;
    const QUrl link = get_download_controller().get_application_dowload_link(beta);
    auto download = [link] { QDesktopServices::openUrl(link); };
    if (beta) {
        get_prompt()->display_async(tr("Beta Update Available"),
                                    tr("There is a beta update availble for QOR Talvane. Press 'Download' to update "
                                       "from version %1 to version %2.")
                                        .arg(current, newest),
                                    tr("Download"), download, tr("Cancel"), [] {});
        get_prompt()->set_escape_button(qprompt::escape_button::secondary);
    } else {
        get_prompt()->display_async(tr("Update Avalaible"),
                                    tr("There is an update availble for QOR Talvane. Press 'Download' to update from "
                                       "version %1 to version %2.")
                                        .arg(current, newest),
                                    tr("Download"), download, tr("Cancel"), [] {});
        get_prompt()->set_escape_button(qprompt::escape_button::secondary);
    }
}

}  // namespace qor3_qml_cpp
