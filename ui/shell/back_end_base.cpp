/*
 * Builds the services the screens share and switches from one screen to the next. A request for an
 * application mode first asks the current screen, while a tool step goes straight to
 * set_current_state_impl, which replaces the screen and signals QML. CLOSING is final: once it is
 * recorded, these switches return without effect. Document, device, microphone and connection are
 * shared state that reset_file clears before a new task starts. File path and grid zoom have small
 * accessors that signal QML, with the zoom and the last used path stored through the settings
 * controller.
 */
#include "ui/shell/back_end_base.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

#include "file_management/app_settings.h"
#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "pals/common/audio/microphone_handle.h"
#include "procedures/connection_holder.h"
#include "procedures/dev_info.h"
#include "procedures/qor_lib.h"
#include "ui/bindings/app_settings_model.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/screens/base/qscreen_base.h"
#include "ui/shell/application_version.h"
#include "ui/widgets/qaction.h"

namespace qor3_qml_cpp {

namespace {

// From 70 to 280 is exactly 14 steps of 15, so zooming from either end lands on both limits.
constexpr int grid_zoom_step = 15;
constexpr int grid_zoom_min = 70;
constexpr int grid_zoom_max = 280;

}  // namespace

QString back_end_base::config_folder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).absolutePath();
}

// The services are made in order of need: the settings and file controllers exist before the
// window controller receives bare pointers to them. The members are declared so that destruction
// runs the other way, with the window and download controllers going before the file controller
// they were given. The header has this object as its QObject parent and is deleted with it.
back_end_base::back_end_base(back_end_initializer::options options)
    : QObject(nullptr),
      back_end_initializer(std::move(options)),
      prompt_(std::make_unique<qprompt>()),
      header_(new qheaders(this)),
      file_(std::make_unique<qor::file>()) {
    const QString folder = config_folder();
    const std::string folder_text = folder.toUtf8().toStdString();
    settings_controller_ = std::make_shared<qor::app_settings_controller>(folder_text);
    file_manager_ = std::make_unique<qor::file_manager>(folder_text, *tp());
    file_controller_ = std::make_unique<file_controller>(this, folder);
    download_controller_ = std::make_unique<download_controller>(this, file_controller_.get());
    window_controller_ = std::make_unique<window_controller>(this, prompt_.get(), qor_lib()->get_device_names_by_brand(),
                                                             settings_controller_.get(), file_controller_.get());
    // Never null: the one empty list stands until the settings' rows are bound below.
    application_settings_ = empty_settings_rows();
    // This must stay a reference: the rows are bound to the fields of the controller's own
    // settings, and a local copy would leave them bound to an object that ends with the
    // constructor.
    qor::application_settings& settings = settings_controller_->read_application_settings();
    set_demo(settings.is_demo_mode);
    settings_rows_ = bind_app_settings(this, settings);
    application_settings_ = settings_rows_.get();
}

// Defaulted here and not in the header, where qor::file and qor::file_manager are only
// forward-declared; unique_ptr needs the complete types to delete them.
back_end_base::~back_end_base() = default;

// The new list is in place before the signal goes out, so a view that reads the property in
// response gets the new rows. The constructor must have bound the first rows, since the old
// pointer is used without a null check.
void back_end_base::rebind_application_settings() {
    std::unique_ptr<qt_vector_base> old = std::move(settings_rows_);
    settings_rows_ = bind_app_settings(this, settings_controller_->read_application_settings());
    application_settings_ = settings_rows_.get();
    emit application_settings_changed();
    // A view may still be reading the old list until it has heard the signal.
    old.release()->deleteLater();
}

// ---- screen tables -------------------------------------------------------------------------

void back_end_base::set_screen_handler(APP_STATE state, qscreen_base* screen) { tables_.app.emplace_back(state, screen); }

// The tables hold bare pointers and do not own the screens, so a registered screen has to stay
// alive as long as a switch can reach it. A second screen for the same state is stored, but
// first_screen_for does not return it.
void back_end_base::set_screen_handler(RUN_QOR_STATE state, qscreen_base* screen) {
    tables_.run_qor.emplace_back(state, screen);
}

void back_end_base::set_screen_handler(QUICK_MEASURE_STATE state, qscreen_base* screen) {
    tables_.quick_measure.emplace_back(state, screen);
}

void back_end_base::set_screen_handler(RESET_EQUALIZATION_STATE state, qscreen_base* screen) {
    tables_.reset_equalization.emplace_back(state, screen);
}

void back_end_base::set_screen_handler(FIRMWARE_UPDATE_STATE state, qscreen_base* screen) {
    tables_.firmware_update.emplace_back(state, screen);
}

void back_end_base::set_screen_handler(PAIRING_TOOL_STATE state, qscreen_base* screen) {
    tables_.pairing_tool.emplace_back(state, screen);
}

void back_end_base::set_screen_handler(DATA_TERMINAL_STATE state, qscreen_base* screen) {
    tables_.data_terminal.emplace_back(state, screen);
}

// ---- mode switches -------------------------------------------------------------------------

void back_end_base::set_current_state(APP_STATE state, std::function<void()> completion) {
    // Closing is final: a completion belongs to a switch that no longer happens.
    if (current_state_ == APP_STATE::CLOSING) {
        return;
    }
    if (current_screen_ != nullptr) {
        // A busy screen drops the request together with its completion; nothing is queued for
        // later.
        if (current_screen_->get_busy()) {
            return;
        }
        // The screen may run this after the present call has returned, so state and completion are
        // captured by value. It enters set_current_state again, which repeats the checks against
        // the conditions of that moment. The inner call gets no completion, because the lambda
        // runs it itself and it would otherwise run twice.
        auto continuation = [this, state, completion] {
            set_current_state(state, nullptr);
            if (completion) {
                completion();
            }
        };
        // True means the screen has taken the request over and the switch is left to the
        // continuation; false means there is nothing to wait for and the switch happens now.
        if (current_screen_->request_commit(continuation)) {
            return;
        }
    }
    set_current_state_impl(state, nullptr);
    if (completion) {
        completion();
    }
}

// A null screen is looked up in the application table. A tool step without a screen of its own
// therefore falls back to the screen registered for its mode. If that is missing too, the mode
// still changes, but no screen is active.
void back_end_base::set_current_state_impl(APP_STATE state, qscreen_base* screen) {
    if (screen == nullptr) {
        screen = first_screen_for(tables_.app, state);
    }
    if (current_state_ == APP_STATE::CLOSING) {
        return;
    }
    // The new mode is recorded before the old screen is deactivated, so deactivate() already sees
    // it through get_current_state().
    current_state_ = state;
    if (current_screen_ != nullptr) {
        current_screen_->deactivate();
    }
    current_screen_ = screen;
    heap_release_.request();
    // The signal comes after both mode and screen are stored, so slots see a consistent pair. It
    // is sent even when the mode is the same as before, but not for CLOSING, so QML bindings are
    // not re-evaluated for that last switch.
    if (state != APP_STATE::CLOSING) {
        emit current_state_changed();
    }
    if (current_screen_ != nullptr) {
        current_screen_->activate();
    }
}

// The enum type of the argument picks the mode. This overload goes through the current screen's
// consent; those for the five tool modes do not.
void back_end_base::set_current_ui_state(APP_STATE state) { set_current_state(state, nullptr); }

void back_end_base::set_current_ui_state(RUN_QOR_STATE state, qor::speaker_profile const* profile) {
    set_current_run_qor_state(state, profile);
}

void back_end_base::set_current_ui_state(QUICK_MEASURE_STATE state) { set_current_quick_measure_state(state); }

void back_end_base::set_current_ui_state(RESET_EQUALIZATION_STATE state) {
    set_current_reset_equalization_state(state);
}

void back_end_base::set_current_ui_state(FIRMWARE_UPDATE_STATE state) { set_current_firmware_update_state(state); }

void back_end_base::set_current_ui_state(PAIRING_TOOL_STATE state) { set_current_pairing_tool_state(state); }

void back_end_base::set_current_ui_state(DATA_TERMINAL_STATE state) { set_current_data_terminal_state(state); }

// The five tool modes switch their steps alike: no consent, their own table, mode and signal.
#define QOR_MODE_STEP_SWITCH(setter, State, table, mode, stored, signal) \
    void back_end_base::setter(State state) {                             \
        if (current_state_ == APP_STATE::CLOSING) {                       \
            return;                                                       \
        }                                                                 \
        set_current_state_impl(APP_STATE::mode, first_screen_for(tables_.table, state)); \
        if (state != stored) {                                            \
            stored = state;                                               \
            emit signal();                                                \
        }                                                                 \
    }

// In each generated setter the screen switch comes first, so current_state_changed and activate()
// run while the stored step is still the previous one; the step's own signal follows. Asking for
// the step already stored activates its screen again without a step signal. Leaving a mode does
// not reset its step, so this also applies when the mode is entered again later.
QOR_MODE_STEP_SWITCH(set_current_quick_measure_state, QUICK_MEASURE_STATE, quick_measure, QUICK_MEASURE,
                     quick_measure_state_, current_quick_measure_state_changed)
QOR_MODE_STEP_SWITCH(set_current_reset_equalization_state, RESET_EQUALIZATION_STATE, reset_equalization,
                     RESET_EQUALIZATION, reset_equalization_state_, current_reset_equalization_state_changed)
QOR_MODE_STEP_SWITCH(set_current_firmware_update_state, FIRMWARE_UPDATE_STATE, firmware_update, FIRMWARE_UPDATE,
                     firmware_update_state_, current_firmware_update_state_changed)
QOR_MODE_STEP_SWITCH(set_current_pairing_tool_state, PAIRING_TOOL_STATE, pairing_tool, PAIRING_TOOL,
                     pairing_tool_state_, current_pairing_tool_state_changed)
QOR_MODE_STEP_SWITCH(set_current_data_terminal_state, DATA_TERMINAL_STATE, data_terminal, DATA_TERMINAL,
                     data_terminal_state_, current_data_terminal_state_changed)

#undef QOR_MODE_STEP_SWITCH

void back_end_base::commit_screen(std::function<void()> f) {
    // Follows the same consent rules as set_current_state without changing any state itself. Here
    // f must hold a callable, because it is called without the check that a completion gets there.
    if (current_screen_ != nullptr) {
        if (current_screen_->get_busy()) {
            return;
        }
        if (current_screen_->request_commit(f)) {
            return;
        }
    }
    f();
}

// Using this object as the connection's context ends the connection when either side is destroyed.
// The step is captured by value, and the switch asks no consent.
void back_end_base::connect_action(qaction& action, FIRMWARE_UPDATE_STATE state) {
    connect(&action, &qaction::invoked, this, [this, state] { set_current_firmware_update_state(state); });
}

void back_end_base::connect_action(qaction& action, PAIRING_TOOL_STATE state) {
    connect(&action, &qaction::invoked, this, [this, state] { set_current_pairing_tool_state(state); });
}

// ---- the document and the device -----------------------------------------------------------

void back_end_base::reset_file() {
    *file_ = qor::file{};
    // These calls give up only this object's share; a screen or procedure holding its own
    // shared_ptr keeps the object alive. The document, by contrast, is overwritten in place, so
    // references from get_file() stay valid and see the fresh contents.
    target_.reset();
    microphone_.reset();
    connection_.reset();
    // Only the flag is cleared. The pending steps, origin and history keep their old contents, so
    // they have a meaning only while active is true.
    detour_.active = false;
}

void back_end_base::set_target(std::shared_ptr<qor::dev_info_t> target) { target_ = std::move(target); }

void back_end_base::set_connection(std::shared_ptr<qor::connection_holder> connection) {
    connection_ = std::move(connection);
}

void back_end_base::set_microphone(std::shared_ptr<qor::microphone_handle> microphone) {
    microphone_ = std::move(microphone);
}

qor::discovery_and_query_proc* back_end_base::get_discovery() { return procedures().discovery(*qor_lib()); }

// ---- the document's file -------------------------------------------------------------------

void back_end_base::set_current_file_path(std::string path) {
    current_file_path_ = std::move(path);
    emit formatted_file_path_changed();
}

QString back_end_base::get_current_qfile_path() const { return QString::fromStdString(current_file_path_); }

QString back_end_base::get_current_formatted_file_path() const {
    if (current_file_path_.empty()) {
        return {};
    }
    const QString path = get_current_qfile_path();
    // For "/tmp/a.txt" the last slash is at index 4, so mid(5) gives "a.txt" and the title part is
    // " (a.txt)". Without a slash lastIndexOf returns -1, and mid(0) keeps the whole text.
    return QStringLiteral(" (") + path.mid(path.lastIndexOf('/') + 1) + QStringLiteral(")");
}

void back_end_base::write_last_used_file_path(const QUrl& url) {
    // The path is stored decoded because read_last_used_file_path hands it to fromLocalFile, which
    // expects a plain path. A stored "%20" would be taken literally and come back as "%2520".
    settings_controller_->set_last_used_file_path(url.path(QUrl::FullyDecoded).toUtf8().toStdString());
}

QUrl back_end_base::read_last_used_file_path() {
    const std::string stored = settings_controller_->get_last_used_file_path();
    if (stored.empty()) {
        return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
    return QUrl::fromLocalFile(QString::fromStdString(stored));
}

// ---- windows -------------------------------------------------------------------------------

void back_end_base::load_application_windows() {
    // Without an engine the call returns silently and nothing retries it, so set_engine_reference
    // has to come first.
    if (engine_ == nullptr) {
        return;
    }
    engine_->load(QUrl(QStringLiteral("qrc:/views/windows/QOR.qml")));
    window_controller_->load_windows(engine_);
}

// ---- QML slots -----------------------------------------------------------------------------

void back_end_base::new_file_clicked() {
    // The reset comes first so that the wizard weighs the requested step with no connection,
    // microphone or running detour left from the previous document.
    reset_file();
    set_current_run_qor_state(RUN_QOR_STATE::MEASUREMENT, nullptr);
}

void back_end_base::quick_measure_clicked() {
    // At this point the old screen is still active, so its deactivate(), called during the switch
    // below, already meets the empty document.
    reset_file();
    set_current_quick_measure_state(QUICK_MEASURE_STATE::DISCOVERY);
}

void back_end_base::erase_eq_clicked() {
    reset_file();
    set_current_reset_equalization_state(RESET_EQUALIZATION_STATE::DISCOVERY);
}

// The Preferences rows are bound to the controller's settings, so there are no values to collect
// before writing.
void back_end_base::submit_application_settings() { settings_controller_->write_app_settings(); }

int back_end_base::get_grid_zoom() { return settings_controller_->get_grid_zoom(); }

void back_end_base::increase_grid_zoom() {
    const int zoom = settings_controller_->get_grid_zoom();
    // At the upper limit nothing is stored or signalled. The clamp matters for a stored value off
    // the 15-step grid: 275 would become 290 and is held at 280.
    if (zoom < grid_zoom_max) {
        settings_controller_->set_grid_zoom(std::min(zoom + grid_zoom_step, grid_zoom_max));
        emit grid_zoom_changed();
    }
}

void back_end_base::decrease_grid_zoom() {
    const int zoom = settings_controller_->get_grid_zoom();
    // The mirror case: 80 would become 65 and is held at 70. A stored value already below 70 is
    // left alone here; increasing 60 gives 75.
    if (zoom > grid_zoom_min) {
        settings_controller_->set_grid_zoom(std::max(zoom - grid_zoom_step, grid_zoom_min));
        emit grid_zoom_changed();
    }
}

bool back_end_base::is_wizard_mode() { return settings_controller_->is_wizard_mode(); }

QString back_end_base::get_application_version() { return QString::fromLatin1(application_version); }

QString back_end_base::get_library_version() { return QString::fromLatin1(qor::ver_name_str); }

}  // namespace qor3_qml_cpp
