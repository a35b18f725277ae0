// Commands of the stereo amplifier family around a measurement: the queries that read the
// device's configuration into a new context, powering on, taking and releasing the device, and
// the sweep itself.

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;
using parser_command = command_parser_impl<std::function<bool(std::string_view)>>;
using lyd_amp_and_preamp::measurement_context_implementation;
using lyd_amp_and_preamp::profile_settings;
using lyd_amp_and_preamp::sub_state;

// Given to the commands that switch the device on or change its control while a context is
// prepared, and to those that take it for a measurement.
constexpr std::chrono::milliseconds slow_timeout{15000};

std::unique_ptr<command> power_on() {
    return std::make_unique<basic_command>(mode::both, "power on", "Z1POW", "1", slow_timeout);
}

std::unique_ptr<command> control(bool take) {
    return std::make_unique<basic_command>(mode::both, "exclusive control", "CTRL", take ? "1" : "0",
                                           slow_timeout);
}

// Reads a profile's subwoofer arrangement: one digit, 0 to 3.
class subchecker_command : public basic_command {
public:
    // The target is not owned. It points into a context's settings, which must still exist when
    // the reply arrives.
    subchecker_command(std::string code, sub_state* target)
        : basic_command(mode::both, "check if subwoofer is connected", std::move(code)), target(target) {}

    // The base class judges the reply first, and its value is looked at only once that reports
    // done. The target is written last, so a rejected reply leaves the arrangement as it was.
    VGR verify_getter(std::string_view reply) override {
        const VGR r = basic_command::verify_getter(reply);
        if (r != VGR::done) {
            return r;
        }
        const std::string_view value = result_value();
        // The size test comes first, so value[0] is not read from an empty reply. The digit range
        // keeps the cast below within 0 to 3.
        if (value.size() != 1 || value[0] < '0' || value[0] > '3') {
            return VGR::failed;
        }
        *target = static_cast<sub_state>(value[0] - '0');
        return VGR::done;
    }

private:
    sub_state* target;
};

// The device keeps distances in a unit of its own for each user unit.
std::int32_t device_unit_of(distance_units units) {
    return units == distance_units::Imperial ? lyd_amp_and_preamp::device_imperial_unit
                                             : lyd_amp_and_preamp::device_metric_unit;
}

}  // namespace

// Nothing is sent here: the result is a queue of commands and the context they fill in as they
// run. The caller must keep the context until the queue is finished. Control is held during the
// queries and released at the end, so a measurement has to take it again through
// exclusive_control_commands.
std::pair<target_profile::generator, std::unique_ptr<measurement_context>>
stereo_amp_and_preamp::pre_measurement_commands() const {
    auto context = std::make_unique<measurement_context_implementation>(&caps);
    // The commands keep this raw pointer, or addresses inside the object. They stay valid when the
    // unique_ptr is moved into the result, as the object itself stays in place.
    auto* ctx = context.get();
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(power_on());
    g->append_command(control(true));
    // The commands hold the addresses of these entries, so settings must not be replaced or lose
    // an entry while they are pending.
    for (auto& [profile, entry] : ctx->settings) {
        const std::int32_t p = lyd_amp_and_preamp::profile_index(profile);
        // For index 2 the codes are QORSM2 and QORSDS20; the closing 0 is the same for each
        // profile.
        g->append_command(std::make_unique<subchecker_command>(fmt::format("QORSM{}", p), &entry.sub_state));
        g->append_command(std::make_unique<parser_command>(
            parser_command::selection_parser(entry.front_left_distance), mode::both, "Units",
            fmt::format("QORSDS{}{}", p, 0)));
    }
    // Has to follow the distance queries of all the profiles, because it converts their values in
    // place once the unit is known.
    g->append_command(std::make_unique<parser_command>(
        [ctx](std::string_view text) {
            std::uint64_t n = 0;
            // Just 0 and 1 are accepted. Anything else returns before the context is touched, so
            // the unit and the distances stay as they were.
            if (!reply_parsing::parse_hex_whole(text, n) || n >= 2) {
                return false;
            }
            ctx->units = static_cast<distance_units>(n);
            // The distances were read in the device's unit; the context holds the user's.
            const auto& table = ctx->capabilities->distance_table;
            const auto user = static_cast<std::int32_t>(ctx->units);
            for (auto& [profile, entry] : ctx->settings) {
                // The way between the two units is through delay. A metric reading of 100 at 6.86
                // per ms is about 14.58 ms, which at 34.3 per ms is 500, or 5.00 m.
                const double ms = table.to_base(device_unit_of(ctx->units), entry.front_left_distance);
                entry.front_left_distance = table.delay_to_distance(user, ms).distance;
            }
            return true;
        },
        mode::both, "Units", "QORSUMS"));
    g->append_command(std::make_unique<parser_command>(parser_command::selection_parser(ctx->chirp_level_offset),
                                                       mode::both, "reference level check", "QORCLS"));
    g->append_command(control(false));
    return {std::move(g), std::move(context)};
}

target_profile::generator stereo_amp_and_preamp::chirp_commands(measurement_context const&, speaker const* spkr,
                                                                bool) const {
    std::int32_t mask = 0;
    try {
        // An unknown speaker makes sweep_mask throw, which is turned into a null generator so that
        // the caller can skip the output.
        mask = lyd_amp_and_preamp::sweep_mask(spkr);
    } catch (const std::invalid_argument&) {
        // An output the amplifier does not have.
        return nullptr;
    }
    // The mask travels as four upper-case hex digits, so a value of 26 would be sent as 001A.
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::both, fmt::format("Starting the QOR sweep for speaker '{}'", spkr->name()), "QORCRP",
                       fmt::format("{:04X}", mask));
    return g;
}

target_profile::generator stereo_amp_and_preamp::exclusive_control_commands(bool enter, bool measurement,
                                                                            measurement_context const*) const {
    auto g = std::make_unique<basic_command_generator>();
    // Leaving only gives up control; the device stays switched on.
    if (!enter) {
        g->emplace_command(mode::both, "Releasing exclusive control...", "CTRL", "0");
        return g;
    }
    // Power comes before control, and the settings come after both, since they are meant for a
    // device that is on and held.
    g->emplace_command(mode::both, "Powering on...", "Z1POW", "1", slow_timeout);
    g->emplace_command(mode::both, "Acquiring exclusive control...", "CTRL", "1", slow_timeout);
    // Turns the EQ off and selects profile 0, none, so that the sweep is not coloured by a
    // correction already in the device.
    if (measurement) {
        g->emplace_command(mode::both, "Preparing for measurement...", "QORMEN", "0");
        g->emplace_command(mode::both, "Preparing for measurement...", "QORPRC", "0");
    }
    return g;
}

}  // namespace qor
