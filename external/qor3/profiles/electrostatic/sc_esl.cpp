/*
 * Builds one speaker model of the family: its fixed limits and speakers, its firmware manager, and
 * the conversion of its measurement context to and from JSON. The paired flag given to the
 * constructor selects the speaker list in the capabilities and is passed on again to a context
 * read from JSON. A stored document therefore contributes the position count and nothing else, and
 * a written context comes back with the same num_pos but with the pairing of the model that reads
 * it.
 */
#include "profiles/electrostatic/sc_esl.h"

#include <nlohmann/json.hpp>

#include "file_management/json/json_number.h"
#include "foundation/version.h"
#include "logging/local_logger.h"
#include "profiles/electrostatic/sc_esl_detail.h"
#include "profiles/electrostatic/sc_esl_synced_firmware_manager.h"

namespace qor {

namespace {

[[maybe_unused]] qor::mini_pals::logging::LocalLogger LOG_ESL("SC_ESL");

target_capabilities make_capabilities(bool paired) {
    target_capabilities c;
    // Both woofers count on a single speaker too, so that a single and a pair are levelled alike.
    c.reference_speakers = {basic_speaker::left_woofer(), basic_speaker::right_woofer()};
    c.max_eq_frequency = 400.0;
    c.biquads_per_channel = 10;
    c.supports_correction = true;
    c.sampling_frequencies = {&basic_sampling_frequency::f48000};
    c.profiles = {&basic_speaker_profile::profile1};
    // The contexts take their speakers from the same function, so capabilities and contexts built
    // from one paired value agree.
    c.speakers = sc_esl_detail::speakers_of(paired);
    c.combinations = {basic_speaker_combination::subwoofers()};
    return c;
}

}  // namespace

// Inside the initializers paired names the argument, not the member, so caps can be built before
// the member is set.
sc_esl::sc_esl(std::uint32_t product_id, std::uint32_t build_x, std::uint32_t build_y, std::uint32_t build_z,
               std::string name, std::string firmware_stem, std::string friendly_name, bool paired)
    : base_target_profile(std::make_unique<sc_esl_synced_firmware_manager>(
                              firmware_stem, version_t{build_x, build_y, build_z}, product_id, paired),
                          nullptr, Brand::SELCOURT, std::move(name), std::move(friendly_name)),
      caps(make_capabilities(paired)),
      paired(paired),
      product_id(product_id) {}

speaker_combination_capabilities const& sc_esl::combination_settings() {
    // Built on the first call and shared afterwards, so the contexts can hand out the reference
    // without owning anything.
    static const speaker_combination_capabilities settings{
        false, base_target_profile::crossovers(500, 500, 1, {}), {}, 80};
    return settings;
}

std::unique_ptr<measurement_context> sc_esl::measurement_context_from_json(nlohmann::json const& value) const {
    // A document that is not an object, or has no num_pos, keeps this default of 5.
    std::uint64_t positions = sc_esl_detail::default_positions;
    if (value.is_object()) {
        if (auto it = value.find("num_pos"); it != value.end()) {
            if (it->is_boolean()) {
                // The JSON library does not count booleans as numbers, so without this branch true
                // (1 position) and false (0) would be rejected.
                positions = it->get<bool>() ? 1 : 0;
            } else if (it->is_number()) {
                positions = it->get<std::uint64_t>();
            } else {
                throw_not_a_number(*it);
            }
        }
    }
    // The reading model decides whether the speakers are a pair, whatever wrote the document.
    return std::make_unique<sc_esl_detail::measurement_context_implementation>(positions, paired);
}

nlohmann::json sc_esl::measurement_context_to_json(measurement_context const& context) const {
    // A context of another type makes this reference cast throw std::bad_cast.
    auto const& c = dynamic_cast<sc_esl_detail::measurement_context_implementation const&>(context);
    nlohmann::json j = nlohmann::json::object();
    j["num_pos"] = static_cast<std::uint64_t>(c.num_pos);
    j["version"] = 1;
    return j;
}

}  // namespace qor
