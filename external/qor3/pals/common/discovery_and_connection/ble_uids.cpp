#include "pals/common/discovery_and_connection/ble_uids.h"

namespace qor::mini_pals::discovery_and_connection::ble_uids {

namespace {

// The codes must be the registry's codes of the Bluetooth LE subwoofer models (in the
// family's row order) and of the powered speaker pair.
std::vector<std::pair<std::string, std::string>> build_table() {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 1; i <= 14; ++i) {
        rows.emplace_back(service_uuid, (i < 10 ? "HOLSUB0" : "HOLSUB") + std::to_string(i));
    }
    for (int i = 1; i <= 12; ++i) {
        rows.emplace_back(service_uuid, (i < 10 ? "SELSUB0" : "SELSUB") + std::to_string(i));
    }
    rows.emplace_back(service_uuid, "TALLOW55K");
    return rows;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> const& get_uids_to_model() {
    // Function-local, so a caller during static initialisation still finds it built.
    static const std::vector<std::pair<std::string, std::string>> table = build_table();
    return table;
}

}  // namespace qor::mini_pals::discovery_and_connection::ble_uids
