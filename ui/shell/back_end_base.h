#pragma once
// The QML back-end's base: it owns the services the screens share (prompt, header model, open
// document, settings, files, the device connection and microphone) and decides which screen is
// shown. Every mode has a table of the screens registered for its states; a switch first lets
// the current screen finish or veto, then deactivates it, records the state, tells QML and
// activates the new screen. The correction wizard adds its detours: a step whose prerequisites
// are missing (no connection, no microphone, calculations not done) is replaced by the steps
// that provide them, after which the wizard returns to the step first asked for.
//
// Everything here runs on the GUI thread.

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/qml_types/qml_enums.h"
#include "ui/qml_types/qt_vector_base.h"
#include "ui/shell/back_end_initializer.h"
#include "ui/shell/download_controller.h"
#include "ui/shell/file_controller.h"
#include "ui/shell/heap_release_timer.h"
#include "ui/shell/window_controller.h"
#include "ui/widgets/qheaders.h"
#include "ui/widgets/qprompt.h"

class QQmlApplicationEngine;

namespace qor {
struct file;
class file_manager;
class app_settings_controller;
struct connection_holder;
class dev_info_t;
struct microphone_handle;
class speaker_profile;
class discovery_and_query_proc;
}  // namespace qor

namespace qor3_qml_cpp {

class qscreen_base;
class qaction;

class back_end_base : public QObject, public back_end_initializer {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qprompt* prompt READ get_prompt CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qheaders* header READ get_header NOTIFY header_changed)
    Q_PROPERTY(QAbstractListModel* application_settings READ get_application_settings NOTIFY
                   application_settings_changed)
    Q_PROPERTY(qor3_qml_cpp::APP_STATE_WRAPPER::APP_STATE current_state READ get_current_state NOTIFY
                   current_state_changed)
    Q_PROPERTY(qor3_qml_cpp::RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE run_qor_state READ get_run_qor_state NOTIFY
                   current_run_qor_state_changed)
    Q_PROPERTY(qor3_qml_cpp::QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE quick_measure_state READ
                   get_quick_measure_state NOTIFY current_quick_measure_state_changed)
    Q_PROPERTY(qor3_qml_cpp::RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE reset_equalization_state
                   READ get_reset_equalization_state NOTIFY current_reset_equalization_state_changed)
    Q_PROPERTY(qor3_qml_cpp::FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE firmware_update_state READ
                   get_firmware_update_state NOTIFY current_firmware_update_state_changed)
    Q_PROPERTY(qor3_qml_cpp::PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE pairing_tool_state READ
                   get_pairing_tool_state NOTIFY current_pairing_tool_state_changed)
    Q_PROPERTY(qor3_qml_cpp::DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE data_terminal_state READ
                   get_data_terminal_state NOTIFY current_data_terminal_state_changed)
    Q_PROPERTY(QString formatted_file_path READ get_current_formatted_file_path NOTIFY formatted_file_path_changed)
    Q_PROPERTY(int grid_zoom READ get_grid_zoom NOTIFY grid_zoom_changed)
    Q_PROPERTY(qor3_qml_cpp::window_controller* window_controller READ get_window_controller CONSTANT)

public:
    using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
    using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
    using QUICK_MEASURE_STATE = QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE;
    using RESET_EQUALIZATION_STATE = RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE;
    using FIRMWARE_UPDATE_STATE = FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE;
    using PAIRING_TOOL_STATE = PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE;
    using DATA_TERMINAL_STATE = DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE;

    // Registration order; the first entry for a state wins.
    template <class State>
    using screen_table = std::vector<std::pair<State, qscreen_base*>>;
    struct screen_tables {
        screen_table<APP_STATE> app;
        screen_table<RUN_QOR_STATE> run_qor;
        screen_table<QUICK_MEASURE_STATE> quick_measure;
        screen_table<RESET_EQUALIZATION_STATE> reset_equalization;
        screen_table<FIRMWARE_UPDATE_STATE> firmware_update;
        screen_table<PAIRING_TOOL_STATE> pairing_tool;
        screen_table<DATA_TERMINAL_STATE> data_terminal;
    };

    // The wizard's detour: the steps still to show (a stack, its top shown now or next), the
    // step whose request started it and the detour steps already completed, most recent last.
    struct detour_state {
        bool active = false;
        std::vector<RUN_QOR_STATE> pending;
        RUN_QOR_STATE origin = RUN_QOR_STATE::DISCOVERY;
        std::vector<RUN_QOR_STATE> history;
    };

    // The initializer's options reach the initializer base; the application passes none.
    explicit back_end_base(back_end_initializer::options options = {});
    ~back_end_base() override;

    // ---- the screen tables (called by the qscreen_base constructors) -------------------
    void set_screen_handler(APP_STATE state, qscreen_base* screen);
    void set_screen_handler(RUN_QOR_STATE state, qscreen_base* screen);
    void set_screen_handler(QUICK_MEASURE_STATE state, qscreen_base* screen);
    void set_screen_handler(RESET_EQUALIZATION_STATE state, qscreen_base* screen);
    void set_screen_handler(FIRMWARE_UPDATE_STATE state, qscreen_base* screen);
    void set_screen_handler(PAIRING_TOOL_STATE state, qscreen_base* screen);
    void set_screen_handler(DATA_TERMINAL_STATE state, qscreen_base* screen);
    const screen_tables& get_screen_tables() const { return tables_; }
    // Lets tests put their own screens in the stand-ins' places.
    screen_tables& edit_screen_tables() { return tables_; }

    // ---- switching ----------------------------------------------------------------------
    // Through the current screen's consent; the completion runs after the switch, and not at
    // all when a busy screen drops the request.
    void set_current_state(APP_STATE state, std::function<void()> completion);
    // The switch itself; without a screen the mode's table is asked.
    void set_current_state_impl(APP_STATE state, qscreen_base* screen);
    void set_current_ui_state(APP_STATE state);
    void set_current_ui_state(RUN_QOR_STATE state, qor::speaker_profile const* profile);
    void set_current_ui_state(QUICK_MEASURE_STATE state);
    void set_current_ui_state(RESET_EQUALIZATION_STATE state);
    void set_current_ui_state(FIRMWARE_UPDATE_STATE state);
    void set_current_ui_state(PAIRING_TOOL_STATE state);
    void set_current_ui_state(DATA_TERMINAL_STATE state);
    // With the document's current profile.
    void set_current_run_qor_state(RUN_QOR_STATE state);
    // A given profile becomes the document's current one; none keeps it.
    void set_current_run_qor_state(RUN_QOR_STATE state, qor::speaker_profile const* profile);
    // The other modes' steps: no consent asked, not held back by a busy screen.
    void set_current_quick_measure_state(QUICK_MEASURE_STATE state);
    void set_current_reset_equalization_state(RESET_EQUALIZATION_STATE state);
    void set_current_firmware_update_state(FIRMWARE_UPDATE_STATE state);
    void set_current_pairing_tool_state(PAIRING_TOOL_STATE state);
    void set_current_data_terminal_state(DATA_TERMINAL_STATE state);
    // Runs f once the current screen agrees; nothing while it is busy.
    void commit_screen(std::function<void()> f);
    // The wizard's Continue and Back.
    void next_screen();
    void previous_screen();
    // The step that fits the current profile's progress.
    void set_current_ui_state_by_file();
    // The step actually entered for a request, starting, advancing or ending a detour.
    RUN_QOR_STATE resolve_wizard_detour(RUN_QOR_STATE requested);
    void connect_action(qaction& action, FIRMWARE_UPDATE_STATE state);
    void connect_action(qaction& action, PAIRING_TOOL_STATE state);

    APP_STATE get_current_state() const { return current_state_; }
    RUN_QOR_STATE get_run_qor_state() const { return run_qor_state_; }
    QUICK_MEASURE_STATE get_quick_measure_state() const { return quick_measure_state_; }
    RESET_EQUALIZATION_STATE get_reset_equalization_state() const { return reset_equalization_state_; }
    FIRMWARE_UPDATE_STATE get_firmware_update_state() const { return firmware_update_state_; }
    PAIRING_TOOL_STATE get_pairing_tool_state() const { return pairing_tool_state_; }
    DATA_TERMINAL_STATE get_data_terminal_state() const { return data_terminal_state_; }
    const detour_state& get_detour() const { return detour_; }
    qscreen_base* get_current_screen() const { return current_screen_; }

    // ---- the document and the device ---------------------------------------------------
    // A fresh document; chosen device, microphone and connection dropped; the detour ends.
    void reset_file();
    qor::file& get_file() { return *file_; }
    std::shared_ptr<qor::dev_info_t> get_target() const { return target_; }
    void set_target(std::shared_ptr<qor::dev_info_t> target);
    std::shared_ptr<qor::connection_holder> get_connection() const { return connection_; }
    void set_connection(std::shared_ptr<qor::connection_holder> connection);
    std::shared_ptr<qor::microphone_handle> get_microphone() const { return microphone_; }
    void set_microphone(std::shared_ptr<qor::microphone_handle> microphone);

    // ---- services ----------------------------------------------------------------------
    qor::file_manager& get_file_manager() { return *file_manager_; }
    file_controller& get_file_controller() { return *file_controller_; }
    download_controller& get_download_controller() { return *download_controller_; }
    window_controller* get_window_controller() const { return window_controller_.get(); }
    qor::app_settings_controller& get_app_settings_controller() { return *settings_controller_; }
    const std::shared_ptr<qor::app_settings_controller>& get_shared_app_settings_controller() const {
        return settings_controller_;
    }
    // Made by the core library on first use.
    qor::discovery_and_query_proc* get_discovery();

    // ---- the document's file -----------------------------------------------------------
    void set_current_file_path(std::string path);
    const std::string& get_current_file_path() const { return current_file_path_; }
    QString get_current_qfile_path() const;
    // " (name)" for the window title; empty without a file.
    QString get_current_formatted_file_path() const;
    void write_last_used_file_path(const QUrl& url);
    // The user's documents folder while none is stored.
    QUrl read_last_used_file_path();

    // ---- the update check --------------------------------------------------------------
    // Offers the newest version's download, in the release channel set now; not over another
    // prompt.
    void prompt_updates_available(const QString& current, const QString& newest);

    // ---- windows -----------------------------------------------------------------------
    void set_engine_reference(QQmlApplicationEngine* engine) { engine_ = engine; }
    QQmlApplicationEngine* get_engine() const { return engine_; }
    void load_application_windows();

    qprompt* get_prompt() const { return prompt_.get(); }
    qheaders* get_header() const { return header_; }
    // Builds the header anew from the document; a screen calls it when the document's progress
    // changes without a step switch (measurements stored during the countdown).
    void update_header();
    QAbstractListModel* get_application_settings() const { return application_settings_; }
    // Builds the Preferences rows anew over the stored settings: for a setting changed without
    // them (the first launch's mode window), which the rows would not show otherwise.
    void rebind_application_settings();
    int get_grid_zoom();

    // The absolute path of the application-configuration folder.
    static QString config_folder();

public slots:
    void new_file_clicked();
    void quick_measure_clicked();
    void erase_eq_clicked();
    void submit_application_settings();
    void increase_grid_zoom();
    void decrease_grid_zoom();
    bool is_wizard_mode();
    QString get_application_version();
    QString get_library_version();

signals:
    void header_changed();
    // The Preferences rows were built anew (rebind_application_settings).
    void application_settings_changed();
    void current_state_changed();
    void current_run_qor_state_changed();
    void current_quick_measure_state_changed();
    void current_reset_equalization_state_changed();
    void current_firmware_update_state_changed();
    void current_pairing_tool_state_changed();
    void current_data_terminal_state_changed();
    void formatted_file_path_changed();
    void grid_zoom_changed();

protected:

private:
    // The first screen a table holds for a state, or none.
    template <class State>
    static qscreen_base* first_screen_for(const screen_table<State>& table, State state) {
        const auto found =
            std::find_if(table.begin(), table.end(), [state](const auto& entry) { return entry.first == state; });
        return found == table.end() ? nullptr : found->second;
    }

    // The facts the detour rules read.
    bool connected() const { return connection_ != nullptr; }
    bool chosen() const { return target_ != nullptr; }
    bool has_microphone() const { return microphone_ != nullptr; }
    bool has_context() const;
    bool has_profiles() const;
    int lowest_progress() const;
    // The wizard's step switch; `resolve` false enters the step as it is, outside the detour rules.
    void enter_wizard_step(RUN_QOR_STATE requested, qor::speaker_profile const* profile, bool resolve);
    void start_detour(RUN_QOR_STATE origin, std::vector<RUN_QOR_STATE> steps);
    RUN_QOR_STATE connection_rule(RUN_QOR_STATE requested, bool microphone_required);
    RUN_QOR_STATE reconnection_rule(RUN_QOR_STATE requested);
    // The step after `current` in the per-profile passes, or the next step by progress.
    void next_profile_step(RUN_QOR_STATE step, RUN_QOR_STATE after_last);

    std::unique_ptr<qprompt> prompt_;
    qheaders* header_ = nullptr;
    QAbstractListModel* application_settings_ = nullptr;
    screen_tables tables_;
    APP_STATE current_state_ = APP_STATE::INVALID;
    RUN_QOR_STATE run_qor_state_ = RUN_QOR_STATE::DISCOVERY;
    detour_state detour_;
    QUICK_MEASURE_STATE quick_measure_state_ = QUICK_MEASURE_STATE::DISCOVERY;
    RESET_EQUALIZATION_STATE reset_equalization_state_ = RESET_EQUALIZATION_STATE::DISCOVERY;
    FIRMWARE_UPDATE_STATE firmware_update_state_ = FIRMWARE_UPDATE_STATE::DISCOVERY;
    PAIRING_TOOL_STATE pairing_tool_state_ = PAIRING_TOOL_STATE::DISCOVERY;
    DATA_TERMINAL_STATE data_terminal_state_ = DATA_TERMINAL_STATE::DISCOVERY;
    qscreen_base* current_screen_ = nullptr;
    // Every screen switch leaves the previous screen's transient data behind.
    heap_release_timer heap_release_;
    std::unique_ptr<qor::file> file_;
    std::shared_ptr<qor::app_settings_controller> settings_controller_;
    // The Preferences rows, bound to the fields of the controller's settings: they go first.
    std::unique_ptr<qt_vector_base> settings_rows_;
    std::unique_ptr<qor::file_manager> file_manager_;
    std::unique_ptr<file_controller> file_controller_;
    std::unique_ptr<download_controller> download_controller_;
    // The window controller joins here.
    // The download controller joins here.
    std::unique_ptr<window_controller> window_controller_;
    std::string current_file_path_;
    std::shared_ptr<qor::dev_info_t> target_;
    std::shared_ptr<qor::connection_holder> connection_;
    std::shared_ptr<qor::microphone_handle> microphone_;
    QQmlApplicationEngine* engine_ = nullptr;
};

}  // namespace qor3_qml_cpp
