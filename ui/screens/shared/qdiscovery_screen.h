#pragma once
// The list of devices found; the one the user picks becomes the back-end's chosen device, fills
// the mode's device banner and the document's device identity, and moves the mode on to its
// connecting step. Demo devices stand above the real ones; each mode lists only the devices it
// can work with.

#include <QAbstractListModel>
#include <QString>

#include <functional>
#include <memory>

#include "procedures/dev_info.h"
#include "procedures/discovery_and_query_proc.h"
#include "ui/qml_types/qt_device_handle.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/screens/base/qscreen_base.h"
#include "ui/widgets/qbutton.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qt_device_information;
class qrun_qor_controller;
class qrun_quick_measure_controller;
class qreset_equalization_controller;
class qfirmware_update_controller;
class qpairing_tool_controller;
class qdata_terminal_controller;

class qdiscovery_screen : public qscreen_base {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* devices READ get_devices CONSTANT)
    Q_PROPERTY(QString message READ get_message CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* back_button READ get_back_button CONSTANT)
public:
    // Which devices a mode lists.
    struct device_filter {
        bool only_firmware_updatable = false;
        bool only_pairable = false;
        bool only_correctable = false;
    };

    // Each registers for its mode's DISCOVERY step.
    qdiscovery_screen(back_end_base& back_end, qrun_qor_controller& controller, qt_device_information& device);
    qdiscovery_screen(back_end_base& back_end, qrun_quick_measure_controller& controller,
                      qt_device_information& device);
    qdiscovery_screen(back_end_base& back_end, qreset_equalization_controller& controller,
                      qt_device_information& device);
    qdiscovery_screen(back_end_base& back_end, qfirmware_update_controller& controller,
                      qt_device_information& device);
    qdiscovery_screen(back_end_base& back_end, qpairing_tool_controller& controller, qt_device_information& device);
    qdiscovery_screen(back_end_base& back_end, qdata_terminal_controller& controller,
                      qt_device_information& device);
    ~qdiscovery_screen() override;

    // Starts a new discovery run (the list starts empty) and enables Back.
    void activate() override;
    // Ends the run and empties the list.
    void deactivate() override;

    // The core's reports, on the GUI thread (the reporting thread waits for each).
    virtual void item_found(std::shared_ptr<qor::dev_info_t> device);
    void item_updated(std::shared_ptr<qor::dev_info_t> device);
    void item_lost(std::shared_ptr<qor::dev_info_t> device);
    // Any thread: the prompt is posted.
    void error(qor::discovery_and_query_proc::err_t code);

    // Whether the mode lists the device at all.
    static bool passes(const device_filter& filter, const qor::dev_info_t& device);
    // The prompt texts of a discovery error (empty for an unknown code).
    static std::pair<QString, QString> error_texts(qor::discovery_and_query_proc::err_t code);

    qt_device_information& get_device() const { return device_; }
    QAbstractListModel* get_devices() { return &devices_; }
    const qt_vector<qt_device_handle>& device_rows() const { return devices_; }
    QString get_message() const { return message_; }
    qbutton* get_back_button() { return &back_button_; }
    const device_filter& get_filter() const { return filter_; }

    // The user picked a row.
    Q_INVOKABLE void connect_to(qor3_qml_cpp::qt_device_handle* device);

public slots:
    void back_button_clicked();

protected:
    // Another wizard step that shows the same list (reconnecting to the document's device).
    qdiscovery_screen(back_end_base& back_end, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE state,
                      qt_device_information& device);

private:
    // What the core's callbacks hold: they may outlive the screen, and find it gone.
    struct sink {
        qdiscovery_screen* screen = nullptr;
    };

    void init(QString message, device_filter filter, std::function<void()> on_device_chosen);
    int row_of(const qor::dev_info_t* device) const;

    qt_vector<qt_device_handle> devices_;
    qt_device_information& device_;
    std::function<void()> on_device_chosen_;
    qprompt* prompt_;
    QString message_;
    device_filter filter_;
    qbutton back_button_;
    std::shared_ptr<sink> sink_;
};

}  // namespace qor3_qml_cpp
