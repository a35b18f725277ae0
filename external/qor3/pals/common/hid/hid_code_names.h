#pragma once
// The models of the HID subwoofers, by their six-character code names.

#include <string>
#include <string_view>

namespace qor::mini_pals::discovery_and_connection {

struct hid_code_name_row {
    std::string_view code_name;
    std::string_view friendly_name;
};

inline constexpr hid_code_name_row hid_subwoofer_code_names[] = {
    {"SHG010", "Selcourt HG10"},
    {"SHG012", "Selcourt HG12"},
};

bool is_valid_code_name(std::string_view code_name);
// Empty when the code name is not one of them.
std::string code_name_to_friendly_name(std::string_view code_name);

}  // namespace qor::mini_pals::discovery_and_connection
