#pragma once
// The commands that store the upload time and the correction's name on a device: plain
// commands (setter "<code><value>;", getter "<code>?;", 5000 ms) whose value is filtered by
// one of the device-name filters. The first form is used by the earlier receivers, the stereo
// and the multi-zone amplifiers, the second and third by the current receivers.

#include <ctime>
#include <string>

#include "device/basic_command.h"

namespace qor {

// Local time "%d/%m/%y %H:%M" through filter_string_name with 16.
basic_command form_upload_time_command(std::string code, basic_command::validate_mode mode);
// Local time "%d/%m/%y %H.%M" through filter_string_name_v2 with 16.
basic_command form_upload_time_command_v2(std::string code, basic_command::validate_mode mode);
// Local time "%d/%m/%y %H.%M" through filter_string_name_v3 with 32.
basic_command form_upload_time_command_v3(std::string code, basic_command::validate_mode mode);

// The same at a given calendar time. A time that has no local time throws fmt::format_error
// "time_t value out of range".
basic_command form_upload_time_command_at(std::string code, basic_command::validate_mode mode, std::time_t when);
basic_command form_upload_time_command_v2_at(std::string code, basic_command::validate_mode mode, std::time_t when);
basic_command form_upload_time_command_v3_at(std::string code, basic_command::validate_mode mode, std::time_t when);

// The name through filter_string_name with 16, filter_string_name_v2 with 16 or
// filter_string_name_v3 with 32.
basic_command form_qor_name_command(std::string code, std::string name, basic_command::validate_mode mode);
basic_command form_qor_name_command_v2(std::string code, std::string name, basic_command::validate_mode mode);
basic_command form_qor_name_command_v3(std::string code, std::string name, basic_command::validate_mode mode);

}  // namespace qor
