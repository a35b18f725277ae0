/*
 * Builds the library object and answers its queries. initialize sets up logging and the device
 * families, then creates a qor_lib_impl, which owns the profiles, the connection kinds and the
 * discovery procedure. Brand and name lists are computed from the supported profiles on each call,
 * while the discovery is built on first request from the connection kinds, the simulated devices
 * and the settings held since construction.
 */
#include "procedures/lifetime_impl.h"

#include <algorithm>
#include <mutex>

#include "logging/local_logger.h"
#include "profiles/registry/all_families.h"
#include "simulator/demo_devices.h"

namespace qor {
namespace {

mini_pals::logging::LocalLogger QORLIB("QORLIB");

constexpr std::string_view development_prefix = "Dev: ";

// The device families live above the registry; they are handed to it once per process.
void install_device_families() {
    static std::once_flag once;
    std::call_once(once, [] { profiles::install_all_families(); });
}

}  // namespace

// Each list includes demo; an app value other than 1, 2 or 3 gets all four kinds.
std::vector<AppConnection> connection_kinds_for(AppType app) {
    switch (static_cast<int>(app)) {
        case 1:
        case 2:
            return {AppConnection::bluetooth, AppConnection::demo};
        case 3:
            return {AppConnection::network, AppConnection::demo};
        default:
            return {AppConnection::demo, AppConnection::usb, AppConnection::bluetooth, AppConnection::network};
    }
}

std::unique_ptr<qor_lib> qor_lib::initialize(AppType app, dispatcher_t* dispatcher, std::string firmware_dir,
                                             std::string log_dir) {
    return initialize(app, dispatcher, std::move(firmware_dir), std::move(log_dir), discovery_settings{});
}

std::unique_ptr<qor_lib> qor_lib::initialize(AppType app, dispatcher_t* dispatcher, std::string firmware_dir,
                                             std::string log_dir, discovery_settings settings) {
    QOR_LOG_INFO(QORLIB, "Initializing version {}", ver_name_str);
    logging_early_initialize(std::move(log_dir));
    // Comes before the constructor, which builds the profiles for the app, so that the registry
    // already has the families by then.
    install_device_families();
    return std::make_unique<qor_lib_impl>(app, dispatcher, std::move(firmware_dir), std::move(settings));
}

qor_lib_impl::qor_lib_impl(AppType app, dispatcher_t* d, std::string firmware, discovery_settings settings)
    : connection_kinds(connection_kinds_for(app)),
      dispatcher(d),
      firmware_dir(std::move(firmware)),
      profiles(app),
      settings_(std::move(settings)) {}

qor_lib_impl::~qor_lib_impl() {
    // The discovery refers to the profiles, the connection kinds and the simulated devices, so
    // it goes first (its destruction cancels its tasks and waits for them).
    discovery.reset();
}

// Keeps the order in which brands first appear among the profiles.
std::vector<Brand> qor_lib_impl::get_brands() {
    std::vector<Brand> brands;
    for (const target_profile* profile : profiles.get_all_supported_target_devices()) {
        const Brand brand = profile->brand();
        if (std::find(brands.begin(), brands.end(), brand) == brands.end()) {
            brands.push_back(brand);
        }
    }
    return brands;
}

std::vector<std::string_view> qor_lib_impl::get_device_names(Brand brand) {
    std::vector<std::string_view> names;
    for (const target_profile* profile : profiles.get_all_supported_target_devices()) {
        if (profile->brand() == brand) {
            names.push_back(profile->friendly_name());
        }
    }
    // Sorting has to come first: std::unique removes only neighbouring duplicates, so B, A, B
    // would otherwise keep both Bs.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](std::string_view name) { return name.substr(0, 5) == development_prefix; }),
                names.end());
    return names;
}

std::unordered_map<Brand, std::vector<std::string_view>> qor_lib_impl::get_device_names_by_brand() {
    std::unordered_map<Brand, std::vector<std::string_view>> by_brand;
    by_brand.max_load_factor(1.0f);
    for (const Brand brand : get_brands()) {
        // A brand whose names all carry the development prefix still gets an entry, with an empty
        // list, because get_brands does not filter by name.
        by_brand[brand] = get_device_names(brand);
    }
    return by_brand;
}

// Returns a pointer that stays owned by this object, so callers must not delete it or use it after
// the library is gone.
discovery_and_query_proc* qor_lib_impl::get_discovery_proc() {
    // demo_mode is read only while no discovery exists: changing it after the first call leaves
    // the existing procedure and its simulated devices as they are.
    if (discovery) {
        return discovery.get();
    }
    if (!demo_mode) {
        demo_shims.clear();
    } else {
        demo_shims = device_shim::initialize({DemoTypes::selcourt_subwoofer, DemoTypes::holmund_subwoofers,
                                              DemoTypes::vhk_gn2_receiver, DemoTypes::hvo_gn4_processor,
                                              DemoTypes::lyd_integrated_amplifier,
                                              DemoTypes::vhk_gn4_compact_receiver});
    }
    discovery = create_discovery_and_query_proc(dispatcher, &profiles, connection_kinds, demo_shims, firmware_dir,
                                                settings_);
    return discovery.get();
}

}  // namespace qor
