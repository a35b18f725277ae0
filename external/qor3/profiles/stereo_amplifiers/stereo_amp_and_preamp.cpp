/*
 * Describes the amplifier family to the measuring engine and passes the device-specific work on to
 * the lyd_amp_and_preamp code. The constructor builds caps once, and a context read from JSON is
 * given its address, so the model object has to outlive that context. The crossover candidates are
 * a separate static that the models share. A quick measurement starts from a pair: the commands to
 * run and the context they write into, which must stay alive until they have run.
 */
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"

#include <nlohmann/json.hpp>

#include "device/basic_command_generator.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_auto_phase.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;

target_capabilities make_capabilities() {
    target_capabilities c;
    c.level_mode = 1;
    c.level_steps_per_db = 2.0;
    // Left and right; the subwoofer outputs carry fewer (the context's biquad count).
    c.biquads_per_channel = 15;
    c.supports_correction = true;
    c.supports_phase_filter = true;
    c.measure_delays = true;
    c.max_profile_name_length = 9;
    c.sampling_frequencies = {&basic_sampling_frequency::f192000};
    c.profiles = {&basic_speaker_profile::profile1, &basic_speaker_profile::profile2,
                  &basic_speaker_profile::profile3, &basic_speaker_profile::profile4};
    c.speakers = {basic_speaker::left(),       basic_speaker::right(),          basic_speaker::subwoofer(),
                  basic_speaker::subwoofer1(), basic_speaker::subwoofer2(),     basic_speaker::subwoofer_left(),
                  basic_speaker::subwoofer_right()};
    c.combinations = {basic_speaker_combination::fronts(), basic_speaker_combination::subwoofers(),
                      basic_speaker_combination::subwoofer1(), basic_speaker_combination::subwoofer2()};
    // The device units first: a lookup takes the first row of an id.
    c.distance_table.add_unit(lyd_amp_and_preamp::device_imperial_unit, "{}", 0, 177, 1, 6.75195, 1);
    c.distance_table.add_unit(lyd_amp_and_preamp::device_metric_unit, "{}", 0, 180, 1, 6.86, 1);
    // The user rows count inches and centimetres in steps of 2 and 5, and one such step is one
    // device count: 354 / 2 = 177 and 900 / 5 = 180. The rates scale alike, 34.3 / 5 = 6.86 and
    // 13.5 / 2 close to 6.75195, so a change to a user row needs the matching change in its device
    // row.
    c.distance_table.add_unit(static_cast<std::int32_t>(distance_units::Imperial), "{}' {}\"", 0, 354, 2, 13.5, 12);
    c.distance_table.add_unit(static_cast<std::int32_t>(distance_units::Metric), "{}.{:02} m", 0, 900, 5, 34.3, 100);
    return c;
}

}  // namespace

stereo_amp_and_preamp::stereo_amp_and_preamp(std::unique_ptr<qor::firmware_manager> firmware, std::string name,
                                             std::string friendly_name)
    : base_target_profile(std::move(firmware), nullptr, Brand::VERRIN, std::move(name), std::move(friendly_name)),
      caps(make_capabilities()) {}

speaker_combination_capabilities const& stereo_amp_and_preamp::combination_settings() {
    // Built on the first call, once even with several threads, and valid until the program ends,
    // so contexts can return the reference without keeping a copy.
    static const speaker_combination_capabilities settings = [] {
        speaker_combination_capabilities c;
        // The speaker groups take their candidates from the second list.
        c.full_range_without_sub = true;
        c.crossovers = base_target_profile::crossovers(20, 160, 5, {});
        c.full_range_crossovers = base_target_profile::crossovers(15, 160);
        c.max_crossover = 80;
        return c;
    }();
    return settings;
}

std::unique_ptr<measurement_context> stereo_amp_and_preamp::measurement_context_from_json(
    nlohmann::json const& value) const {
    return lyd_amp_and_preamp::context_from_json(&caps, value);
}

// The cast is to a reference, so a context of another device family throws std::bad_cast instead
// of being written in the wrong form.
nlohmann::json stereo_amp_and_preamp::measurement_context_to_json(measurement_context const& context) const {
    return lyd_amp_and_preamp::context_to_json(
        dynamic_cast<lyd_amp_and_preamp::measurement_context_implementation const&>(context));
}

std::pair<target_profile::generator, std::unique_ptr<quick_measurement_context>>
stereo_amp_and_preamp::pre_quick_measurement_commands() const {
    // The generator keeps a reference into this heap object. Moving the unique_ptr into the result
    // does not move the object, so the reference stays valid.
    auto context = std::make_unique<lyd_amp_and_preamp::quick_measurement_context_implementation>();
    auto commands = lyd_amp_and_preamp::pre_quick_measurement_generator(*context);
    return {std::move(commands), std::move(context)};
}

std::unique_ptr<auto_level_manager> stereo_amp_and_preamp::get_auto_level_manager(measurement_context const&) const {
    return std::make_unique<lyd_amp_and_preamp::lyd_auto_level_manager>();
}

auto_phase_manager const* stereo_amp_and_preamp::lookup_auto_phase_manager() const {
    return &lyd_amp_and_preamp::stereo_amp_and_preamp_auto_phase_manager::instance();
}

target_profile::generator stereo_amp_and_preamp::get_poke_commands() const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::both, "poke", "IDS");
    return g;
}

}  // namespace qor
