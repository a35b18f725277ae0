/*
 * Builds the per-model profile object and the tables shared by the models: equaliser limits,
 * crossover candidates, the extra "QOR on" speaker and two memory layouts. The shared tables are
 * function-local statics, created on first call and returned by reference or pointer, so callers
 * may keep their addresses. Saving and loading of a measurement context is passed on to the free
 * functions in usb_subs_detail.
 */
#include "profiles/legacy_usb_subwoofers/usb_subs.h"

#include <nlohmann/json.hpp>

#include "logging/local_logger.h"
#include "profiles/common/one_subwoofer_context.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_contexts.h"

namespace qor {

namespace {

[[maybe_unused]] qor::mini_pals::logging::LocalLogger LOG_USB_SUBS("USB_SUBS");

target_capabilities make_capabilities() {
    return one_subwoofer_context::capabilities(10, &basic_sampling_frequency::f3000);
}

}  // namespace

// The model keeps memory_map as a bare pointer and does not own it, so the map must outlive the
// object. The maps from first_map() and second_map() meet this because they have static storage.
usb_subs::usb_subs(Brand brand, std::string name, std::string friendly_name, std::string programming_mode_id,
                   std::string normal_mode_id, usb_subs_memory_map const* memory_map)
    : base_target_profile(brand, std::move(name), std::move(friendly_name)),
      caps(make_capabilities()),
      programming_mode_id(std::move(programming_mode_id)),
      normal_mode_id(std::move(normal_mode_id)),
      memory(memory_map) {}

speaker_combination_capabilities const& usb_subs::combination_settings() {
    static const speaker_combination_capabilities settings{false, base_target_profile::crossovers(120, 300, 5, {}),
                                                           {}, 80};
    return settings;
}

speaker const* usb_subs::qor_on_speaker() {
    // Other code recognises this speaker by comparing pointers, so there must be exactly one
    // object; a copy with the same name would not match.
    static const basic_speaker qor_on("QOR on", *basic_speaker_combination::subwoofers());
    return &qor_on;
}

usb_subs_memory_map const& usb_subs::first_map() {
    static constexpr usb_subs_memory_map map{512, 0, 112, 0};
    return map;
}

usb_subs_memory_map const& usb_subs::second_map() {
    static constexpr usb_subs_memory_map map{224, 0, 30, 256};
    return map;
}

std::unique_ptr<measurement_context> usb_subs::measurement_context_from_json(nlohmann::json const& value) const {
    // The namespace must be spelled out: the bare name would find this member first and call
    // itself.
    return usb_subs_detail::measurement_context_from_json(value);
}

nlohmann::json usb_subs::measurement_context_to_json(measurement_context const& context) const {
    return usb_subs_detail::measurement_context_to_json(context);
}

}  // namespace qor
