#pragma once
// The one back-end object of the process: what QML sees as "back_end_singleton". Start-up makes
// it once the application object exists, the data folders are there and the engine is made:
//
//     auto back = std::make_unique<qor3_qml_cpp::back_end>();
//     back->set_engine_reference(&engine);
//     engine.rootContext()->setContextProperty("back_end_singleton", back.get());
//     back->load_application_windows();
//
// The initializer's options (tests: loopback discovery, a fixed hardware-thread count) pass
// straight through to the initializer base.
//
// This layer holds the document commands of the menus, the header bar and the recent list: open,
// save, save as, close, quit, removing a recent file, and the entries into the tools. A command
// that leaves the document being worked on asks first, and its "Yes" saves before it goes on; a
// document without a file gets the Save As dialog, and the command goes on once that has saved.
// A save that fails says so and leaves the document, its path and the auto-save as they were.
// At construction an auto-saved document, if any, is offered for saving.
//
// Everything runs on the GUI thread; what must follow a closed prompt is posted through the
// main-thread context.

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <future>
#include <vector>

#include "file_management/persisted_file.h"
#include "ui/shell/back_end_model_impl.h"
#include "ui/shell/main_window_rules.h"

namespace qor3_qml_cpp {

class back_end : public back_end_model_impl {
    Q_OBJECT
    Q_PROPERTY(bool show_save_as READ get_show_save_as WRITE set_show_save_as NOTIFY show_save_as_changed)
    Q_PROPERTY(QUrl last_used_file_path READ get_last_used_file_path WRITE set_last_used_file_path NOTIFY
                   last_used_file_path_changed)
    // The Help menu's addresses: "website", "product_support", "send_feedback", "social_media";
    // and the microphone step's "calibration_download".
    Q_PROPERTY(QVariantMap help_links READ get_help_links CONSTANT)
    // What the main window shows in the current state (main_window_rules.h).
    Q_PROPERTY(bool window_shown READ get_window_shown NOTIFY window_rules_changed)
    Q_PROPERTY(bool menu_open_enabled READ get_menu_open_enabled NOTIFY window_rules_changed)
    Q_PROPERTY(bool menu_save_enabled READ get_menu_save_enabled NOTIFY window_rules_changed)
    Q_PROPERTY(bool menu_close_enabled READ get_menu_close_enabled NOTIFY window_rules_changed)
    Q_PROPERTY(bool menu_tools_shown READ get_menu_tools_shown NOTIFY window_rules_changed)
    Q_PROPERTY(bool background_shown READ get_background_shown NOTIFY window_rules_changed)
    Q_PROPERTY(bool save_as_dialog_shown READ get_save_as_dialog_shown NOTIFY window_rules_changed)
    // Each mode loader's view, relative to views/windows/; each read logs as the window's
    // loaders do.
    Q_PROPERTY(QString launch_view READ get_launch_view CONSTANT)
    Q_PROPERTY(QString run_qor_view READ get_run_qor_view NOTIFY current_run_qor_state_changed)
    Q_PROPERTY(QString quick_measure_view READ get_quick_measure_view NOTIFY current_quick_measure_state_changed)
    Q_PROPERTY(QString reset_equalization_view READ get_reset_equalization_view NOTIFY
                   current_reset_equalization_state_changed)
    Q_PROPERTY(QString firmware_update_view READ get_firmware_update_view NOTIFY
                   current_firmware_update_state_changed)
    Q_PROPERTY(QString pairing_tool_view READ get_pairing_tool_view NOTIFY current_pairing_tool_state_changed)
    Q_PROPERTY(QString data_terminal_view READ get_data_terminal_view NOTIFY current_data_terminal_state_changed)
public:
    explicit back_end(back_end_initializer::options options = {});
    // Waits for an auto-save read that is still running, since it reads through the file manager.
    ~back_end() override;

    bool get_show_save_as() const { return show_save_as_; }
    // Emits every time, also without a change: the window reopens its dialog on each request.
    void set_show_save_as(bool shown);
    QUrl get_last_used_file_path() const { return last_used_file_path_; }
    // Also stores the folder in the settings; emits every time.
    void set_last_used_file_path(QUrl url);
    QVariantMap get_help_links() const;

    main_window::shown_state get_shown_state() const;
    bool get_window_shown() const;
    bool get_menu_open_enabled() const;
    bool get_menu_save_enabled() const;
    bool get_menu_close_enabled() const;
    bool get_menu_tools_shown() const;
    bool get_background_shown() const;
    bool get_save_as_dialog_shown() const;
    QString get_launch_view() const { return main_window::launch_view(); }
    QString get_run_qor_view() const;
    QString get_quick_measure_view() const;
    QString get_reset_equalization_view() const;
    QString get_firmware_update_view() const;
    QString get_pairing_tool_view() const;
    QString get_data_terminal_view() const;

    // Shows the Save As dialog; `completion` runs after the next successful Save As.
    void go_to_save_as_window(std::function<void()> completion);
    // Whether the auto-saved document offered at start-up is still waiting to be saved.
    bool has_pending_auto_save() const { return pending_auto_save_.valid(); }

    // The update check's two outcomes; `beta` is the channel the check was started for.
    void on_update_version_received(const QString& path, bool beta);
    void on_update_check_failed();

public slots:
    void go_to_open_file(QUrl url);
    void go_to_open_file(QString file_path);
    void go_to_firmware_update();
    void go_to_pairing_tool();
    void go_to_data_terminal();
    // True when the window may close now; false after the quit question was asked.
    bool go_to_quit();
    // "Home" and "Close".
    void go_to_close_qor_file();
    void go_to_save();
    void go_to_save_as_window();
    // The Save As dialog's result.
    void go_to_save_as(QUrl file_path);
    void save_as_dismissed();
    void go_remove_recent_file(QString file_path);
    // Fetches the newest version of the channel the settings name and reports what it found.
    void check_for_updates();
    // In the desktop's handler for the address (the system browser for web pages).
    void open_website(QString url);

signals:
    void show_save_as_changed();
    void last_used_file_path_changed();
    // Any state the main window's rules read has changed.
    void window_rules_changed();

private:
    enum class save_outcome { saved, no_file, failed };

    // In the wizard past its discovery step.
    bool working_on_document() const;
    void offer_auto_save();
    void open_path(const QString& path);
    save_outcome save_in_place();
    // The "Yes" of the open, close and quit questions; `after_failure` is what the failure
    // prompt's OK does.
    void save_before_leaving(std::function<void()> leave, std::function<void()> after_failure);
    void show_save_failed(std::function<void()> ok = [] {});
    void post_closing_steps();
    void closing_steps();
    void finish_quit();

    // The auto-saved document being read, from the offer until it is saved or dropped; the flag
    // is set while the Save As dialog that the offer's "Save" opened is the one shown, so that no
    // other Save As writes the offer's document.
    std::future<qor::persisted_file> pending_auto_save_;
    bool auto_save_dialog_ = false;
    // Reads given up on (a discarded offer, a dismissed dialog); waited for at the end.
    std::vector<std::future<qor::persisted_file>> dropped_auto_saves_;
    std::function<void()> save_as_completion_;
    bool show_save_as_ = false;
    QUrl last_used_file_path_;
};

}  // namespace qor3_qml_cpp
