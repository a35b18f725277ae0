/*
 * Sets up the fixed facts of a wireless model and resolves its speaker names. The single-speaker
 * flag given at construction selects one of two capability sets, which is stored in the object and
 * handed out by reference. The crossover settings are shared by all objects instead, and the
 * measurement context picks between them by the same flag.
 */
#include "profiles/wireless/zuv_base.h"

namespace qor {

namespace {

// The single-speaker set stops at 200 Hz and lists one speaker at 48 kHz; the other reaches 20000
// Hz with three speakers at 44.1 and 48 kHz. The subwoofer can be measured there but isn't a
// reference speaker.
target_capabilities make_capabilities(bool single) {
    target_capabilities c;
    c.max_eq_frequency = single ? 200.0 : 20000.0;
    c.biquads_per_channel = 10;
    c.supports_correction = true;
    c.profiles = {&basic_speaker_profile::profile1};
    if (single) {
        c.reference_speakers = {basic_speaker::zuv_model_speaker()};
        c.sampling_frequencies = {&basic_sampling_frequency::f48000};
        c.speakers = {basic_speaker::zuv_model_speaker()};
        c.combinations = {basic_speaker_combination::subwoofers()};
    } else {
        c.reference_speakers = {basic_speaker::left(), basic_speaker::right()};
        c.sampling_frequencies = {&basic_sampling_frequency::f44100, &basic_sampling_frequency::f48000};
        c.speakers = {basic_speaker::left(), basic_speaker::right(), basic_speaker::subwoofer()};
        c.combinations = {basic_speaker_combination::subwoofers(), basic_speaker_combination::fronts()};
    }
    return c;
}

}  // namespace

// In the initializer list single_speaker means the parameter. That matters for caps, which is
// declared before the member of that name and so is initialised first.
ZuvBase::ZuvBase(bool single_speaker, std::unique_ptr<qor::firmware_manager> firmware, Brand brand, std::string name,
                 std::string friendly_name)
    : base_target_profile(std::move(firmware), nullptr, brand, std::move(name), std::move(friendly_name)),
      caps(make_capabilities(single_speaker)),
      single_speaker(single_speaker) {}

// The name is copied twice on purpose: moving it into one argument could leave the other empty.
ZuvBase::ZuvBase(std::unique_ptr<qor::firmware_manager> firmware, std::string name)
    : ZuvBase(false, std::move(firmware), Brand::HOLMUND, name, name) {}

speaker_combination_capabilities const& ZuvBase::multi_speaker_settings() {
    static const speaker_combination_capabilities settings{true, base_target_profile::crossovers(20, 200),
                                                           base_target_profile::crossovers(20, 200), 80};
    return settings;
}

speaker_combination_capabilities const& ZuvBase::single_speaker_settings() {
    static const speaker_combination_capabilities settings{true, base_target_profile::crossovers(250, 350),
                                                           base_target_profile::crossovers(250, 350), 80};
    return settings;
}

qor::speaker const* ZuvBase::speaker_from(std::string_view name) const {
    // Just this one name is redirected; every other name takes the base class's route.
    if (single_speaker && name == basic_speaker::subwoofer()->name()) {
        return basic_speaker::zuv_model_speaker();
    }
    return base_target_profile::speaker_from(name);
}

}  // namespace qor
