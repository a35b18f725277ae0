#pragma once
// The Bluetooth LE model table: which model a peripheral advertising the service is.

#include <string>
#include <utility>
#include <vector>

namespace qor::mini_pals::discovery_and_connection::ble_uids {

inline constexpr const char* service_uuid = "5461B27B-E747-4867-BB63-6D0397E5FB57";

// {advertised service UUID in upper case, model code}; one row per Bluetooth LE speaker or
// subwoofer model of the profile registry. Built once, at program start.
std::vector<std::pair<std::string, std::string>> const& get_uids_to_model();

}  // namespace qor::mini_pals::discovery_and_connection::ble_uids
