/*
 * Converts the application's sweep level into "Z1QORCLO" commands and reads the device's level
 * back. set_chirp_level limits the caller's level and passes it to chirp_level_commands, which
 * does the scale change. chirp_level_check only builds a query; the caller's level changes later,
 * when its parser handles an answer.
 */
#include "profiles/current_receivers/vhk_gn4_auto_level_manager.h"

#include <fmt/format.h>

#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"

namespace qor::gn4_priv {

namespace {
using mode = basic_command::validate_mode;

// The models whose level scale sits below the application's, and which take no level lower
// than the lowest.
bool offset_scale(gn4_model_type type) {
    return type != gn4_model_type::receiver_compact && type != gn4_model_type::two_channel;
}
}  // namespace

std::unique_ptr<command_generator> vhk_gn4_auto_level_manager::chirp_level_commands(double const& level) const {
    const double sent = offset_scale(type) ? level - device_scale_offset : level;
    auto g = std::make_unique<basic_command_generator>();
    // One decimal goes out: -20 is sent as "-51.5" on an offset model and as "-20.0" on the other
    // two.
    g->emplace_command(mode::both, "Setting chirp level", "Z1QORCLO", fmt::format("{:.1f}", sent));
    return g;
}

std::unique_ptr<command_generator> vhk_gn4_auto_level_manager::set_chirp_level(double& level) const {
    if (offset_scale(type) && level < lowest_level) {
        // Written through the reference, so the caller keeps the limited level: -25 becomes -18.5.
        level = lowest_level;
    }
    return chirp_level_commands(level);
}

std::unique_ptr<command_generator> vhk_gn4_auto_level_manager::chirp_level_check(double& level) const {
    // The parser holds a reference to the caller's level, which must therefore outlive the
    // returned generator.
    auto parser = [&level](std::string_view text) {
        double reading = 0.0;
        if (!reply_parsing::parse_double_whole(text, reading)) {
            return false;
        }
        level = reading > -10.0 ? -6.0 : reading - device_scale_offset;
        return true;
    };
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<command_parser>(std::move(parser), mode::both, "chirp level check", "Z1QORCLO"));
    return g;
}

}  // namespace qor::gn4_priv
