// Upload and erase of the HID subwoofers: the stored correction is erased, then each biquad of
// the one channel goes in its own report, the channel gain folded into the last.

#include <stdexcept>
#include <vector>

#include "device/basic_command_generator.h"
#include "device/upload_arguments.h"
#include "profiles/common/hand_set_gain.h"
#include "profiles/hid_subwoofers/sc_hg_subs.h"
#include "profiles/hid_subwoofers/sc_hg_subs_reports.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;

// The entry of `key` by a walk through the keys; "bad eq" when there is none.
template <class Dictionary, class Key>
auto const& entry_of(Dictionary const& d, Key const& key) {
    for (auto const& [k, v] : d) {
        if (k == key) return v;
    }
    throw std::invalid_argument("bad eq");
}

}  // namespace

target_profile::generator sc_hg_subs::upload_commands(std::string, measurement_context const*,
                                                      upload_arguments const& results) const {
    // The subwoofer has no level trim: a hand-set level goes into the channel gain.
    const auto equalizations = with_hand_set_gain(capabilities(), results);
    auto const& channel = entry_of(entry_of(entry_of(equalizations, &basic_speaker_profile::profile1),
                                            basic_speaker::subwoofer()),
                                   &basic_sampling_frequency::f48000);
    if (channel.biquads.empty()) {
        throw std::runtime_error("Critical internal error, EQ capability mismatch");
    }
    std::vector<biquad> sections = channel.biquads;
    biquad& last = sections.back();
    last.b0 *= channel.gain;
    last.b1 *= channel.gain;
    last.b2 *= channel.gain;

    auto g = std::make_unique<basic_command_generator>();
    g->emplace(sc_hg_subs_detail::erase_command());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        g->emplace_command(mode::both, "uploading biquad", sc_hg_subs_detail::biquad_report(i, sections[i]), "",
                           set_only);
    }
    return g;
}

target_profile::generator sc_hg_subs::erase_commands() const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace(sc_hg_subs_detail::erase_command());
    return g;
}

}  // namespace qor
