#pragma once
// The step where the measurement microphone and its calibration are chosen. Each visit lists the
// microphones the core recognises for the current connection (on the worker pool); choosing one
// that carries its own correction opens it at once, one that needs a calibration file opens it
// once a stored serial number or a file from disk is picked. Serial numbers can be downloaded
// and deleted meanwhile. The opened microphone goes to the back-end and the mode moves on.

#include <QAbstractListModel>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "pals/common/audio/microphone_info.h"
#include "ui/qml_types/qt_microphone_handle.h"
#include "ui/qml_types/qt_serial_number.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/screens/base/qsub_screen.h"
#include "ui/widgets/qbutton.h"

namespace qor {
class microphone_enumerator;
struct microphone_handle;
}  // namespace qor

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qrun_qor_controller;
class qrun_quick_measure_controller;

class qmicrophone_selection_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* microphones READ get_microphones NOTIFY microphones_changed)
    Q_PROPERTY(QAbstractListModel* serial_numbers READ get_serial_numbers NOTIFY serial_numbers_changed)
    Q_PROPERTY(qor3_qml_cpp::qbutton* submit_button READ get_submit_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* submit_file_button READ get_submit_file_button CONSTANT)
    Q_PROPERTY(bool needs_calibration_file READ get_needs_calibration_file NOTIFY needs_calibration_file_changed)
    Q_PROPERTY(int selected_index READ get_selected_index NOTIFY needs_calibration_file_changed)
public:
    qmicrophone_selection_screen(back_end_base& back_end, qrun_qor_controller& controller);
    qmicrophone_selection_screen(back_end_base& back_end, qrun_quick_measure_controller& controller);
    // Waits for a listing or an opening still running on the pool.
    ~qmicrophone_selection_screen() override;

    QAbstractListModel* get_microphones() { return &microphones_; }
    QAbstractListModel* get_serial_numbers() { return &serial_numbers_; }
    qbutton* get_submit_button() { return &submit_button_; }
    qbutton* get_submit_file_button() { return &submit_file_button_; }
    bool get_needs_calibration_file() const { return needs_calibration_file_; }
    int get_selected_index() const { return selected_index_; }

    // What the microphone will be opened with.
    const std::string& get_calibration_path() const { return calibration_path_; }
    const std::string& get_calibration_name() const { return calibration_name_; }
    const std::vector<qor::microphone_info>& get_enumeration() const { return enumeration_; }

signals:
    void serial_numbers_changed();
    void microphones_changed();
    void needs_calibration_file_changed();

public slots:
    void show_help() override;
    void on_refresh_microphone_list();
    void on_microphone_selected(int index);
    void on_serial_number_selected(QString serial_number);
    void on_submit_serial_number(QString serial_number);
    void on_delete_serial_number(QString serial_number);
    void go_to_open_calibration_file(QUrl file_path);

protected:
    void do_work() override;
    bool do_request_cancel() override;
    void on_idle() override;
    void on_exit() override;

private:
    void start_enumeration();
    void start_opening();
    void enumeration_finished(std::uint64_t visit, std::shared_ptr<qor::microphone_enumerator> enumerator,
                              std::vector<qor::microphone_info> list);
    void opening_finished(std::uint64_t visit, std::shared_ptr<qor::microphone_handle> microphone);
    void opening_failed(std::uint64_t visit);
    // True when a cancel was waiting for the work: the step then ends cancelled.
    bool ended_by_cancel();
    void wait_for_pending();
    bool work_running() const;
    void show_rows();
    void populate_serial_numbers_list();
    void show_enumeration_error();
    void show_opening_error();

    qprompt* prompt_;
    qbutton submit_button_;
    qbutton submit_file_button_;
    qt_vector<qt_serial_number> serial_numbers_;
    qt_vector<qt_microphone_handle> microphones_;
    std::vector<qor::microphone_info> enumeration_;
    std::shared_ptr<qor::microphone_enumerator> enumerator_;
    bool enumerated_ = false;
    bool needs_calibration_file_ = false;
    std::string calibration_path_;
    std::string calibration_name_;
    int selected_index_ = -1;
    std::future<void> pending_;
    // Counts the visits, so that work started in an earlier one reports to nobody.
    std::uint64_t visit_ = 0;
};

}  // namespace qor3_qml_cpp
