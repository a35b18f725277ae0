#pragma once
// The step that connects to the chosen device: it runs the core's connect-and-query and turns
// its reports into the step's two text lines, the passcode dialog and prompts; once connected it
// hands the connection to the back-end. In the wizard a document without a measurement context
// then gets the one the device reports.

#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "calc/measurement_context.h"
#include "procedures/connection_holder.h"
#include "procedures/discovery_and_query_proc.h"
#include "procedures/measurement/auto_meas_context_proc.h"
#include "ui/screens/base/qsub_screen.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qrun_qor_controller;
class qrun_quick_measure_controller;
class qreset_equalization_controller;
class qfirmware_update_controller;
class qpairing_tool_controller;
class qdata_terminal_controller;

class qconnecting_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(QString title READ get_title NOTIFY title_changed)
    Q_PROPERTY(QString message READ get_message NOTIFY message_changed)
    Q_PROPERTY(QString error_message READ get_error_message NOTIFY error_message_changed)
    Q_PROPERTY(bool needs_passcode READ get_needs_passcode NOTIFY needs_passcode_changed)
    Q_PROPERTY(int passcode_length READ get_passcode_length NOTIFY passcode_length_changed)
public:
    qconnecting_screen(back_end_base& back_end, qrun_qor_controller& controller);
    qconnecting_screen(back_end_base& back_end, qrun_quick_measure_controller& controller);
    qconnecting_screen(back_end_base& back_end, qreset_equalization_controller& controller);
    qconnecting_screen(back_end_base& back_end, qfirmware_update_controller& controller);
    qconnecting_screen(back_end_base& back_end, qpairing_tool_controller& controller);
    qconnecting_screen(back_end_base& back_end, qdata_terminal_controller& controller);
    ~qconnecting_screen() override;

    QString get_title() const { return title_; }
    QString get_message() const { return message_; }
    QString get_error_message() const { return error_message_; }
    bool get_offer_firmware_prompt() const { return offer_firmware_prompt_; }
    bool get_needs_passcode() const { return needs_passcode_; }
    int get_passcode_length() const { return passcode_length_; }

    // The core's reports, on the GUI thread.
    // The device runs older firmware than the file the application carries: Yes updates,
    // Ignore connects without the update, Cancel gives the connection up.
    void cb_firmware_prompt(std::string current, std::string offered,
                            std::function<void(qor::discovery_and_query_proc::firmware_prompt_result_t)> answer);
    void cb_ota_check();
    void cb_update_started(std::string current, std::string offered);
    void cb_update_progress(unsigned percent);
    void cb_passcode_request(std::function<void(std::string)> submit);
    void cb_error(qor::discovery_and_query_proc::err_t code);
    void cb_canceled();
    void cb_connected(std::shared_ptr<qor::connection_holder> connection);
    void cb_error_auto_meas(qor::auto_meas_context_proc::err_t code);
    void cb_complete_auto_meas(std::unique_ptr<qor::measurement_context> context, std::string code_name);

    // The message of a connection error (empty for an unknown code); %1 of code 0 is the
    // device's own name.
    static QString error_text(qor::discovery_and_query_proc::err_t code, const QString& friendly_name);

public slots:
    // The user confirmed the passcode dialog; without a pending request nothing happens.
    void try_passcode(QString passcode);

signals:
    void title_changed();
    void message_changed();
    void error_message_changed();
    void needs_passcode_changed();
    void passcode_length_changed();

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void on_exit() override;

private:
    // One connection attempt as the core's callbacks see it: emptied when the step is left or
    // the screen goes, so that a late report of an earlier attempt changes nothing.
    struct attempt {
        qconnecting_screen* screen = nullptr;
    };

    // A core callback that runs `member` on the GUI thread while `a` is still the current attempt.
    template <class... A>
    std::function<void(A...)> on_gui(std::shared_ptr<attempt> a, void (qconnecting_screen::*member)(A...));

    void init(std::function<void()> on_connected);
    // What the core may ask while connecting: whether to update the device's firmware, in the
    // modes that offer it; the others give the core none, so it never updates there.
    qor::discovery_and_query_proc::firmware_prompt_callback firmware_prompt();
    void set_title(QString text);
    void set_message(QString text);
    void set_error_message(QString text);
    void set_needs_passcode(bool needed);
    void set_passcode_length(int length);
    // "%1 %2" of the texts: the stored brand and device name.
    QString with_device(const QString& text) const;
    void wizard_connected();
    void tool_connected();
    void end_attempt();

    std::function<bool()> cancel_function_;
    std::unique_ptr<qor::auto_meas_context_proc> context_query_;
    QString message_;
    QString title_;
    QString error_message_;
    bool needs_passcode_ = false;
    // The wizard, quick measure and reset equalisation offer a newer firmware; the tools that
    // talk to the device's firmware themselves do not.
    bool offer_firmware_prompt_ = false;
    // Passed to the core as its one option flag.
    bool prompt_for_self_update_ = true;
    int passcode_length_ = 0;
    std::function<void(std::string)> passcode_function_;
    std::function<void()> on_connected_;
    qprompt* prompt_;
    std::shared_ptr<attempt> attempt_;
};

}  // namespace qor3_qml_cpp
