#pragma once
// What the firmware-only family's files share: taking and releasing the device, around an update
// and as its exclusive control.

#include "device/basic_command.h"

namespace qor::fw_only_detail {

basic_command acquire_control();
basic_command release_control();

}  // namespace qor::fw_only_detail
