/*
 * Runs the start page: its buttons are tied to back-end actions when it is built, and each
 * activation resets the file before it refreshes the recent list. The first activation also starts
 * a download whose completion leads through on_version_downloaded to compare_versions, and only a
 * newer version reaches the user as a prompt. The list model draws its rows from recent_entries_,
 * which is replaced only inside the model's update call.
 */
#include "ui/screens/launch/qlaunch_screen.h"

#include <QDebug>
#include <QQmlEngine>

#include <stdexcept>

#include "file_management/app_settings.h"
#include "foundation/version.h"

#include "ui/qml_types/qt_recent_file_entry.h"
#include "ui/shell/back_end_base.h"
#include "ui/shell/download_controller.h"
#include "ui/shell/file_controller.h"

namespace qor3_qml_cpp {

namespace {

// The row has no parent and no pointer to it is kept here, so the explicit JavaScript ownership is
// what lets the engine's garbage collector delete it.
QVariant entry_row(const qor::recent_file_entry& entry) {
    auto* row = new qt_recent_file_entry(entry);
    QQmlEngine::setObjectOwnership(row, QQmlEngine::JavaScriptOwnership);
    return QVariant::fromValue(static_cast<QObject*>(row));
}

}  // namespace

// The list model is built from recent_entries_, so that vector must stay declared before it in the
// class.
qlaunch_screen::qlaunch_screen(back_end_base& back_end)
    : qscreen_base(back_end, APP_STATE_WRAPPER::APP_STATE::LAUNCH),
      recent_file_list_(recent_entries_, entry_row),
      start_button_(this, tr("Start a new QOR File")),
      open_button_(this, tr("Open an existing QOR File")),
      quick_measure_button_(this, tr("Quick Measure")),
      reset_equalization_button_(this, tr("Reset Equalization")),
      pairing_tool_button_(this, tr("Pairing Tool")),
      firmware_update_button_(this, tr("Firmware Update")) {
    start_button_.connect_action(&back_end_base::new_file_clicked, &back_end);
    quick_measure_button_.connect_action(&back_end_base::quick_measure_clicked, &back_end);
    reset_equalization_button_.connect_action(&back_end_base::erase_eq_clicked, &back_end);
    // These two buttons name a target state where the ones above name a back-end member function.
    back_end.connect_action(pairing_tool_button_, PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE::START);
    back_end.connect_action(firmware_update_button_, FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE::START);
}

void qlaunch_screen::activate() {
    reset_file();
    update_recent_list();
    if (version_check_started_) {
        return;
    }
    // Set before the request goes out, so returning to this screen during the download, or after
    // it failed, does not start a second one.
    version_check_started_ = true;
    back_end_base& back_end = get_back_end();
    // The beta choice is read once, with the check; a later change does not repeat it. The
    // completion below captures this, so the screen must outlive the download.
    const bool beta = back_end.get_app_settings_controller().read_application_settings().beta_update;
    // A failed check stays silent: the user did not ask for it.
    back_end.get_download_controller().download_most_recent_application_version_file(
        beta, [this](QString path) { on_version_downloaded(path); }, [](qint64, qint64) {}, [] {});
}

// An empty text gives none without being parsed. Equal versions give not_newer, since only a
// strictly greater one counts.
qlaunch_screen::published_version qlaunch_screen::compare_versions(const QString& newest, const QString& current) {
    if (newest.isEmpty()) {
        return published_version::none;
    }
    try {
        const qor::version_scm_t n = qor::parse_version_scm(newest.toStdString());
        const qor::version_scm_t c = qor::parse_version_scm(current.toStdString());
        return n > c ? published_version::newer : published_version::not_newer;
    } catch (const std::invalid_argument& e) {
        // Either text may be the one that failed to parse, so both are logged. Other exception
        // types pass through to the caller.
        qDebug() << "Error:" << e.what() << newest << "or" << current;
        return published_version::malformed;
    }
}

void qlaunch_screen::on_version_downloaded(const QString& path) {
    qDebug() << "file downloaded:" << path;
    back_end_base& back_end = get_back_end();
    const QString newest = back_end.get_file_controller().read_most_recent_version(path);
    const QString current = back_end.get_application_version();
    if (compare_versions(newest, current) == published_version::newer) {
        back_end.prompt_updates_available(current, newest);
    }
}

void qlaunch_screen::go_to_developer_state() {
    qDebug() << "QOR_INTERNAL_BUILD not set: Developer mode not available";
}

void qlaunch_screen::deactivate() {}

void qlaunch_screen::update_recent_list() {
    // Both counts are taken before the move below empties the local vector: with three old rows
    // and five new ones the model is told 3 and 5. The lambda refers to that local, so it is valid
    // only during this call.
    std::vector<qor::recent_file_entry> now = get_back_end().get_file_manager().get_recent_files();
    const int old_count = static_cast<int>(recent_entries_.size());
    const int new_count = static_cast<int>(now.size());
    recent_file_list_.update(old_count, new_count, [&] { recent_entries_ = std::move(now); });
}

}  // namespace qor3_qml_cpp
