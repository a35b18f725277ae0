/*
 * Splits an advertised name at its first two bars and finds the service UUID for a model code. The
 * code is kept as advertised, blanks included, and the lookup compares it exactly.
 */
#include "pals/common/bluetooth/advertised_name.h"

#include "pals/common/discovery_and_connection/ble_uids.h"

namespace qor::mini_pals::bluetooth {

std::optional<advertised_name> parse_advertised_name(std::string_view local_name) {
    const auto first = local_name.find('|');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // The second bar is optional: "AB|  Desk |x" and "AB|  Desk " both give code "AB" and name
    // "Desk ".
    auto second = local_name.find('|', first + 1);
    if (second == std::string_view::npos) {
        second = local_name.size();
    }
    std::string_view name = local_name.substr(first + 1, second - first - 1);
    const auto start = name.find_first_not_of(' ');
    // A name of blanks only becomes empty; substr() starting at npos would throw.
    name = start == std::string_view::npos ? std::string_view{} : name.substr(start);
    return advertised_name{std::string(local_name.substr(0, first)), std::string(name)};
}

std::string service_uuid_for_model(std::string_view model_code) {
    for (const auto& [uuid, code] : discovery_and_connection::ble_uids::get_uids_to_model()) {
        if (code == model_code) {
            return uuid;
        }
    }
    return {};
}

}  // namespace qor::mini_pals::bluetooth
