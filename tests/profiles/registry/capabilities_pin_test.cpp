// Every model's capabilities, written out field by field and reduced to one check value per family
// group: a family that rewrites how it fills its capabilities (as when a restated default goes)
// must land on the same values, and a change of any field of any model shows here.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/target_capabilities.h"
#include "device/target_profile.h"
#include "foundation/crc32.h"
#include "profiles/registry/all_families.h"

namespace qor {
namespace {

// Writes the fields in a fixed order under labels. Doubles use 17 significant digits, enough to
// tell any two different values apart, and referenced objects are written by name, never by
// address, so the text is the same on each run. Any change to this format changes every recorded
// value.
std::string text_of(target_capabilities const& c) {
    std::string t = fmt::format("chirp {} {} {:.17g} {:.17g} {:.17g}\n", c.chirp.length, c.chirp.sample_rate,
                                c.chirp.f_start, c.chirp.f_stop, c.chirp.target_level);
    t += fmt::format("levels {} {:.17g} {:.17g} {:.17g} {:.17g}\n", c.level_mode, c.trim_limit_db, c.level_reserve_db,
                     c.reference_level_db, c.level_steps_per_db);
    t += "reference";
    for (auto const* s : c.reference_speakers) t += fmt::format(" {}", s->name());
    t += fmt::format("\neq {:.17g} {:.17g} {} {} {} {} {} {}\n", c.min_eq_frequency, c.max_eq_frequency,
                     c.biquads_per_channel, c.supports_correction, c.supports_phase_filter, c.shows_phase_filter,
                     c.measure_delays, c.max_profile_name_length);
    auto const& d = c.distance_table;
    // The distance table is stored as parallel columns. The ids set the number of rows, so each
    // other column needs an entry at every index of ids.
    for (std::size_t i = 0; i < d.ids.size(); ++i) {
        t += fmt::format("distance {} {:.17g} {:.17g} {:.17g} {:.17g} {} {:.17g}\n", d.ids[i], d.minimum[i],
                         d.maximum[i], d.step[i], d.units_per_ms[i], d.formats[i], d.divisor[i]);
    }
    t += "rates";
    // Both name and frequency are written, so a rate that keeps its name but changes its hertz
    // still shows.
    for (auto const* f : c.sampling_frequencies) t += fmt::format(" {}={:.17g}", f->name(), f->hz());
    t += "\nprofiles";
    for (auto const* p : c.profiles) t += fmt::format(" {}", p->name());
    t += "\nspeakers";
    for (auto const* s : c.speakers) t += fmt::format(" {}", s->name());
    t += "\ncombinations";
    for (auto const* g : c.combinations) t += fmt::format(" {}", g->name());
    return t + "\n";
}

// Models are written in group order under their names, so renaming or reordering them changes the
// check value as well.
std::string text_of(std::vector<target_profile const*> const& models) {
    std::string all;
    for (auto const* m : models) all += fmt::format("model {}\n", m->name()) + text_of(m->capabilities());
    return all;
}

// The length comes from the string's size, so no terminating zero enters the checksum.
std::uint32_t check_value_of(std::string const& text) {
    return crc32_uint8(reinterpret_cast<unsigned char const*>(text.data()), text.size());
}

TEST(capabilities_pin, every_family_group_keeps_its_models_capabilities) {
    const auto f = profiles::make_profile_families();
    // The stereo models are two single pointers, so they are put into a group here, integrated
    // amplifier first; swapping them would change the value.
    const std::vector<std::pair<std::string_view, std::vector<target_profile const*>>> groups = {
        {"wireless", f.wireless},
        {"stereo", {f.stereo_integrated_amplifier, f.stereo_preamplifier}},
        {"earlier_receivers", f.earlier_receivers},
        {"earlier_soundbars", f.earlier_soundbars},
        {"current_receivers_main", f.current_receivers_main},
        {"current_receivers_other", f.current_receivers_other},
        {"multizone_amplifiers", f.multizone_amplifiers},
        {"firmware_only", f.firmware_only},
        {"electrostatic", f.electrostatic},
        {"legacy_usb_subwoofers", f.legacy_usb_subwoofers},
        {"hid_subwoofers", f.hid_subwoofers},
        {"speaker_pair", f.speaker_pair},
        {"subwoofers", f.subwoofers},
    };
    // Recorded from the families as they stood; a deliberate change of a model's capabilities
    // records its group's new value here.
    const std::map<std::string_view, std::uint32_t> expected = {
        {"wireless", 0x230C0CF6u},
        {"stereo", 0x77537111u},
        {"earlier_receivers", 0xFB322CC8u},
        {"earlier_soundbars", 0x726663DDu},
        {"current_receivers_main", 0xE7AD97B4u},
        {"current_receivers_other", 0x336B6E90u},
        {"multizone_amplifiers", 0xE6079579u},
        {"firmware_only", 0x022F2FF2u},
        {"electrostatic", 0x6E80253Eu},
        {"legacy_usb_subwoofers", 0xD8E51507u},
        {"hid_subwoofers", 0x620B5CDFu},
        {"speaker_pair", 0x060168E7u},
        {"subwoofers", 0xE8F58905u},
    };
    // Adding a group to only one of the two tables fails here. Equal counts with different names
    // get past this check, but then at() throws below.
    ASSERT_EQ(groups.size(), expected.size());
    for (auto const& [name, models] : groups) {
        // An empty group would otherwise be reduced to the check value of an empty text.
        ASSERT_FALSE(models.empty()) << name;
        // text_of dereferences each model, so a null pointer has to stop the test first.
        for (auto const* m : models) ASSERT_NE(m, nullptr) << name;
        const std::string text = text_of(models);
        // On a mismatch the whole text is printed, to be compared with the text of an earlier
        // state to find the changed field. The test prints the numbers in decimal, while the table
        // holds them in hexadecimal.
        EXPECT_EQ(check_value_of(text), expected.at(name)) << name << ":\n" << text;
    }
}

}  // namespace
}  // namespace qor
