/*
 * Declares the concrete object behind the qor_lib interface, which keeps the dispatcher, the
 * device profiles, the discovery settings and the shared discovery procedure together for its
 * overrides.
 */
#pragma once

#include "procedures/qor_lib.h"
#include "simulator/device_shim.h"

namespace qor {

class qor_lib_impl : public qor_lib {
public:
    qor_lib_impl(AppType app, dispatcher_t* dispatcher, std::string firmware_dir, discovery_settings settings);
    ~qor_lib_impl() override;

    // Only the flag changes here; the list that demo_devices() returns is not touched by this
    // call.
    void set_demo_mode(bool on) override { demo_mode = on; }
    std::unordered_map<Brand, std::vector<std::string_view>> get_device_names_by_brand() override;
    std::vector<Brand> get_brands() override;
    std::vector<std::string_view> get_device_names(Brand brand) override;
    discovery_and_query_proc* get_discovery_proc() override;

    // The simulated devices handed to the discovery (empty unless demo mode was on then).
    const std::vector<std::shared_ptr<device_shim::device_shim>>& demo_devices() const { return demo_shims; }
    // The reference points into this object, so it must not be kept longer than the object lives.
    const std::vector<AppConnection>& connections() const { return connection_kinds; }

private:
    std::vector<AppConnection> connection_kinds;
    dispatcher_t* dispatcher;
    std::string firmware_dir;
    std::shared_ptr<discovery_and_query_proc> discovery;
    target_profile_manager profiles;
    std::vector<std::shared_ptr<device_shim::device_shim>> demo_shims;
    bool demo_mode = false;
    discovery_settings settings_;
};

}  // namespace qor
