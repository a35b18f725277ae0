// The current receiver family's measurement and control sequences.

#include "profiles/current_receivers/vhk_gn4_commands.h"

#include <fmt/format.h>

#include "device/basic_command_generator.h"
#include "device/name_commands.h"
#include "profiles/current_receivers/vhk_gn4.h"
#include "profiles/current_receivers/vhk_gn4_auto_level_manager.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "profiles/current_receivers/vhk_gn4_tables.h"

namespace qor {

namespace gn4_priv {

namespace {

using mode = basic_command::validate_mode;
using shared_list = std::vector<std::shared_ptr<command>>;

// The models that check their host firmware before measuring.
bool checks_host_firmware(gn4_model_type type) {
    // The two types left out skip the check both before a full and before a quick measurement.
    return type != gn4_model_type::receiver_compact && type != gn4_model_type::two_channel;
}

std::shared_ptr<command> shared_setter(std::string description, std::string code, std::string_view value) {
    return std::make_shared<basic_command>(mode::getter_only, std::move(description), std::move(code), value);
}

// The pause is tied to an "IDS" query, so it follows an exchange with the device.
std::shared_ptr<command> wait_after_ids(std::string description, std::chrono::milliseconds wait) {
    return std::make_shared<sleep_command>(mode::getter_only, std::move(description), "IDS", wait);
}

// Powers the device up unless it reports itself on, lets it settle and takes it under
// control. The power check skips the power-on and its wait when the device answers "1".
void append_power_up_and_control(ref_command_generator& g) {
    // The count 2 covers the power-on and the 15 s wait pushed right after it; adding or removing
    // an entry there means changing the count. The 5 s settling wait and the control command run
    // either way, so the pauses come to 20 s from standby and 5 s when already on. The command
    // keeps the address of the generator, which must stay where it is while the commands run.
    g.commands.push_back(std::make_shared<conditional_skip_x_command>("checking power state", "Z1POW", "1", &g, 2));
    g.commands.push_back(power_on_command());
    g.commands.push_back(wait_after_ids("Wait for target to power on", power_on_wait));
    g.commands.push_back(wait_after_ids("Wait for target to stabilize", stabilize_wait));
    g.commands.push_back(enter_qor_mode_command());
}

}  // namespace

// Built on the first call and then shared: every sequence that uses it holds the same command
// object, so a change to that object would show in all of them.
std::shared_ptr<command> const& power_on_command() {
    static const std::shared_ptr<command> c = shared_setter("power on", "Z1POW", "1");
    return c;
}

std::shared_ptr<command> const& enter_qor_mode_command() {
    static const std::shared_ptr<command> c = shared_setter("enter QOR mode", "CTRL0", "1");
    return c;
}

std::shared_ptr<command> const& exit_qor_mode_command() {
    static const std::shared_ptr<command> c = shared_setter("exit QOR mode", "CTRL0", "0");
    return c;
}

// The mask is zero-padded to eight digits: a bit of 0x10 gives "00000010", and the "None" speaker
// gives "00000000".
basic_command sweep_command(speaker const* spkr) {
    const std::uint32_t bits = speaker_table_lookup(speaker_bit_table(), spkr);
    return basic_command(mode::getter_only, "Start/Stop log chirp", "Z1QORCRP", fmt::format("{:08X}", bits));
}

}  // namespace gn4_priv

using namespace gn4_priv;

// Checks the host firmware first, on the models that need it, and then asks the context's queries.
// It neither powers the device up nor takes control; exclusive_control_commands does that.
std::pair<target_profile::generator, std::unique_ptr<measurement_context>> vhk_gn4_base::pre_measurement_commands()
    const {
    auto context = std::make_unique<vhk_gn4_measurement_context>(model_type);
    auto g = std::make_unique<ref_command_generator>();
    if (checks_host_firmware(model_type)) {
        g->commands.push_back(host_version_check<measurement_host_build>());
    }
    for (auto& query : context->build_queries()) {
        g->commands.push_back(std::move(query));
    }
    // The context is handed over together with the generator that carries its queries.
    return {std::move(g), std::move(context)};
}

// Unlike the full measurement, this sequence also powers the device up and takes control, after
// its queries. Its firmware minimum is lower too: 56 against 67.
std::pair<target_profile::generator, std::unique_ptr<quick_measurement_context>>
vhk_gn4_base::pre_quick_measurement_commands() const {
    auto context = std::make_unique<vhk_gn4_quick_measurement_context>(model_type);
    auto g = std::make_unique<ref_command_generator>(context->build_queries());
    if (checks_host_firmware(model_type)) {
        g->commands.push_back(host_version_check<quick_measurement_host_build>());
    }
    // Comes last because the skip command is bound to this generator and counts the entries behind
    // it. Moving the unique_ptr on return leaves the generator at the same address.
    append_power_up_and_control(*g);
    return {std::move(g), std::move(context)};
}

target_profile::generator vhk_gn4_base::chirp_commands(measurement_context const&, speaker const* spkr,
                                                       bool distance_check) const {
    // Built before the generator, so a speaker without a sweep bit throws before anything else is
    // set up.
    basic_command sweep = sweep_command(spkr);
    const bool starts = speaker_table_lookup(speaker_bit_table(), spkr) != 0;
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<basic_command>(std::move(sweep)));
    // Only a starting sweep outside a distance check is followed by the 1.7 s pause. A stop has a
    // mask of 0 and nothing to wait for.
    if (!distance_check && starts) {
        g->append_command(std::make_unique<sleep_command>(mode::getter_only, "Wait for sweep start", "IDS",
                                                          sweep_start_wait));
    }
    return g;
}

// Entering may have to wake the device first, whereas leaving is the single release command and
// keeps the device powered.
target_profile::generator vhk_gn4_base::exclusive_control_commands(bool enter, bool, measurement_context const*) const {
    auto g = std::make_unique<ref_command_generator>();
    if (enter) {
        append_power_up_and_control(*g);
    } else {
        g->commands.push_back(exit_qor_mode_command());
    }
    return g;
}

std::unique_ptr<auto_level_manager> vhk_gn4_base::get_auto_level_manager(measurement_context const&) const {
    return std::make_unique<vhk_gn4_auto_level_manager>(model_type);
}

}  // namespace qor
