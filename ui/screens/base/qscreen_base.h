#pragma once
// The shape every screen shares: it belongs to one state of one mode, registers itself for that
// state when it is made, is activated when the state is entered and deactivated when it is left,
// may hold the switch back until it agrees (request_commit), and reaches the shared services
// through the back-end.

#include <QObject>

#include <functional>
#include <memory>

#include "ui/qml_types/qml_enums.h"

namespace qor {
class dispatcher_t;
class worker_threadpool;
struct file;
struct connection_holder;
struct microphone_handle;
}  // namespace qor

namespace qor3_qml_cpp {

class back_end_base;

class qscreen_base : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool busy READ get_busy NOTIFY busy_changed)
public:
    // Each registers the screen for its state in that mode's table.
    qscreen_base(back_end_base& back_end, APP_STATE_WRAPPER::APP_STATE state);
    qscreen_base(back_end_base& back_end, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE state);
    qscreen_base(back_end_base& back_end, QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE state);
    qscreen_base(back_end_base& back_end, RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE state);
    qscreen_base(back_end_base& back_end, FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE state);
    qscreen_base(back_end_base& back_end, PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE state);
    qscreen_base(back_end_base& back_end, DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE state);
    // Screens never unregister: they live exactly as long as the back-end's tables.
    ~qscreen_base() override;

    qscreen_base(const qscreen_base&) = delete;
    qscreen_base& operator=(const qscreen_base&) = delete;

    virtual void activate() = 0;
    virtual void deactivate() = 0;
    // False lets the switch happen at once. True means the screen has taken the switch over and
    // calls `continuation` itself once it agrees, or never when the user refuses.
    virtual bool request_commit(std::function<void()> continuation);

    bool get_busy() const { return busy_; }
    // Emits busy_changed only on a change.
    void set_busy(bool busy);

    qor::dispatcher_t* dispatcher() const;
    qor::worker_threadpool& tp() const;
    qor::file& get_file();
    void reset_file();
    std::shared_ptr<qor::connection_holder> get_connection() const;
    // The previous holder is released.
    void set_connection(std::shared_ptr<qor::connection_holder> connection);
    std::shared_ptr<qor::microphone_handle> get_microphone() const;
    void set_microphone(std::shared_ptr<qor::microphone_handle> microphone);

    back_end_base& get_back_end() const { return back_end_; }

public slots:
    virtual void show_help();

signals:
    void busy_changed();

private:
    back_end_base& back_end_;
    bool busy_ = false;
};

}  // namespace qor3_qml_cpp
