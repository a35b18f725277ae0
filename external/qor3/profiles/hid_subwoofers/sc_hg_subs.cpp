#include "profiles/hid_subwoofers/sc_hg_subs.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "device/basic_command_generator.h"
#include "device/upload_arguments.h"
#include "logging/local_logger.h"
#include "profiles/common/hand_set_gain.h"
#include "profiles/common/one_subwoofer_context.h"
#include "profiles/hid_subwoofers/sc_hg_subs_contexts.h"
#include "profiles/hid_subwoofers/sc_hg_subs_reports.h"

namespace qor {

namespace {

[[maybe_unused]] qor::mini_pals::logging::LocalLogger LOG_SCHG("schg");

using mode = basic_command::validate_mode;

target_capabilities make_capabilities() {
    return one_subwoofer_context::capabilities(8, &basic_sampling_frequency::f48000);
}

// The entry of `key` by a walk through the keys; "bad eq" when there is none.
template <class Dictionary, class Key>
auto const& entry_of(Dictionary const& d, Key const& key) {
    for (auto const& [k, v] : d) {
        if (k == key) return v;
    }
    throw std::invalid_argument("bad eq");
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

std::pair<target_profile::generator, std::unique_ptr<measurement_context>> sc_hg_subs::pre_measurement_commands()
    const {
    return {std::make_unique<basic_pcommand_generator>(),
            std::make_unique<sc_hg_subs_detail::measurement_context_implementation>()};
}

std::pair<target_profile::generator, std::unique_ptr<quick_measurement_context>>
sc_hg_subs::pre_quick_measurement_commands() const {
    return {std::make_unique<basic_pcommand_generator>(),
            std::make_unique<sc_hg_subs_detail::quick_measurement_context_implementation>()};
}

target_profile::generator sc_hg_subs::chirp_commands(measurement_context const&, speaker const* spkr, bool) const {
    if (auto g = sc_hg_subs_detail::tone_for(spkr)) {
        return g;
    }
    // Nothing to play for another speaker, but still a generator.
    return std::make_unique<basic_command_generator>();
}

target_profile::generator sc_hg_subs::exclusive_control_commands(bool, bool, measurement_context const*) const {
    return std::make_unique<basic_command_generator>();
}

target_profile::generator sc_hg_subs::upload_commands(std::string, measurement_context const*,
                                                      upload_arguments const& results) const {
    // The subwoofer has no level trim: a hand-set level goes into the channel gain.
    const auto equalizations = with_hand_set_gain(capabilities(), results);
    auto const& channel = entry_of(entry_of(entry_of(equalizations, &basic_speaker_profile::profile1),
                                            basic_speaker::subwoofer()),
                                   &basic_sampling_frequency::f48000);
    if (channel.biquads.empty()) {
        throw std::runtime_error("Critical internal error, EQ capability mismatch");
    }
    std::vector<biquad> sections = channel.biquads;
    biquad& last = sections.back();
    last.b0 *= channel.gain;
    last.b1 *= channel.gain;
    last.b2 *= channel.gain;

    auto g = std::make_unique<basic_command_generator>();
    g->emplace(sc_hg_subs_detail::erase_command());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        g->emplace_command(mode::both, "uploading biquad", sc_hg_subs_detail::biquad_report(i, sections[i]), "",
                           set_only);
    }
    return g;
}

target_profile::generator sc_hg_subs::erase_commands() const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace(sc_hg_subs_detail::erase_command());
    return g;
}

}  // namespace qor
