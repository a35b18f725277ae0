/*
 * Looks code names up in the model table by exact, case-sensitive comparison, scanning the rows in
 * order, so a new model needs just a new row there.
 */
#include "pals/common/hid/hid_code_names.h"

namespace qor::mini_pals::discovery_and_connection {

bool is_valid_code_name(std::string_view code_name) {
    for (auto const& row : hid_subwoofer_code_names)
        if (row.code_name == code_name) return true;
    return false;
}

std::string code_name_to_friendly_name(std::string_view code_name) {
    for (auto const& row : hid_subwoofer_code_names)
        if (row.code_name == code_name) return std::string(row.friendly_name);
    return {};
}

}  // namespace qor::mini_pals::discovery_and_connection
