// The earlier receiver family's measurement and control sequences.

#include "profiles/earlier_receivers/vhk_gn2_commands.h"

#include <fmt/format.h>

#include "device/command_parser_impl.h"
#include "device/engine_clock.h"
#include "profiles/earlier_receivers/vhk_gn2.h"
#include "profiles/earlier_receivers/vhk_gn2_contexts.h"
#include "profiles/earlier_receivers/vhk_gn2_tables.h"

namespace qor {

namespace gn2_priv {

namespace {
using mode = basic_command::validate_mode;
}  // namespace

bool sweep_start_comparator(std::string_view reply, std::string_view setter_text) {
    if (!basic_command::default_comparator(reply, setter_text)) {
        return false;
    }
    engine_clock::sleep_on_running(sweep_start_wait);
    return true;
}

basic_command sweep_command(speaker const* spkr) {
    const std::int32_t bits = speaker_table_lookup(speaker_bit_table(), spkr);
    const std::string value = fmt::format("{:04X}", bits);
    if (bits == 0) {
        return basic_command(mode::both, "Stop log chirp", "QORCRP", value);
    }
    return basic_command(mode::both, "Start log chirp", "QORCRP", value, &sweep_start_comparator);
}

void append_oldest_sweep_preparation(basic_command_generator& g) {
    g.emplace_command(mode::both, "", "Z1MUT", "1");
    g.emplace_command(mode::both, "", "QORCRP", "0001");
    g.emplace_command(mode::both, "", "QORCRP", "0");
    g.emplace_command(mode::both, "", "Z1MUT", "0");
}

}  // namespace gn2_priv

using namespace gn2_priv;
using namespace gn2_types;

std::pair<target_profile::generator, std::unique_ptr<quick_measurement_context>>
vhk_gn2_base::pre_quick_measurement_commands() const {
    auto context = std::make_unique<quick_measurement_context_implementation>(model_type, caps.profiles, caps.speakers);
    // The same on every model, the sound bars too; the quick measurement leaves the correction
    // mode itself.
    auto g = std::make_unique<ref_command_generator>(std::vector<std::shared_ptr<command>>{
        power_on_command(),
        enter_qor_mode_command(),
        std::make_shared<command_parser>(command_parser::selection_parser(context->mcu_version), mode::both,
                                         "release version check", "IDS"),
        std::make_shared<command_parser>(command_parser::selection_parser(context->chirp_level_offset), mode::both,
                                         "reference level check", "QORCLS0"),
    });
    return {std::move(g), std::move(context)};
}

target_profile::generator vhk_gn2_base::chirp_commands(measurement_context const&, speaker const* spkr, bool) const {
    // Looked up first, so that an unknown speaker throws before anything is built.
    basic_command sweep = sweep_command(spkr);
    auto g = std::make_unique<basic_command_generator>();
    if (is_oldest(model_type) && speaker_table_lookup(speaker_bit_table(), spkr) != 0) {
        append_oldest_sweep_preparation(*g);
    }
    g->emplace(std::move(sweep));
    return g;
}

target_profile::generator vhk_gn2_base::exclusive_control_commands(bool enter, bool, measurement_context const*) const {
    auto g = std::make_unique<ref_command_generator>();
    if (!enter) {
        g->commands.push_back(exit_qor_mode_command());
        return g;
    }
    // The oldest models enter the correction mode muted.
    g->commands.push_back(power_on_command());
    if (is_oldest(model_type)) {
        g->commands.push_back(mute_command());
    }
    g->commands.push_back(enter_qor_mode_command());
    if (is_oldest(model_type)) {
        g->commands.push_back(unmute_command());
    }
    return g;
}

}  // namespace qor
