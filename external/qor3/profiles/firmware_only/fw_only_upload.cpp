// The firmware-only family keeps no correction: nothing to upload or erase.

#include "profiles/firmware_only/fw_only.h"

namespace qor {

target_profile::generator fw_only::upload_commands(std::string, measurement_context const*,
                                                   upload_arguments const&) const {
    return nullptr;
}

target_profile::generator fw_only::erase_commands() const { return nullptr; }

}  // namespace qor
