/*
 * Sets up the profile with its capabilities and passes the conversion of measurement contexts to
 * and from JSON on to the older USB subwoofers' functions, which fit because both families use the
 * same context type.
 */
#include "profiles/hid_subwoofers/sc_hg_subs.h"

#include <nlohmann/json.hpp>

#include "logging/local_logger.h"
#include "profiles/common/one_subwoofer_context.h"
#include "profiles/hid_subwoofers/sc_hg_subs_contexts.h"

namespace qor {

namespace {

[[maybe_unused]] qor::mini_pals::logging::LocalLogger LOG_SCHG("schg");

target_capabilities make_capabilities() {
    // upload_commands looks up the 48 kHz entry by name, so another rate here needs a change there
    // too.
    return one_subwoofer_context::capabilities(8, &basic_sampling_frequency::f48000);
}

}  // namespace

sc_hg_subs::sc_hg_subs(std::string name, std::string friendly_name)
    : base_target_profile(Brand::SELCOURT, std::move(name), std::move(friendly_name)), caps(make_capabilities()) {}

std::unique_ptr<measurement_context> sc_hg_subs::measurement_context_from_json(nlohmann::json const& value) const {
    return usb_subs_detail::measurement_context_from_json(value);
}

nlohmann::json sc_hg_subs::measurement_context_to_json(measurement_context const& context) const {
    return usb_subs_detail::measurement_context_to_json(context);
}

}  // namespace qor
