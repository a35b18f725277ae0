#include "ui/screens/qlaunch_screen.h"

#include <QQmlEngine>

#include "ui/bindings/qt_recent_file_entry.h"
#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

namespace {

QVariant entry_row(const qor::recent_file_entry& entry) {
    auto* row = new qt_recent_file_entry(entry);
    QQmlEngine::setObjectOwnership(row, QQmlEngine::JavaScriptOwnership);
    return QVariant::fromValue(static_cast<QObject*>(row));
}

}  // namespace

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
    back_end.connect_action(pairing_tool_button_, PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE::START);
    back_end.connect_action(firmware_update_button_, FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE::START);
}

void qlaunch_screen::activate() {
    reset_file();
    update_recent_list();
}

void qlaunch_screen::deactivate() {}

void qlaunch_screen::update_recent_list() {
    std::vector<qor::recent_file_entry> now = get_back_end().get_file_manager().get_recent_files();
    const int old_count = static_cast<int>(recent_entries_.size());
    const int new_count = static_cast<int>(now.size());
    recent_file_list_.update(old_count, new_count, [&] { recent_entries_ = std::move(now); });
}

}  // namespace qor3_qml_cpp
