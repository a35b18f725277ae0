// The kind of device each registered model is drawn as: told from the family that holds it, and
// from the model's type where a family holds more than one kind.

#include "profiles/registry/device_kind.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

#include "device/target_profile_manager.h"
#include "profiles/registry/all_families.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "simulator/receiver_demo_models.h"
#include "support/profiles/stand_in_profile.h"

namespace qor::profiles {

// By name in the failure messages.
void PrintTo(device_kind kind, std::ostream* out) { *out << device_kind_name(kind); }

namespace {

// Runs during static initialisation, so the families are installed before main starts any test.
// The tests assert on this constant to state that they depend on it.
const bool installed = [] {
    install_all_families();
    return true;
}();

// Searches the models of all editions. An unknown code throws with the code in its message, which
// fails the calling test at once instead of letting it dereference null.
target_profile const& model(std::string_view code) {
    target_profile const* profile = target_profile_manager::LookupAnyByModel(code);
    if (profile == nullptr) {
        throw std::runtime_error("no model " + std::string(code));
    }
    return *profile;
}

TEST(device_kind, each_family_and_model_type_gives_its_kind) {
    ASSERT_TRUE(installed);
    using device_shim::CURRENT_PROCESSOR_DEMO_INDEX;
    using device_shim::CURRENT_RECEIVER_MODEL_CODES;
    using device_shim::EARLIER_RECEIVER_DEMO_TYPE;
    using device_shim::EARLIER_RECEIVER_MODEL_CODES;
    // Each row owns its code as a string, since some codes are literals and others are copied from
    // tables or profile names.
    struct row {
        std::string code;
        device_kind kind;
    };
    // The demo codes are read from the simulator's tables, so these rows follow a change of demo
    // model. An index outside a table throws.
    const std::string demo_earlier_receiver(EARLIER_RECEIVER_MODEL_CODES.at(EARLIER_RECEIVER_DEMO_TYPE));
    const std::string demo_processor(CURRENT_RECEIVER_MODEL_CODES.at(CURRENT_PROCESSOR_DEMO_INDEX));
    // The list type is spelled out because the nested braces alone give the compiler no element
    // type to deduce.
    for (const row& r : std::initializer_list<row>{
             {demo_earlier_receiver, device_kind::receiver},
             {"VRX-1100", device_kind::receiver},
             {"VPX-2500", device_kind::receiver},
             {demo_processor, device_kind::receiver},
             {"VRX-3200", device_kind::receiver},
             {"VRX-7200", device_kind::receiver},
             {"SLX-3200", device_kind::receiver},
             {"HSB-300", device_kind::sound_bar},
             {"SSB-500", device_kind::sound_bar},
             // The current receiver family's two-channel models.
             {"HMA-2200", device_kind::stereo_amplifier},
             {"SLA-2200", device_kind::stereo_amplifier},
             {std::string(stereo_amp_and_preamp::stereo_integrated_amp().name()), device_kind::stereo_amplifier},
             {std::string(stereo_amp_and_preamp::stereo_preamp().name()), device_kind::stereo_amplifier},
             {"VMZ4", device_kind::multizone_amplifier},
             {"SMZ8", device_kind::multizone_amplifier},
             {"HM12", device_kind::subwoofer},
             {"SN18", device_kind::subwoofer},
             {"HS111", device_kind::subwoofer},
             {"SHG010", device_kind::subwoofer},
             {"SW1", device_kind::wireless_speaker},
             {"Holmund Wave Mini", device_kind::wireless_speaker},
             {"SE1", device_kind::electrostatic_speaker},
             {"SE4x2", device_kind::electrostatic_speaker},
             {"T55K", device_kind::speaker_pair},
             {"SFW1", device_kind::update_module},
         }) {
        SCOPED_TRACE(r.code);
        // The result is an optional: a model without a kind compares unequal to every kind and
        // fails here.
        EXPECT_EQ(device_kind_of(model(r.code)), r.kind);
    }
}

TEST(device_kind, every_registered_model_has_one_and_every_kind_is_used) {
    ASSERT_TRUE(installed);
    std::set<device_kind> used;
    // The pictures go by friendly name, so models sharing one must be of one kind.
    std::map<std::string, device_kind> by_friendly_name;
    // Goes through every registered model, not a sample, so a new model that gets no kind is
    // caught here.
    for (target_profile const* profile : target_profile_manager::all_models()->get_all_supported_target_devices()) {
        SCOPED_TRACE(std::string(profile->name()));
        const auto kind = device_kind_of(*profile);
        // Must stop the test, because the next lines dereference the optional.
        ASSERT_TRUE(kind.has_value());
        used.insert(*kind);
        // For a friendly name already in the map, emplace leaves the first kind in place and
        // returns that entry. If one model stored receiver and a later one with the same name is a
        // stereo_amplifier, the comparison below fails; for a new name it holds trivially.
        const auto [at, added] = by_friendly_name.emplace(std::string(profile->friendly_name()), *kind);
        EXPECT_EQ(at->second, *kind) << profile->friendly_name();
        static_cast<void>(added);
    }
    // Equality works both ways: it fails when a listed kind has no model and when a model has a
    // kind missing from all_device_kinds.
    EXPECT_EQ(used, std::set<device_kind>(all_device_kinds.begin(), all_device_kinds.end()));
}

TEST(device_kind, a_model_no_family_holds_has_none_and_a_group_keeps_its_order) {
    ASSERT_TRUE(installed);
    // This profile belongs to no installed family, so the answer must be an empty optional and not
    // a default kind.
    const test::stand_in_profile stranger(Brand::VERRIN, "XX1", "Stranger");
    EXPECT_FALSE(device_kind_of(stranger).has_value());

    // Filled by hand and passed directly, so the result does not depend on the installed families.
    // Members left unset must add no entries, which the size of 2 checks.
    profile_families families;
    const test::stand_in_profile sub(Brand::HOLMUND, "S1", "Sub");
    const test::stand_in_profile bar(Brand::HOLMUND, "B1", "Bar");
    // The subwoofer is assigned first, yet the sound bar is expected first below: the order comes
    // from device_kinds, not from the order of assignment.
    families.subwoofers = {&sub};
    families.earlier_soundbars = {&bar};
    const auto kinds = device_kinds(families);
    ASSERT_EQ(kinds.size(), 2u);
    // Without the cast the pair would hold a pointer to stand_in_profile, a different type from
    // the target_profile pointer expected in the result.
    EXPECT_EQ(kinds[0], std::make_pair(static_cast<target_profile const*>(&bar), device_kind::sound_bar));
    EXPECT_EQ(kinds[1], std::make_pair(static_cast<target_profile const*>(&sub), device_kind::subwoofer));
}

TEST(device_kind, names) {
    // A set drops duplicates, so equal sizes prove that no two kinds share a name.
    std::set<std::string_view> names;
    for (const device_kind kind : all_device_kinds) {
        names.insert(device_kind_name(kind));
    }
    EXPECT_EQ(names.size(), all_device_kinds.size());
    // Fixes one exact spelling, since distinct names alone would still allow any wording.
    EXPECT_EQ(device_kind_name(device_kind::sound_bar), "sound_bar");
}

}  // namespace
}  // namespace qor::profiles
