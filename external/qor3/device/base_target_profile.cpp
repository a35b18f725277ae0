/*
 * Supplies the shared behaviour of device profiles: it stores names and managers, resolves model
 * names and builds crossover lists. Most name lookups go straight to the matching basic_ class,
 * while sampling rates are searched in a table here. The crossover helpers are static and use no
 * profile state.
 */
#include "device/base_target_profile.h"

#include <array>

#include "device/basic_command_generator.h"
#include "logging/local_logger.h"

namespace qor {

namespace {
[[maybe_unused]] qor::mini_pals::logging::LocalLogger LOG_BP("BASIC_PROFILE");
}  // namespace

// Passes null for both managers, so their lookups return a reference to an empty pointer.
base_target_profile::base_target_profile(Brand brand, std::string name, std::string friendly_name)
    : base_target_profile(nullptr, nullptr, brand, std::move(name), std::move(friendly_name)) {}

base_target_profile::base_target_profile(std::unique_ptr<qor::firmware_manager> firmware,
                                         std::unique_ptr<qor::pairing_manager> pairing, Brand brand, std::string name,
                                         std::string friendly_name)
    : firmware_manager(std::move(firmware)),
      pairing_manager(std::move(pairing)),
      brand_(brand),
      name_(std::move(name)),
      friendly_name_(std::move(friendly_name)),
      brand_name_(brand_name_of(brand)) {}

qor::speaker_profile const* base_target_profile::speaker_profile_from(std::string_view name) const {
    return basic_speaker_profile::lookup(name);
}

qor::measurement_position const* base_target_profile::measurement_position_from(std::string_view name) const {
    return basic_measurement_position::lookup(name);
}

qor::sampling_frequency const* base_target_profile::sampling_frequency_from(std::string_view name) const {
    // Holds addresses of shared static rate objects, so the returned pointer is not owned by the
    // caller. A rate missing from this table cannot be found by name through this method.
    static constexpr std::array<basic_sampling_frequency const*, 11> rates = {
        &basic_sampling_frequency::f32000,  &basic_sampling_frequency::f44100,  &basic_sampling_frequency::f48000,
        &basic_sampling_frequency::f64000,  &basic_sampling_frequency::f88200,  &basic_sampling_frequency::f96000,
        &basic_sampling_frequency::f128000, &basic_sampling_frequency::f176400, &basic_sampling_frequency::f192000,
        &basic_sampling_frequency::f46875,  &basic_sampling_frequency::f3000,
    };
    for (auto const* rate : rates) {
        if (rate->name() == name) {
            return rate;
        }
    }
    throw lookup_error("Invalid name lookup in basic_sampling_frequency::lookup", name);
}

qor::speaker_combination const* base_target_profile::speaker_combination_from(std::string_view name) const {
    return basic_speaker_combination::lookup(name);
}

qor::speaker const* base_target_profile::speaker_from(std::string_view name) const {
    return basic_speaker::lookup(name);
}

target_profile::generator base_target_profile::get_poke_commands() const {
    return std::make_unique<basic_command_generator>();
}

std::vector<unsigned> base_target_profile::crossovers(unsigned first, unsigned last) {
    std::vector<unsigned> out;
    // Besides giving an empty list for a reversed range, this keeps the unsigned subtraction below
    // from wrapping.
    if (first > last) {
        return out;
    }
    out.reserve(last - first + 1);
    // The end is tested after the push and before the increment. A plain f <= last condition would
    // never turn false if last were the largest unsigned value.
    for (unsigned f = first;; ++f) {
        out.push_back(f);
        if (f == last) {
            break;
        }
    }
    return out;
}

// For 40, 100, 20 and extra {150} the result is 40, 60, 80, 100, 150. A step of zero would loop
// forever, so it yields just the extra values, which are neither sorted nor checked for
// duplicates.
std::vector<unsigned> base_target_profile::crossovers(unsigned first, unsigned last, unsigned step,
                                                      std::initializer_list<unsigned> extra) {
    std::vector<unsigned> out;
    if (step > 0) {
        // In 64 bits, so that a value near the top of the range cannot wrap around.
        for (unsigned long long f = first; f <= last; f += step) {
            out.push_back(static_cast<unsigned>(f));
        }
    }
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

}  // namespace qor
