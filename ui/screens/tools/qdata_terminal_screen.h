#pragma once
// A raw text terminal on the connected device: whatever the device sends is appended to the
// received text as it arrives, and the typed command goes out exactly as typed.

#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "procedures/data_terminal_proc.h"
#include "ui/qml_types/qt_device_information.h"
#include "ui/screens/base/procedure_callbacks.h"
#include "ui/screens/base/qscreen_base.h"
#include "ui/widgets/qbutton.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qdata_terminal_controller;

class qdata_terminal_screen : public qscreen_base {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qt_device_information* device READ get_device CONSTANT)
    Q_PROPERTY(QString command_text READ get_command_text WRITE set_command_text NOTIFY command_text_changed)
    Q_PROPERTY(QString rx_text READ get_rx_text NOTIFY rx_text_changed)
    Q_PROPERTY(qor3_qml_cpp::qbutton* send_command_button READ get_send_command_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* clear_button READ get_clear_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* disconnect_button READ get_disconnect_button CONSTANT)
public:
    using err_t = qor::data_terminal_proc::err_t;

    qdata_terminal_screen(back_end_base& back_end, qdata_terminal_controller& controller);
    ~qdata_terminal_screen() override;

    void activate() override;
    void deactivate() override;
    // Holds the switch until the monitoring task has ended.
    bool request_commit(std::function<void()> continuation) override;

    qt_device_information* get_device() const { return device_; }
    QString get_command_text() const { return command_text_; }
    // Stores the text and always notifies.
    void set_command_text(QString text);
    QString get_rx_text() const { return rx_text_; }
    qbutton* get_send_command_button() { return &send_command_button_; }
    qbutton* get_clear_button() { return &clear_button_; }
    qbutton* get_disconnect_button() { return &disconnect_button_; }

    // The procedure's callbacks, on the GUI thread.
    void general_error(err_t err);
    void received(std::string chunk);
    void ended();

public slots:
    void send_command();
    void clear();
    void disconnect();
    void show_help() override;

signals:
    void command_text_changed();
    void rx_text_changed();

private:
    qprompt* prompt_;
    qt_device_information* device_;
    QString command_text_;
    QString rx_text_;
    qbutton send_command_button_;
    qbutton clear_button_;
    qbutton disconnect_button_;
    std::unique_ptr<qor::data_terminal_proc> procedure_;
    std::function<void()> commit_continuation_;
    procedure_callbacks callbacks_;
};

}  // namespace qor3_qml_cpp
