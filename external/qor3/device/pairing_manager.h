#pragma once
// The pairing side of wireless speakers (which speaker of the pair, its name, unpairing, the
// identification tone). Profiles of pairable models own one; the speaker-pair family
// implements it and declares its operations here when it lands.

namespace qor {

class pairing_manager {
public:
    virtual ~pairing_manager() = default;
};

}  // namespace qor
