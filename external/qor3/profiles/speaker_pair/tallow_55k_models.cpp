// The speaker pair's one model, built with its firmware and pairing managers.

#include <memory>
#include <string>
#include <vector>

#include "profiles/speaker_pair/tallow_55k.h"
#include "profiles/speaker_pair/tallow_55k_detail.h"
#include "profiles/speaker_pair/tallow_55k_pairing_manager.h"
#include "profiles/speaker_pair/tallow_55k_synced_firmware_manager.h"

namespace qor {

tallow_55k const& tallow_55k::T55K() {
    // Built on first use, after the speaker model it refers to; kept until the process ends.
    using namespace tallow_55k_detail;
    static const tallow_55k model(std::make_unique<t55k_synced_firmware_manager>(model_name, firmware_product),
                                  std::make_unique<t55k_pairing_manager>(std::vector<std::string>{"Left", "Right"}));
    return model;
}

std::vector<target_profile const*> const& tallow_55k::models() {
    static const std::vector<target_profile const*> list{&T55K()};
    return list;
}

}  // namespace qor
