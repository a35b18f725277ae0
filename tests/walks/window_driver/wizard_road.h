#pragma once
// The wizard's road in the real window on the first simulated subwoofer, for the walks through
// the correction wizard: its screens, the subwoofer's discovery row, the demo microphone, the
// configuration's positions row, the simulated device the wizard is connected to, a few polls of
// patience before a picture, and, for walks that start further on, the steps from the launch
// screen through discovery, connecting, the configuration (two positions, or the fewest
// offered), the demo microphone and the measurement to the review's upload offer.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/qml_types/qml_enums.h"
#include "walk_main.h"

namespace qor::device_shim {
class device_shim;
}

namespace qor3_qml_cpp {
class qrun_qor_controller;
class qscreen_base;
class qconfiguration_screen;
class qmeasurement_screen;
class qmeasurement_review_screen;
class qreview_screen;
class qupload_screen;
class qt_device_handle;
class QPIStringListSelector;
class QPropertyInterfaceBase;
class qsettings_room_3d;
}  // namespace qor3_qml_cpp

namespace qor::test {

qor3_qml_cpp::qrun_qor_controller* wizard();
qor3_qml_cpp::qconfiguration_screen* configuration();
qor3_qml_cpp::qmeasurement_screen* measure();
qor3_qml_cpp::qmeasurement_review_screen* measurement_review();
qor3_qml_cpp::qreview_screen* review();
qor3_qml_cpp::qupload_screen* upload();
// The settings steps' screens, as the card lists read them.
QObject* profiles_screen();
QObject* enables_screen();
QObject* levels_screen();
QObject* targets_screen();

// The wizard's step now.
qor3_qml_cpp::RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE wizard_step();
// The measurement's view is current.
bool measure_shown();
// The measurement waits at its prompt for that position.
bool paused_at(int position);
// The calculation's view is current.
bool calculate_shown();
// The review's view is current at the review step.
bool review_shown();

// True after n polls: lets the window render what a step changed (a chart repaints a frame
// later) before it is pictured.
std::function<bool()> after_ticks(int n);

// The back-end exists and is at launch, and the main window shows the launch view.
bool at_launch();

// The visible item's text, "<none>" when none is shown.
QString visible_text(const char* name);

// The model of the first simulated subwoofer, as its discovery row names it.
inline constexpr const char* first_subwoofer_model = "Selcourt";
// Its row in the discovery list, or null while it is not listed.
qor3_qml_cpp::qt_device_handle* first_subwoofer();
bool is_first_subwoofer(const qor3_qml_cpp::qt_device_handle& row);

// The discovery list's row of the device with that friendly name, or null while it is not listed.
qor3_qml_cpp::qt_device_handle* device_row(const QString& friendly_name);
// The friendly names the discovery list shows, in order.
QStringList listed_devices();
// The first listed row whose model name contains `model`, or null while there is none.
qor3_qml_cpp::qt_device_handle* device_row_of_model(const QString& model);

// The row of the demo microphone in the microphone list, or -1.
int demo_microphone_row();

// The configuration step shows its cards and is not busy.
bool configuration_ready();
// The positions row: the choice list of the profile-wide card; null when there is none.
qor3_qml_cpp::QPIStringListSelector* positions_row();
// The positions the row shows as chosen, "<none>" without the row.
QString chosen_positions();
// The configuration's card with that title, and its row whose label begins with `label`; null
// when there is none.
qor3_qml_cpp::qsettings_room_3d* configuration_card(const QString& title);
qor3_qml_cpp::QPropertyInterfaceBase* configuration_row(const QString& card_title, const QString& label);
// The configuration's card titles, in order.
QStringList configuration_titles();
// A card's row labels, in order.
QStringList configuration_labels(const QString& card_title);

// The simulated subwoofer the wizard is connected to: the one whose state file is the first
// subwoofer's (a demo device's own path names no particular device); null when there is none.
std::shared_ptr<qor::device_shim::device_shim> connected_shim();
// The simulated device that keeps its state in that file of the log folder; null when none does.
std::shared_ptr<qor::device_shim::device_shim> shim_with_state_file(const std::string& file);

// The walk's record of the connections the discovery opens: give `record_connection` to the
// scenario's settings; the last one is kept (thread-safe: the core opens them on its threads).
void record_connection(std::shared_ptr<recording_connection> connection);
std::shared_ptr<recording_connection> last_connection();
// The value last sent under that command (queries left out), without the command and the closing
// ";"; "<none>" when it was never sent, "<no connection>" before any connection.
QString last_sent(const char* head);

// Holds every worker of the back-end's pool (once; noted as the fact "pool_workers_held"), so that
// what is queued next waits until release_the_pool().
void hold_the_pool();
void release_the_pool();
// Holds the pool once the screen has been busy and is idle again (its commit has run), so that
// the work queued next (the calculation after the targets) stays queued until it is released: a
// step that is over in a moment can then be read and pictured on any machine.
void hold_the_pool_after(qor3_qml_cpp::qscreen_base* screen);

// From the launch screen's Launch QOR through the device list (the first subwoofer, or the
// device with the friendly name given) to the connecting step's Continue.
std::vector<walk::step> steps_to_the_configuration();
std::vector<walk::step> steps_to_the_configuration(const QString& friendly_name);
// Ends at the review with its upload offer open.
std::vector<walk::step> steps_to_the_review_offer();
// Closes the main window and answers the quit question with No.
std::vector<walk::step> steps_to_quit();

}  // namespace qor::test
