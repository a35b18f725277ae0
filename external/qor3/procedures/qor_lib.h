#pragma once
// The core library's entry object: the back-end creates it once at start-up and keeps it for the
// run. Through it the user interface switches demo mode, lists the supported devices by brand
// and obtains the one discovery procedure from which every connection starts.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "device/brand.h"
#include "device/target_profile_manager.h"
#include "pals/common/discovery_and_connection/app_connection.h"
#include "procedures/discovery_and_query_proc.h"
#include "procedures/dispatcher.h"

namespace qor {

// The library's version text: major and minor version, changes since then, change identifier.
extern const char* const ver_name_str;

class qor_lib {
public:
    virtual ~qor_lib() = default;

    // Read once, by the first get_discovery_proc that follows.
    virtual void set_demo_mode(bool on) = 0;
    virtual std::unordered_map<Brand, std::vector<std::string_view>> get_device_names_by_brand() = 0;
    // In the order the supported-devices list first mentions them.
    virtual std::vector<Brand> get_brands() = 0;
    // Sorted, each once, without the development models ("Dev: ...").
    virtual std::vector<std::string_view> get_device_names(Brand brand) = 0;
    // Owned by the library object; created on the first call.
    virtual discovery_and_query_proc* get_discovery_proc() = 0;

    // Once per process: sets logging up in that folder and keeps it until exit.
    static void logging_early_initialize(std::string directory);
    static std::unique_ptr<qor_lib> initialize(AppType app, dispatcher_t* dispatcher, std::string firmware_dir,
                                               std::string log_dir);
    // The same, with the discovery's finder set-up and clock replaced (tests point the network
    // transport at loopback and run discovery on a virtual clock).
    static std::unique_ptr<qor_lib> initialize(AppType app, dispatcher_t* dispatcher, std::string firmware_dir,
                                               std::string log_dir, discovery_settings settings);
};

// The connection kinds an edition's discovery uses, in order.
std::vector<AppConnection> connection_kinds_for(AppType app);

}  // namespace qor
