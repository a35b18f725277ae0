/*
 * Turns a passcode into the commands that passcode_manager hands out, dropping the old ones first
 * so a refused passcode leaves nothing to pop.
 */
#include "procedures/passcode_manager.h"

#include "device/command_value_text.h"

namespace qor {

bool passcode_manager::set_passcode(const std::string& passcode) {
    commands.reset();
    if (passcode.empty() || has_unsafe_command_chars(passcode)) {
        return false;
    }
    try {
        // The property takes "1" followed by the passcode, so 4321 is set as 14321.
        commands = property->set_value(property_value(std::string("1") + passcode));
    } catch (const command_value_refused&) {
        commands.reset();
    }
    return commands != nullptr;
}

}  // namespace qor
