// The settings the current receivers' upload sends after the program region: subwoofer phase,
// calibration level, distances and their unit, the subwoofers' summed level, a disabled
// profile's own codes with the first profile's values, and the build failures.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "gn4_upload_correction.h"

namespace {

using namespace qor;
using qor::gn4_priv::vhk_gn4_measurement_context;
using qor::test::fixed_correction;
using qor::test::gn4_model;
using t = gn4_model_type;
using texts = std::vector<std::string>;
using g = basic_speaker_combination;
using s = basic_speaker;
using p = basic_speaker_profile;

// Each table row starts from the same fixed correction, alters one aspect of it, has the model
// build its upload commands, and checks the setters drawn from them. A wanted setter must match a
// whole text, while an unwanted one is ruled out by its beginning. The second test uses the same
// alter-and-build pattern, but expects the build itself to throw.
struct row {
    std::string name;
    t type;
    std::function<void(upload_arguments&)> change;
    texts present;
    // No setter begins with one of these.
    texts absent;
};

// A missing key is a fatal failure, since the table would otherwise test an unchanged correction.
// The assertion returns from this helper alone, so the calling test carries on.
template <class D, class K>
void drop(D& dictionary, K key) {
    const auto it = dictionary.find(key);
    ASSERT_NE(it, dictionary.end());
    dictionary.erase(it, std::next(it));
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool begins(std::string const& text, std::string const& prefix) { return text.rfind(prefix, 0) == 0; }

void phase(upload_arguments& a, double hz, double degrees) {
    a.phase_filters[&p::profile1][g::subwoofer1()] = basic_phase_filter{hz, degrees};
}

TEST(vhk_gn4_upload_settings, the_values_sent_for_phase_levels_distances_and_subwoofers) {
    const std::vector<row> table{
        {"phase above 180 turns the polarity; 30 Hz is raised to 40", t::processor,
         [](upload_arguments& a) { phase(a, 30, 270); }, {"BMSP11040", "BMSP11190", "BMSP1121"}, {}},
        {"150 Hz is lowered to 120", t::processor, [](upload_arguments& a) { phase(a, 150, 90.5); },
         {"BMSP110120", "BMSP11190.5", "BMSP1120"}, {}},
        {"a reference above the target lowers the calibration level", t::processor,
         [](upload_arguments& a) { a.levels[&p::profile1].reference_level = {77.3, 0.0}; }, {"LCSP10-2.5"}, {}},
        {"a reference below the target sends 0", t::processor,
         [](upload_arguments& a) { a.levels[&p::profile1].reference_level = {73.0, 1.0}; }, {"LCSP100.0"}, {}},
        {"a reference on the target sends nothing", t::processor, [](upload_arguments&) {}, {}, {"LCSP10"}},
        {"metric distance in device steps", t::processor,
         [](upload_arguments& a) {
             // The unit value appears unchanged at the end of GCDU, and the distance as a whole
             // number of steps. Without any distance neither setter may appear, as a later row
             // checks.
             a.distance_units = 1;
             a.distances[&p::profile1][s::left()] = 343.0;
         },
         {"GCDU1", "LPSP1569"}, {}},
        {"imperial distance in device steps", t::processor,
         [](upload_arguments& a) {
             a.distance_units = 0;
             a.distances[&p::profile1][s::left()] = 135.0;
         },
         {"GCDU0", "LPSP1568"}, {}},
        {"no distance: no unit", t::processor, [](upload_arguments&) {}, {}, {"GCDU", "LPSP"}},
        {"two subwoofers share the summed gain", t::processor,
         [](upload_arguments& a) {
             // This entry joins the first subwoofer's, so the count becomes two and both levels
             // drop by the same 4.0.
             a.customizations[&p::profile1].subwoofer_combination_infos[g::subwoofer2()] = subwoofer_info_t{80};
         },
         {"SSSP112", "LCSP11-4.0", "LCSP12-4.0"}, {}},
        {"room gain and trim add to a subwoofer's level", t::processor,
         [](upload_arguments& a) {
             // The two parts add up to 2.0 + 1.26 = 3.26, which is expected on the wire as 3.5,
             // the nearest half.
             a.customizations[&p::profile1].room_curve.room_gain_level = 2.0;
             a.levels[&p::profile1].speaker_level[s::subwoofer1()] = {80.0, 1.26};
         },
         {"LCSP113.5"}, {}},
        {"a disabled profile has its own codes and name and the first profile's values", t::processor,
         [](upload_arguments& a) {
             // The two profiles get different crossover values so that the number shows its
             // source: profile 2 must send the 90 of profile 1 under its own code, and its own 60
             // must not appear.
             a.profile_enables[&p::profile2] = false;
             a.customizations[&p::profile1].speaker_combination_infos[g::fronts()].fx = 90;
             a.customizations[&p::profile2].speaker_combination_infos[g::fronts()].fx = 60;
         },
         {"SSSP20Room 2", "BMSP2590", "BMSP1590"}, {"BMSP2560"}},
        {"the two-channel model has no names, enables or subwoofer count", t::two_channel,
         [](upload_arguments&) {}, {}, {"SSSP"}},
    };
    for (const row& r : table) {
        SCOPED_TRACE(r.name);
        auto const& model = gn4_model(r.type);
        const vhk_gn4_measurement_context context(r.type);
        // Built anew for each row, so one row's change cannot leak into the next.
        auto a = fixed_correction(model, context);
        r.change(a);
        auto gen = model.upload_commands("Den", &context, a);
        const auto setters = test::upload_setters(*gen);
        for (auto const& want : r.present) {
            EXPECT_NE(std::find(setters.begin(), setters.end(), want), setters.end()) << want;
        }
        // A prefix rules out every value of a setting: "GCDU" forbids both units, "LCSP10" any
        // calibration level of the first profile.
        for (auto const& prefix : r.absent) {
            EXPECT_TRUE(std::none_of(setters.begin(), setters.end(), [&](auto const& x) { return begins(x, prefix); }))
                << prefix;
        }
    }
}

TEST(vhk_gn4_upload_settings, a_correction_the_device_cannot_take_fails_the_build) {
    // An empty message means that only the exception type is checked.
    struct failure {
        std::string name;
        std::function<void(upload_arguments&)> change;
        std::string what;
    };
    const std::vector<failure> table{
        {"five subwoofer entries",
         [](upload_arguments& a) {
             // Four keys are added to the first subwoofer's entry, which makes five.
             auto& subs = a.customizations[&p::profile1].subwoofer_combination_infos;
             for (auto const* sub : {g::subwoofer2(), g::subwoofer3(), g::subwoofer4(), g::subwoofers()}) {
                 subs[sub] = subwoofer_info_t{80};
             }
         },
         ""},
        {"a profile without a customisation", [](upload_arguments& a) { drop(a.customizations, &p::profile3); },
         "container does not have an element with the specified key"},
        {"a profile without a name", [](upload_arguments& a) { drop(a.profile_names, &p::profile2); },
         "container does not have an element with the specified key"},
        {"a profile without levels", [](upload_arguments& a) { drop(a.levels, &p::profile4); },
         "container does not have an element with the specified key"},
    };
    auto const& model = gn4_model(t::processor);
    const vhk_gn4_measurement_context context(t::processor);
    for (auto const& f : table) {
        SCOPED_TRACE(f.name);
        auto a = fixed_correction(model, context);
        f.change(a);
        try {
            // The result is dropped on purpose: the exception must come from this call, not later
            // when commands are drawn from a generator. An exception of another type is not caught
            // here and fails the test.
            model.upload_commands("Den", &context, a);
            ADD_FAILURE() << "built";
        } catch (std::out_of_range const& e) {
            if (!f.what.empty()) {
                EXPECT_STREQ(e.what(), f.what.c_str());
            }
        }
    }
}

}  // namespace
