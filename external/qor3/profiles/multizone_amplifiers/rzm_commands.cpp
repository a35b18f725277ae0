// Measurement commands of the multi-zone family: the zone queries that fill a new context, the
// sweep of one output of the measured zone, and taking and releasing the device.

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "device/engine_clock.h"
#include "profiles/multizone_amplifiers/rzm.h"
#include "profiles/multizone_amplifiers/rzm_detail.h"

namespace qor {

namespace rzm_internal {

namespace {

using mode = basic_command::validate_mode;

constexpr auto tone_fade = std::chrono::seconds(2);

// `V` turns the reply text into a `T` for `target`. The command is given a raw pointer, so the
// target must stay at its address until the replies are in.
template <class T, class V>
void add_query(basic_pcommand_generator& g, std::string description, std::string code, T* target) {
    g.append_command(
        std::make_unique<rzm_value_checker_command<T, V>>(std::move(description), std::move(code), target));
}

// Shorthand for the types read by basic_validator; the input mode names its enum_validator
// explicitly instead.
template <class T>
void add_query(basic_pcommand_generator& g, std::string description, std::string code, T* target) {
    add_query<T, basic_validator<T>>(g, std::move(description), std::move(code), target);
}

}  // namespace

// Reads hexadecimal: "0" gives false, "1" and "A" give true. Text with no leading hex digit counts
// as 0, so it gives false and is still accepted. The copy into a string adds the terminating null
// that strtoul needs and a string_view does not promise.
bool basic_validator<bool>::operator()(std::string_view text, bool& out) const {
    out = std::strtoul(std::string(text).c_str(), nullptr, 16) != 0;
    return true;
}

bool basic_validator<std::string>::operator()(std::string_view text, std::string& out) const {
    out = std::string(text);
    return true;
}

// Text that does not start with a number gives 0.0 and is accepted as well.
bool basic_validator<double>::operator()(std::string_view text, double& out) const {
    out = std::strtod(std::string(text).c_str(), nullptr);
    return true;
}

// The match is case-sensitive. An unknown letter returns false and leaves `out` as it was.
bool enum_validator<audio_mode_t>::operator()(std::string_view text, audio_mode_t& out) const {
    if (text == "s") out = audio_mode_t::stereo;
    else if (text == "m") out = audio_mode_t::mono;
    else if (text == "l") out = audio_mode_t::left;
    else if (text == "r") out = audio_mode_t::right;
    else return false;
    return true;
}

namespace {

// The queries 1 to 6 of one zone, bound to its members.
void add_zone_queries(basic_pcommand_generator& g, zone_t& zone) {
    const auto n = zone_number(zone);
    add_query(g, fmt::format("zone {}: checking bridge setting", n), fmt::format("Z{}BRG", n), &zone.bridged);
    // Asked at even indexes, which are the zones numbered 1, 3, 5 and 7. The others keep the
    // bridged_sub value they were constructed with.
    if (zone.zone_index % 2 == 0) {
        add_query(g, fmt::format("zone {}: checking sub bridge setting", n), fmt::format("Z{}BSUB", n),
                  &zone.bridged_sub);
    }
    add_query<audio_mode_t, enum_validator<audio_mode_t>>(g, fmt::format("zone {}: checking input mode setting", n),
                                                           fmt::format("Z{}IPM", n), &zone.mode);
    add_query(g, fmt::format("zone {}: checking sub setting", n), fmt::format("Z{}SUB", n), &zone.sub);
    add_query(g, fmt::format("zone {}: checking name setting", n), fmt::format("Z{}NAM", n), &zone.name);
    add_query(g, fmt::format("zone {}: checking chirp level setting", n), fmt::format("Z{}COFF", n),
              &zone.chirp_level_offset);
}

void add_quick_zone_queries(basic_pcommand_generator& g, quick_zone_t& zone) {
    add_zone_queries(g, zone);
    const auto n = zone_number(zone);
    add_query(g, fmt::format("zone {}: checking qor valid setting", n), fmt::format("Z{}QORVAL", n), &zone.valid);
}

}  // namespace

// The mask goes out in upper-case hexadecimal, so 4 is sent as "4" and 10 would be sent as "A".
// Mask 0 ends the tone rather than starting a sweep.
std::unique_ptr<basic_pcommand_generator> measure_impl(std::uint64_t zone, std::int32_t mask,
                                                       std::string_view speaker_text) {
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<basic_command>(
        mode::both, fmt::format("Starting the QOR sweep for speaker '{}'", speaker_text),
        fmt::format("Z{}QORCRP", zone), fmt::format("{:X}", mask)));
    if (mask == 0) {
        // The sleep belongs inside the action: done directly here, it would pass while the list is
        // still being built, before the stop command is sent. tear_down relies on this step to let
        // the tone fade before it releases control.
        g->append_command(std::make_unique<action_command>("Waiting for tone to stop", "IDS", [](std::string_view) {
            engine_clock::sleep_on_running(tone_fade);
            return true;
        }));
    }
    return g;
}

}  // namespace rzm_internal

using rzm_internal::measurement_context_implementation;
using rzm_internal::quick_measurement_context_implementation;
using mode = basic_command::validate_mode;

// The queries are bound to the zones of the context returned beside them, so that context must
// outlive the run and its zone vector must not be resized meanwhile. Moving the unique_ptr leaves
// the zones where they are. Zones with an even index get six queries and the others five, which
// makes 22 for four zones and 44 for eight.
std::pair<target_profile::generator, std::unique_ptr<measurement_context>> rzm::pre_measurement_commands() const {
    auto context = std::make_unique<measurement_context_implementation>(z8 != 0);
    auto g = std::make_unique<basic_pcommand_generator>();
    for (auto& zone : context->zones) {
        rzm_internal::add_zone_queries(*g, zone);
    }
    return {std::move(g), std::move(context)};
}

std::pair<target_profile::generator, std::unique_ptr<quick_measurement_context>> rzm::pre_quick_measurement_commands()
    const {
    auto context = std::make_unique<quick_measurement_context_implementation>(z8 != 0);
    auto g = std::make_unique<basic_pcommand_generator>();
    for (auto& zone : context->zones) {
        rzm_internal::add_quick_zone_queries(*g, zone);
    }
    auto* quick = context.get();
    // Must stay last: build_zone_profiles replaces the zone list, while the queries above hold
    // pointers into the old one, and it needs the names they fetch. The lambda takes a raw pointer
    // because `context` is moved out on return.
    g->append_command(std::make_unique<rzm_internal::action_command>(
        "Validating zones", "IDS", [quick](std::string_view) { return quick->build_zone_profiles(); }));
    return {std::move(g), std::move(context)};
}

// A speaker outside these four, the combined one included, gets nullptr instead of a generator.
// For the subwoofer of the zone with index 2 the command is "Z3QORCRP" with the value "4".
target_profile::generator rzm::chirp_commands(measurement_context const& context, speaker const* spkr, bool) const {
    const char* value = nullptr;
    if (spkr == basic_speaker::not_a_speaker()) value = "0";
    else if (spkr == basic_speaker::left_speaker()) value = "1";
    else if (spkr == basic_speaker::right_speaker()) value = "2";
    else if (spkr == basic_speaker::subwoofer()) value = "4";
    else return nullptr;
    auto const& c = dynamic_cast<measurement_context_implementation const&>(context);
    const auto n = rzm_internal::zone_number(c.measured_zone());
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::both, fmt::format("Starting the QOR sweep for speaker '{}'", spkr->name()),
                       fmt::format("Z{}QORCRP", n), value);
    return g;
}

target_profile::generator rzm::exclusive_control_commands(bool enter, bool measurement,
                                                          measurement_context const* context) const {
    // Stays 0 without a context, which addresses the whole device in the commands below.
    std::uint64_t n = 0;
    if (context != nullptr) {
        n = rzm_internal::zone_number(
            dynamic_cast<measurement_context_implementation const&>(*context).measured_zone());
    }
    auto g = std::make_unique<basic_command_generator>();
    // Releasing gives back control and leaves the power as it is. It must be built for the same
    // measured zone as the taking, or CTRL would name a different zone.
    if (!enter) {
        g->emplace_command(mode::both, "Releasing exclusive control...", fmt::format("CTRL{}", n), "0");
        return g;
    }
    if (n != 0) {
        g->emplace_command(mode::both, "Powering on the zone ...", fmt::format("Z{}POW", n), "1");
    } else {
        // The code already ends in its value 1, so the value argument is empty.
        g->emplace_command(mode::both, "Powering on all zones ...", "Z0POW1", "", set_only);
    }
    g->emplace_command(mode::both, "Acquiring exclusive control...", fmt::format("CTRL{}", n), "1");
    // Both codes need a zone number, so taking the whole device skips them even when `measurement`
    // is set.
    if (n != 0 && measurement) {
        g->emplace_command(mode::both, "Preparing for measurement...", fmt::format("Z{}QORMEN", n), "0");
        g->emplace_command(mode::both, "Preparing for measurement...", fmt::format("Z{}QORPRC", n), "0");
    }
    return g;
}

}  // namespace qor
