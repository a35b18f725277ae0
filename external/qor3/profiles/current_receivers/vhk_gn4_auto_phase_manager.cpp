// The current receivers' automatic phase alignment: every subwoofer of a profile whose fronts
// are crossed over is aligned against the front pair, one trial phase at a time, through the
// subwoofer's bass-management settings.

#include <algorithm>
#include <array>
#include <chrono>

#include <fmt/format.h>

#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"
#include "device/special_commands.h"
#include "profiles/current_receivers/vhk_gn4_managers.h"
#include "profiles/current_receivers/vhk_gn4_tables.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;
using namespace gn4_priv;

constexpr std::size_t max_subwoofers = 4;
// The device resolves its bass-management crossover only in this range.
constexpr double lowest_crossover = 40.0;
constexpr double highest_crossover = 120.0;
// Time for the sweep to start on the device before the recording is judged.
constexpr std::chrono::milliseconds sweep_start_wait{3000};

std::array<speaker const*, max_subwoofers> const& subwoofers() {
    static const std::array<speaker const*, max_subwoofers> list{
        basic_speaker::subwoofer1(), basic_speaker::subwoofer2(), basic_speaker::subwoofer3(),
        basic_speaker::subwoofer4()};
    return list;
}

// The subwoofer's number from 1; 0 for any other speaker.
std::size_t subwoofer_number(speaker const* s) {
    const auto& list = subwoofers();
    const auto it = std::find(list.begin(), list.end(), s);
    return it == list.end() ? 0 : static_cast<std::size_t>(it - list.begin()) + 1;
}

std::uint32_t sweep_mask(auto_phase::measurement const& m) {
    std::uint32_t mask = 0;
    for (speaker const* s : m.speakers) {
        mask |= speaker_table_lookup(speaker_bit_table(), s);
    }
    // Subwoofer 1 plays with the main speakers whenever they play.
    if (m.speaker != basic_speaker::subwoofer1()) {
        mask |= speaker_table_lookup(speaker_bit_table(), m.speaker);
    }
    return mask;
}

void append(basic_pcommand_generator& g, std::string description, std::string code, std::string_view value) {
    g.append_command(
        std::make_unique<basic_command>(mode::getter_only, std::move(description), std::move(code), value));
}

// The subwoofer's crossover, phase and polarity, with the profile's correction switched off
// while they change and on again after.
void append_trial_settings(basic_pcommand_generator& g, auto_phase::measurement const& m) {
    const std::uint32_t p = profile_index(m.profile);
    const char c = speaker_table_lookup(speaker_code_table(), m.speaker);
    const customization_info& customization = m.customizations->at(m.profile);
    const std::size_t count = customization.subwoofer_combination_infos.size();
    const double frequency =
        std::clamp(static_cast<double>(customization.crossover_frequency(basic_speaker_combination::fronts())),
                   lowest_crossover, highest_crossover);

    append(g, "Enable/Disable EQ", "Z1QORMEN", "0");
    append(g, "Enable/Disable Processing", "Z1QORPRC", "0");
    if (count >= 2) {
        // Only the subwoofers up to the one aligned play during its trial.
        const std::size_t number = subwoofer_number(m.speaker);
        const std::size_t n = number == 0 ? count : number;
        append(g, fmt::format("{}Setting num subs to {}", n != count ? "Temp " : "", n), fmt::format("SSSP{}1", p),
               fmt::format("{}", n));
    }
    append(g, fmt::format("Setting frequency to {}", frequency), fmt::format("BMSP{}{}0", p, c),
           fmt::format("{}", frequency));
    append(g, fmt::format("Setting phase to {}", m.phase), fmt::format("BMSP{}{}1", p, c), fmt::format("{}", m.phase));
    append(g, "Setting polarity to 0", fmt::format("BMSP{}{}2", p, c), "0");
    append(g, "Enable/Disable EQ", "Z1QORMEN", fmt::format("{}", p));
    append(g, "Enable/Disable Processing", "Z1QORPRC", fmt::format("{}", p));
}

}  // namespace

std::vector<auto_phase::item> vhk_gn4_auto_phase_manager::items(
    measurement_context const&, auto_phase::customizations_map const& customizations) const {
    std::vector<auto_phase::item> out;
    for (const auto& [profile, customization] : customizations) {
        const freq_t fx = customization.crossover_frequency(basic_speaker_combination::fronts());
        const std::size_t count = std::min(customization.subwoofer_combination_infos.size(), max_subwoofers);
        if (fx == 0) {
            continue;
        }
        for (std::size_t i = 0; i < count; ++i) {
            out.push_back({profile,
                           {basic_speaker::left(), basic_speaker::right()},
                           subwoofers()[i],
                           1.0,
                           static_cast<double>(fx)});
        }
    }
    return out;
}

std::unique_ptr<command_generator> vhk_gn4_auto_phase_manager::step_commands(auto_phase::measurement const& m) const {
    auto g = std::make_unique<basic_pcommand_generator>();
    const std::uint32_t mask = sweep_mask(m);
    std::string description;
    if (mask != 0) {
        append_trial_settings(*g, m);
        description = fmt::format("Starting the QOR sweep for '{}', speaker '{}'", m.profile->name(),
                                  m.speakers.front()->name());
    }
    append(*g, std::move(description), "Z1QORCRP", fmt::format("{:08X}", mask));
    if (mask != 0) {
        g->append_command(
            std::make_unique<sleep_command>(mode::getter_only, "Wait for sweep start", "IDS", sweep_start_wait));
    }
    return g;
}

std::unique_ptr<command_generator> vhk_gn4_auto_phase_manager::uploaded_check_commands(measurement_context const&,
                                                                                       bool& uploaded) const {
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<command_parser>(command_parser::selection_parser(uploaded), mode::both,
                                                       "Check if QOR has been uploaded", "Z1QORVAL"));
    return g;
}

}  // namespace qor
