#pragma once
// What the walks through the correction wizard share: its screens, the first simulated subwoofer
// in the discovery list, the demo microphone, the configuration's positions row, the simulated
// device the wizard is connected to, and a few polls of patience before a picture.

#include <QString>

#include <functional>
#include <memory>

namespace qor::device_shim {
class device_shim;
}

namespace qor3_qml_cpp {
class qrun_qor_controller;
class qconfiguration_screen;
class qt_device_handle;
class QPIStringListSelector;
}  // namespace qor3_qml_cpp

namespace qor::test::walk {

// True after n polls: lets the window render what a step changed (a chart repaints a frame
// later) before it is pictured.
std::function<bool()> after_ticks(int n);

// The back-end exists and the main window shows the launch view.
bool at_launch();

// The text of the first visible item of that objectName, "<none>" when there is none.
QString visible_text(const char* name);

qor3_qml_cpp::qrun_qor_controller* wizard();
qor3_qml_cpp::qconfiguration_screen* configuration();

// The model of the first simulated subwoofer, as its discovery row names it.
inline constexpr const char* first_subwoofer_model = "Selcourt";
// Its row in the discovery list, or null while it is not listed.
qor3_qml_cpp::qt_device_handle* first_subwoofer();
bool is_first_subwoofer(const qor3_qml_cpp::qt_device_handle& row);

// The row of the demo microphone in the microphone list, or -1.
int demo_microphone_row();

// The configuration step shows its cards and is not busy.
bool configuration_ready();
// The positions row: the choice list of the profile-wide card; null when there is none.
qor3_qml_cpp::QPIStringListSelector* positions_row();
// The positions the row shows as chosen, "<none>" without the row.
QString chosen_positions();

// The simulated subwoofer the wizard is connected to: the one whose state file is the first
// subwoofer's (a demo device's own path names no particular device); null when there is none.
std::shared_ptr<qor::device_shim::device_shim> connected_shim();

}  // namespace qor::test::walk
