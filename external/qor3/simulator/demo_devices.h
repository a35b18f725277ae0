#pragma once
// The set of simulated devices that demo mode offers. Each keeps its settings in a state file
// of its own in the log folder; a missing or damaged file is replaced by the device's default
// state, so demo mode always has its devices.

#include <memory>
#include <string>
#include <vector>

#include "simulator/device_shim.h"
#include "simulator/device_shim_lyd_ia.h"
#include "simulator/device_shim_ozb.h"
#include "simulator/device_shim_vhk.h"

namespace qor {

// The values are fixed: callers pass them as numbers.
enum class DemoTypes : int {
    holmund_subwoofers = 0,        // two Holmund subwoofers: kinds 1, then 2
    selcourt_subwoofer = 1,        // one Selcourt subwoofer: kind 0
    vhk_gn2_receiver = 2,          // a receiver of the earlier family
    lyd_integrated_amplifier = 3,  // a stereo integrated amplifier
    hvo_gn4_processor = 4,         // a processor of the current family
    vhk_gn4_compact_receiver = 5,  // a compact receiver of the current family
};

}  // namespace qor

namespace qor::device_shim {

// The state file names, one per simulated device, each in the log folder.
inline constexpr const char* SELCOURT_SUB_STATE_FILE = "selcourt_sub_demo.json";
inline constexpr const char* HOLMUND_SUB_STATE_FILE = "holmund_sub_demo.json";
inline constexpr const char* HOLMUND_SECOND_SUB_STATE_FILE = "holmund_sub2_demo.json";
inline constexpr const char* EARLIER_RECEIVER_STATE_FILE = "vhk_gn2_demo.json";
inline constexpr const char* CURRENT_PROCESSOR_STATE_FILE = "hvo_gn4_demo.json";
inline constexpr const char* INTEGRATED_AMPLIFIER_STATE_FILE = "lyd_ia_demo.json";
inline constexpr const char* COMPACT_RECEIVER_STATE_FILE = "vhk_gn4c_demo.json";

// One entry per simulated device of every value, in the given order (a value creating two
// devices adds two entries). A device that could not be created is an empty entry, so every
// device keeps its position: the position is the identifier its descriptor carries. A value above 5 adds nothing. Never throws for a device
// that fails.
std::vector<std::shared_ptr<device_shim>> initialize(std::vector<DemoTypes> types);

// A simulated subwoofer over the state file `file_name` in the log folder; null when no usable
// state file can be had.
std::unique_ptr<device_shim> make_shim(std::string file_name, OZB_TYPES kind);
// A simulated receiver of the earlier family (current_family false), or a processor or, with
// compact, a compact receiver of the current family, over the state file `file_name` in the
// log folder; null when no usable state file can be had.
std::unique_ptr<device_shim> make_shim(std::string file_name, bool current_family, bool compact);
// The simulated stereo integrated amplifier over the state file `file_name` in the log folder;
// null when no usable state file can be had.
std::unique_ptr<device_shim> make_shim(std::string file_name);

}  // namespace qor::device_shim
