#pragma once
// The pairing tool: one room card per paired wireless speaker, whose rows set its name and its
// side; the speaker can play its identification tone, and the changes are sent to the device and
// summarised.

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "procedures/pairing_tool_proc.h"
#include "procedures/te_speaker_room.h"
#include "ui/qml_types/qt_device_information.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/screens/base/procedure_callbacks.h"
#include "ui/screens/base/qscreen_base.h"
#include "ui/widgets/qbutton.h"
#include "ui/widgets/qsettings_room_3d.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qpairing_tool_controller;

class qpairing_tool_screen : public qscreen_base {
    Q_OBJECT
    Q_PROPERTY(QString status_message READ get_status_message NOTIFY status_message_changed)
    Q_PROPERTY(qor3_qml_cpp::qt_device_information* device READ get_device CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* play_tone_button READ get_play_tone_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* apply_changes_button READ get_apply_changes_button CONSTANT)
    Q_PROPERTY(QAbstractListModel* settings READ get_settings NOTIFY settings_changed)
public:
    using err_t = qor::pairing_tool_proc::err_t;
    using speakers_t = std::vector<qor::te_speaker_room>;

    qpairing_tool_screen(back_end_base& back_end, qpairing_tool_controller& controller);
    ~qpairing_tool_screen() override;

    void activate() override;
    void deactivate() override;
    // Holds the switch until a running task has ended.
    bool request_commit(std::function<void()> continuation) override;

    QString get_status_message() const { return status_message_; }
    qt_device_information* get_device() const { return device_; }
    qbutton* get_play_tone_button() { return &play_tone_button_; }
    qbutton* get_apply_changes_button() { return &apply_changes_button_; }
    // The cards of the speakers last reported; empty before the first report.
    qt_vector<qsettings_room_3d>* get_settings_cards() const { return settings_; }
    QAbstractListModel* get_settings() const { return settings_; }
    // Whether the rooms are still to be drawn once every card's view is ready.
    bool refresh_pending() const { return static_cast<bool>(pending_refresh_); }
    bool task_running() const { return task_running_; }

    // The procedure's callbacks, on the GUI thread.
    void speakers_received(speakers_t speakers);
    void changes_complete(speakers_t speakers);
    void tone_complete();
    void error_callback(err_t err);
    void ended();

    // One line per binding, in order, as the summary of applied changes lists them.
    static QStringList summary_lines(const speakers_t& speakers);

    Q_INVOKABLE void play_tone();
    Q_INVOKABLE void apply_changes();

public slots:
    void show_help() override;

signals:
    void status_message_changed();
    void settings_changed();

private:
    void set_status_message(QString text);
    void show_speakers(speakers_t speakers);
    void on_room_ready();
    // Publishes `list` and returns the old one, which keeps the old cards' bindings until it goes.
    qt_vector<qsettings_room_3d>* replace_cards(qt_vector<qsettings_room_3d>* list, std::shared_ptr<void> keep_alive);
    // A rooms function the procedure can call with its move-only rows.
    qor::pairing_tool_proc::rooms_callback on_gui(void (qpairing_tool_screen::*member)(speakers_t));

    int ready_count_ = 0;
    // A task was asked of the procedure and has not reported back.
    bool task_running_ = false;
    QString status_message_;
    qprompt* prompt_;
    qbutton play_tone_button_;
    qbutton apply_changes_button_;
    std::unique_ptr<qor::pairing_tool_proc> procedure_;
    qt_device_information* device_;
    qt_vector<qsettings_room_3d>* settings_;
    std::function<void()> pending_refresh_;
    std::shared_ptr<void> keep_alive_;
    std::function<void()> commit_continuation_;
    procedure_callbacks callbacks_;
};

}  // namespace qor3_qml_cpp
