/*
 * Supplies the command generators and the level offset for quick measurements on the earlier
 * receivers. A measurement runs set_up, then start_sweep for a speaker, then tear_down. The offset
 * depends on mcu_version and chirp_level_offset, so those must be filled before
 * get_chirp_level_offset is called.
 */
#include "profiles/earlier_receivers/vhk_gn2_quick_measurement_context.h"

#include "device/basic_command_generator.h"
#include "profiles/earlier_receivers/vhk_gn2_commands.h"
#include "profiles/earlier_receivers/vhk_gn2_context.h"

namespace qor::gn2_priv {

quick_measurement_context_implementation::quick_measurement_context_implementation(
    gn2_model_type type, std::vector<speaker_profile const*> profiles, std::vector<speaker const*> speakers)
    : model_type(type), profile_list(std::move(profiles)), speaker_list(std::move(speakers)) {}

double quick_measurement_context_implementation::get_chirp_level_offset() const {
    return vhk_measurement_context::effective_chirp_level_offset(model_type, mcu_version, chirp_level_offset);
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::start_sweep(speaker const* spkr) const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace(sweep_command(spkr));
    return g;
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::set_up(bool,
                                                                                   speaker_profile const*) const {
    auto g = std::make_unique<basic_command_generator>();
    // Other models get an empty generator, not a null pointer, so the caller can run the result
    // without asking for the model.
    if (gn2_types::is_oldest(model_type)) {
        append_oldest_sweep_preparation(*g);
    }
    return g;
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::tear_down(bool,
                                                                                      speaker_profile const*) const {
    // Both arguments are ignored: whatever the set-up was asked for, ending it is the same stop
    // command.
    return stop_sweep();
}

}  // namespace qor::gn2_priv
