#pragma once
// The firmware manager of a device that updates itself from the network under the
// application's control. Profiles hand it out; the receiver family that has such devices
// implements it and declares its operations here when it lands.

namespace qor {

class self_update_firmware_manager {
public:
    virtual ~self_update_firmware_manager() = default;
};

}  // namespace qor
