/*
 * Turns the seven states kept by the base classes into what the main window shows: flags come from
 * the main_window rules and view names from the matching main_window functions. These getters
 * compute their answer on each read, so QML stays current only through the state signals, which
 * the constructor forwards to window_rules_changed. The constructor also starts reading an
 * auto-saved document, and the destructor waits for such reads to end.
 */
#include "ui/shell/back_end.h"

#include <QDebug>
#include <QDesktopServices>
#include <QMetaEnum>
#include <QUrl>

#include <utility>

#include "file_management/file_manager.h"
#include "ui/bindings/help_links.h"

namespace qor3_qml_cpp {

namespace {
// Gives save_as_completion_ a real target before a command sets one, because calling an empty
// std::function throws std::bad_function_call.
void nothing() {}
}  // namespace

back_end::back_end(back_end_initializer::options options) : back_end_model_impl(std::move(options)) {
    // A new state that the window rules read needs its signal in this list, or the flags in QML
    // keep their old values.
    for (auto changed : {&back_end_base::current_state_changed, &back_end_base::current_run_qor_state_changed,
                         &back_end_base::current_quick_measure_state_changed,
                         &back_end_base::current_reset_equalization_state_changed,
                         &back_end_base::current_firmware_update_state_changed,
                         &back_end_base::current_pairing_tool_state_changed,
                         &back_end_base::current_data_terminal_state_changed}) {
        connect(this, changed, this, &back_end::window_rules_changed);
    }
    // save_as_dialog_shown depends on show_save_as_ as well as on the states, so this signal has
    // to refresh the rules too.
    connect(this, &back_end::show_save_as_changed, this, &back_end::window_rules_changed);
    if (get_file_manager().has_auto_save()) {
        pending_auto_save_ = get_file_manager().open_auto_save();
        offer_auto_save();
    }
    save_as_completion_ = nothing;
    last_used_file_path_ = read_last_used_file_path();
}

back_end::~back_end() {
    // wait() on a future without a shared state is undefined, and this one has none unless an
    // auto-save was opened.
    if (pending_auto_save_.valid()) {
        pending_auto_save_.wait();
    }
    for (auto& dropped : dropped_auto_saves_) {
        dropped.wait();
    }
}

// ---- properties ----------------------------------------------------------------------------

void back_end::set_show_save_as(bool shown) {
    show_save_as_ = shown;
    emit show_save_as_changed();
}

// The member keeps the URL as given, while the settings receive only its decoded path. A later
// start rebuilds a local-file URL from that path.
void back_end::set_last_used_file_path(QUrl url) {
    last_used_file_path_ = url;
    write_last_used_file_path(url);
    emit last_used_file_path_changed();
}

QVariantMap back_end::get_help_links() const {
    return {{QStringLiteral("website"), help_link(help_page::website)},
            {QStringLiteral("product_support"), help_link(help_page::product_support)},
            {QStringLiteral("send_feedback"), help_link(help_page::send_feedback)},
            {QStringLiteral("social_media"), help_link(help_page::social_media)},
            {QStringLiteral("calibration_download"), help_link(help_page::calibration_download)}};
}

// ---- the main window's rules -------------------------------------------------------------------

main_window::shown_state back_end::get_shown_state() const {
    // The braces fill the fields by position, so this order must follow the declaration of
    // shown_state.
    return {get_current_state(),         get_run_qor_state(),      get_quick_measure_state(),
            get_reset_equalization_state(), get_firmware_update_state(), get_pairing_tool_state(),
            get_data_terminal_state()};
}

// Window visibility depends on the application mode alone; the menu and background rules weigh all
// seven states.
bool back_end::get_window_shown() const { return main_window::window_shown(get_current_state()); }
bool back_end::get_menu_open_enabled() const { return main_window::open_enabled(get_shown_state()); }
bool back_end::get_menu_save_enabled() const { return main_window::save_enabled(get_shown_state()); }
bool back_end::get_menu_close_enabled() const { return main_window::close_enabled(get_shown_state()); }
bool back_end::get_menu_tools_shown() const { return main_window::tools_shown(get_shown_state()); }
bool back_end::get_background_shown() const { return main_window::background_shown(get_shown_state()); }
bool back_end::get_save_as_dialog_shown() const {
    return main_window::save_as_dialog_shown(get_shown_state(), show_save_as_);
}

namespace {

// What a loader does with its step's view: a step it does not know is reported and shows the
// missing view; the tools' loaders also name every step they are given.
QString chosen_view(const char* loader, QString view) {
    if (view.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Fatal Error: %1 empty source").arg(QLatin1String(loader));
        return main_window::missing_view();
    }
    return view;
}

// Logs a known step as enum name and key, for example "PAIRING_TOOL_STATE.DISCOVERY", before
// choosing the view. valueToKey returns null for a number that is not in the enum; the name line
// is then skipped, but chosen_view still handles the view.
template <class State>
QString named_step(const char* loader, State step, QString view) {
    const char* key = QMetaEnum::fromType<State>().valueToKey(static_cast<int>(step));
    if (key != nullptr) {
        qDebug().noquote() << QStringLiteral("%1.%2").arg(QLatin1String(QMetaEnum::fromType<State>().enumName()),
                                                          QLatin1String(key));
    }
    return chosen_view(loader, std::move(view));
}

}  // namespace

QString back_end::get_run_qor_view() const {
    return chosen_view("run_qor_loader", main_window::run_qor_view(get_run_qor_state()));
}

QString back_end::get_quick_measure_view() const {
    return chosen_view("quick_measure_loader", main_window::quick_measure_view(get_quick_measure_state()));
}

QString back_end::get_reset_equalization_view() const {
    return chosen_view("reset_eq_loader", main_window::reset_equalization_view(get_reset_equalization_state()));
}

QString back_end::get_firmware_update_view() const {
    // Each read of this property writes to the log, so an extra binding in QML means extra log
    // lines.
    return named_step("firmware_update_loader", get_firmware_update_state(),
                      main_window::firmware_update_view(get_firmware_update_state()));
}

QString back_end::get_pairing_tool_view() const {
    return named_step("pairing_tool_loader", get_pairing_tool_state(),
                      main_window::pairing_tool_view(get_pairing_tool_state()));
}

QString back_end::get_data_terminal_view() const {
    return named_step("data_terminal_loader", get_data_terminal_state(),
                      main_window::data_terminal_view(get_data_terminal_state()));
}

// TolerantMode lets QUrl repair small encoding mistakes, such as a bare space in the address. The
// result of openUrl is dropped, so a failed launch is not reported to the caller.
void back_end::open_website(QString url) { QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode)); }

}  // namespace qor3_qml_cpp
