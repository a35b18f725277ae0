#pragma once
// The names of the properties that several families offer and the procedures ask for by name:
// written once, so that a family and the procedure that reads it cannot spell one differently
// (a name that differs by a letter, or lacks its counted NUL, finds nothing).

#include <string_view>

#include "device/target_property.h"

namespace qor::shared_property {

inline constexpr std::string_view firmware_version = property_name("firmware_version");
inline constexpr std::string_view qor_eq = property_name("qor_eq");
inline constexpr std::string_view qor_val = property_name("qor_val");
inline constexpr std::string_view supports_qor_mobile = property_name("supports_qor_mobile");
inline constexpr std::string_view power = property_name("power");
inline constexpr std::string_view mute = property_name("mute");
inline constexpr std::string_view volume = property_name("volume");
inline constexpr std::string_view input = property_name("input");
inline constexpr std::string_view brightness = property_name("brightness");
inline constexpr std::string_view standby_ip_control = property_name("standby_ip_control");
inline constexpr std::string_view max_input = property_name("max_input");
inline constexpr std::string_view product_variant = property_name("product_variant");

// The subwoofer line's settings (subwoofer_settings.h).
inline constexpr std::string_view master_volume = property_name("master_volume");
inline constexpr std::string_view tone_sweep_state = property_name("tone_sweep_state");
inline constexpr std::string_view tone_sweep_frequency = property_name("tone_sweep_frequency");
inline constexpr std::string_view listening_mode = property_name("listening_mode");
inline constexpr std::string_view low_pass_state = property_name("low_pass_state");
inline constexpr std::string_view low_pass_frequency = property_name("low_pass_frequency");
inline constexpr std::string_view low_pass_order = property_name("low_pass_order");
inline constexpr std::string_view phase = property_name("phase");
inline constexpr std::string_view polarity = property_name("polarity");
inline constexpr std::string_view lowbass = property_name("lowbass");
inline constexpr std::string_view friendly_name = property_name("friendly_name");
inline constexpr std::string_view passcode = property_name("passcode");
inline constexpr std::string_view factory_defaults = property_name("factory_defaults");
inline constexpr std::string_view programmed_serial_number = property_name("programmed_serial_number");

}  // namespace qor::shared_property
