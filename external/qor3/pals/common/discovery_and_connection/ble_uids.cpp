#include "pals/common/discovery_and_connection/ble_uids.h"

#include <array>

namespace qor::mini_pals::discovery_and_connection::ble_uids {

namespace {

// The registry's codes of the Bluetooth LE models: the powered subwoofers in the family's own
// row order, then the powered speaker pair. Discovery drops a peripheral whose code finds no
// profile, so a code here that the registry does not know hides the device from the user.
constexpr auto model_codes = std::to_array<const char*>({
    "HM8",   "HM10",  "HM12",  "HM15",  "HM18",  "HT10",  "HT12",  "HT15",  "SC8",
    "SC10",  "SC12",  "SC15",  "SN10",  "SN12",  "SN15",  "SN18",  "SDEV1", "SDEV2",
    "SDEV3", "SDEV4", "HDEV1", "HDEV2", "HDEV3", "HDEV4", "HDEV5", "HDEV6", "T55K",
});
// The subwoofer family's 26 models and the speaker pair.
static_assert(model_codes.size() == 27);

std::vector<std::pair<std::string, std::string>> build_table() {
    std::vector<std::pair<std::string, std::string>> rows;
    rows.reserve(model_codes.size());
    for (const char* code : model_codes) rows.emplace_back(service_uuid, code);
    return rows;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> const& get_uids_to_model() {
    // Function-local, so a caller during static initialisation still finds it built.
    static const std::vector<std::pair<std::string, std::string>> table = build_table();
    return table;
}

}  // namespace qor::mini_pals::discovery_and_connection::ble_uids
