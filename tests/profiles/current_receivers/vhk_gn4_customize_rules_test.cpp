// The rules between the current family's editing rows: the later heights narrowing to what the
// earlier ones leave, the group enables following the placements and one another, the distance
// following the unit, and the measured speakers republished after each edit.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "support/recorded_rows.h"

namespace {

using namespace qor;
using namespace qor::gn4_priv;
using qor::test::recorded_row;
using qor::test::recorded_rows;
using t = gn4_model_type;
using p = basic_speaker_profile;
using h1 = Sound3DHeight1Selection;
using h2 = Sound3DHeight2Selection;
using h3 = Sound3DHeight3Selection;
using values = vhk_gn4_measurement_context_all_values;

// Scenarios number the profiles from 1, as 0 means the rows outside them, so profile i is found
// here at i - 1.
const std::vector<speaker_profile const*> four_profiles = {&p::profile1, &p::profile2, &p::profile3, &p::profile4};
// One letter for each of the four profiles, used as the prefix of its log entries. The constructor
// below indexes this array without a check, so a context may not have more than four profiles.
const char* const letters[] = {"A", "B", "C", "D"};

// The fields the rows edit, as one text, so that a difference shows where it is.
std::string fields_text(values const& v) {
    // Fields that no row edits are left out, so a change to one of them would not show in this
    // comparison.
    std::ostringstream out;
    out << "units " << int(v.units) << ", 1h " << int(v.sound3d_height_selection_1h) << ", pesk "
        << int(v.sound3d_height_selection_1h_pesk) << ", heights " << int(v.sound3d_height1_selection) << " "
        << int(v.sound3d_height2_selection) << " " << int(v.sound3d_height3_selection) << ", amps "
        << int(v.front_amp_selection_quell) << int(v.surround_amp_selection_quell) << int(v.back_amp_selection_quell)
        << int(v.height1_amp_selection_quell) << int(v.height2_amp_selection_quell);
    // The flags are printed as 0 or 1 after a letter, so "H100" means that only the first heights
    // group is on.
    for (auto const& [profile, e] : v.profiles) {
        out << " | " << profile->name() << (e.enabled ? " on" : " off") << " W" << e.wides << " C" << e.centers << " S"
            << e.surrounds << " B" << e.backs << " H" << e.heights_1 << e.heights_2 << e.heights_3 << " sub"
            << e.subwoofers_count << " d" << e.front_left_distance << " n" << e.num_pos << " " << e.name;
    }
    return out.str();
}

// The results of one customize() with every row recorded into one log, profile rows prefixed
// by their profile's letter, and the measured-speaker lists watched.
struct edited {
    // The members are initialized in the order of their declaration: customize() has to run before
    // the recorder can visit its rows, and the recorder owns the log that the profile recorders
    // then share.
    explicit edited(vhk_gn4_measurement_context& c) : context(c), results(c.customize()), wide(results.rows) {
        std::size_t i = 0;
        for (auto const& [profile, rows] : results.profile_rows) {
            // Handing over the shared log puts the notifications of all rows into one sequence,
            // which is what makes their order across profiles testable.
            profiles.push_back(std::make_unique<recorded_rows>(rows, wide.shared_log(), std::string(letters[i]) + " "));
            ++i;
        }
        // The list over all profiles goes in first, so speakers[0] is that one and speakers[1] to
        // speakers[4] belong to the profiles. The distance test relies on these positions.
        speakers.push_back(wide.watch(*results.measured_speakers, "all speakers"));
        i = 0;
        for (auto const& [profile, list] : results.profile_measured_speakers) {
            speakers.push_back(wide.watch(*list, std::string(letters[i++]) + " speakers"));
        }
        // Starts the log empty, so that it holds only what the edits set off.
        wide.clear_log();
    }

    // Picks the choice with this label, as the screen does.
    void pick(std::string const& row, std::string const& choice) {
        // The label is looked up among the choices offered at this moment, since narrowing changes
        // the positions: "Back Dolby" is at 3 in Height 2's full list but at 1 once only back
        // places are left.
        auto const& r = wide.at(row);
        auto const l = r.labels->get();
        const auto at = std::find(l.begin(), l.end(), choice);
        // A failed ASSERT leaves only this function. The edit is then skipped, and the caller goes
        // on to its own checks.
        ASSERT_NE(at, l.end()) << choice;
        r.index->set(static_cast<int>(at - l.begin()));
    }
    // Profile 0 addresses the rows outside the profiles, and 1 to 4 the profiles themselves. The
    // at() calls throw on a profile number that has no recorder instead of reading past the end.
    recorded_row const& row(std::size_t profile, std::string const& label) const {
        return profile == 0 ? wide.at(label) : profiles.at(profile - 1)->at(label);
    }
    void tick(std::size_t profile, std::string const& label, bool on) { row(profile, label).flag->set(on); }
    // Adds up all the watched lists. A refresh of one profile publishes both its own list and the
    // one over all profiles and so counts as 2, and a refresh of four profiles counts as 8.
    int speaker_notifications() const {
        int n = 0;
        for (auto const& c : speakers) n += *c;
        return n;
    }

    vhk_gn4_measurement_context& context;
    // The recorders below refer to the rows held here, so the results are declared first and
    // destroyed last.
    measurement_context::customize_results results;
    recorded_rows wide;
    std::vector<std::unique_ptr<recorded_rows>> profiles;
    std::vector<std::shared_ptr<int>> speakers;
};

// A row's enabled flag after the edit: profile 0 is the profile-wide rows.
struct flag_expectation {
    // The numbering is the one that edited::row takes.
    std::size_t profile;
    std::string label;
    bool enabled;
};

// One table entry of the rules test. The start function prepares the context before the rows are
// built, and the edit then works through the rows. The expected change is applied to a copy taken
// after the build, so it describes what the edit does and leaves out what the build has already
// cleared.
struct scenario {
    const char* what;
    t type;
    std::function<void(values&)> start;
    std::function<void(edited&)> edit;
    std::function<void(values&)> expected_change;
    std::vector<flag_expectation> flags;
    int speaker_notifications;
};

// Every profile enabled with every group on.
void all_on(values& v) {
    // Sets the groups without regard to the placements, so the build may clear some of them again
    // before the edit.
    for (auto& [profile, e] : v.profiles) {
        e.enabled = true;
        e.wides = e.centers = e.surrounds = e.backs = e.heights_1 = e.heights_2 = e.heights_3 = true;
    }
}
// The parameter is a reference, so the function changes the profile in place. A callback with an
// auto& parameter binds to it as well.
void for_each_profile(values& v, std::function<void(vhk_gn4_profile_values&)> const& f) {
    for (auto& [profile, e] : v.profiles) f(e);
}
// The same flag for a label in all four profiles.
std::vector<flag_expectation> in_every_profile(std::string const& label, bool enabled) {
    std::vector<flag_expectation> out;
    for (std::size_t i = 1; i <= 4; ++i) out.push_back({i, label, enabled});
    return out;
}
// A braced list cannot be an operand of +, so the first operand in the scenarios is written out as
// a vector. The left operand is taken by value and extended, which leaves the caller's vector as
// it was.
std::vector<flag_expectation> operator+(std::vector<flag_expectation> a, std::vector<flag_expectation> const& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Switches on all the groups first, so that a group found off after an edit was cleared by the
// build or by the rules.
void placed(values& v, h1 a, h2 b, h3 c) {
    all_on(v);
    v.sound3d_height1_selection = a;
    v.sound3d_height2_selection = b;
    v.sound3d_height3_selection = c;
}

std::vector<scenario> scenarios() {
    std::vector<scenario> out;
    // The later heights fall to "Off" in a cascade on each model with three height rows.
    for (t type : {t::receiver_top, t::processor, t::processor_top}) {
        // Back Dolby leaves Height 2 only "Off", and that in turn leaves Height 3 only "Off". Both
        // rows are disabled and both groups go off in all four profiles, while the first heights
        // group stays usable. The count comes to 24 + 16 = 40.
        out.push_back(
            {"Height 1 from the front to Back Dolby", type,
             [](values& v) { placed(v, h1::front_in_ceiling, h2::middle_dolby, h3::back_in_ceiling); },
             [](edited& e) { e.pick("Height 1", "Back Dolby"); },
             [](values& v) {
                 v.sound3d_height1_selection = h1::back_dolby;
                 v.sound3d_height2_selection = h2::off;
                 v.sound3d_height3_selection = h3::off;
                 for_each_profile(v, [](auto& e) { e.heights_2 = e.heights_3 = false; });
             },
             std::vector<flag_expectation>{{0, "Height 2", false}, {0, "Height 3", false}} +
                 in_every_profile("Heights 1", true) + in_every_profile("Heights 2", false) +
                 in_every_profile("Heights 3", false),
             // Each height's refresh for four profiles, and each profile's two groups switched off.
             3 * 8 + 4 * 2 * 2});
    }
    // Both front places leave Height 2 the same choices, so nothing is narrowed and no group
    // changes. The 8 notifications are Height 1's own refresh, two lists for each of four
    // profiles.
    out.push_back({"Height 1 between two front places", t::processor,
                   [](values& v) { placed(v, h1::front_in_ceiling, h2::middle_dolby, h3::back_in_ceiling); },
                   [](edited& e) { e.pick("Height 1", "Front On-Wall"); },
                   [](values& v) { v.sound3d_height1_selection = h1::front_on_wall; },
                   std::vector<flag_expectation>{{0, "Height 2", true}, {0, "Height 3", true}} +
                       in_every_profile("Heights 2", true) + in_every_profile("Heights 3", true),
                   8});
    // Picks a back place and then the first place again, to show that widening the choices does
    // not bring the cleared placements back. The first pick costs 24 + 16 = 40 as in the cascade
    // above; the second adds 8 for Height 1 and 8 for Height 2, together 56.
    out.push_back({"Height 1 back to the front", t::processor,
                   [](values& v) {
                       placed(v, h1::front_in_ceiling, h2::middle_dolby, h3::back_in_ceiling);
                   },
                   [](edited& e) {
                       e.pick("Height 1", "Back On-Wall");
                       e.pick("Height 1", "Front In-Ceiling");
                   },
                   [](values& v) {
                       // Height 1 is not mentioned, because the second pick puts it back to where
                       // it started.
                       v.sound3d_height2_selection = h2::off;
                       v.sound3d_height3_selection = h3::off;
                       for_each_profile(v, [](auto& e) { e.heights_2 = e.heights_3 = false; });
                   },
                   // Height 2 offers everything again and keeps "Off", which keeps Height 3 at "Off".
                   std::vector<flag_expectation>{{0, "Height 2", true}, {0, "Height 3", false}} +
                       in_every_profile("Heights 2", false),
                   3 * 8 + 16 + 8 + 8});
    // Middle In-Ceiling still leaves Height 2 some back places, so its row stays enabled. Middle
    // Dolby is no longer among them and falls to "Off", which takes Height 3 from unknown to "Off"
    // too.
    out.push_back({"Height 2 out of the new choices", t::processor,
                   [](values& v) { placed(v, h1::front_dolby, h2::middle_dolby, h3::unknown); },
                   [](edited& e) { e.pick("Height 1", "Middle In-Ceiling"); },
                   [](values& v) {
                       v.sound3d_height1_selection = h1::middle_in_ceiling;
                       v.sound3d_height2_selection = h2::off;
                       v.sound3d_height3_selection = h3::off;
                       for_each_profile(v, [](auto& e) { e.heights_2 = e.heights_3 = false; });
                   },
                   {{0, "Height 2", true}, {0, "Height 3", false}}, 3 * 8 + 16});
    out.push_back({"Height 2 off, then a place again", t::processor,
                   [](values& v) {
                       placed(v, h1::front_dolby, h2::middle_in_ceiling, h3::back_on_wall);
                       // A disabled profile keeps its groups through the build, so this one still
                       // has two to lose when Height 2 goes to "Off".
                       v.profiles.at(&p::profile4).enabled = false;
                       // Without the first heights group the build clears the other two here, so
                       // this profile adds nothing for switched-off groups. That leaves three
                       // profiles with two groups each, the 3 * 2 * 2 in the count below.
                       v.profiles.at(&p::profile3).heights_1 = false;
                   },
                   [](edited& e) {
                       // The second pick makes the rows usable again only where the first heights
                       // group is on and the profile is enabled, which is the case for profiles 1
                       // and 2. The groups themselves stay off, and Back Dolby still leaves Height
                       // 3 nothing but "Off".
                       e.pick("Height 2", "Off");
                       e.pick("Height 2", "Back Dolby");
                   },
                   [](values& v) {
                       v.sound3d_height2_selection = h2::back_dolby;
                       v.sound3d_height3_selection = h3::off;
                       for_each_profile(v, [](auto& e) { e.heights_2 = e.heights_3 = false; });
                   },
                   std::vector<flag_expectation>{{1, "Heights 2", true},
                                                 {2, "Heights 2", true},
                                                 {3, "Heights 2", false},
                                                 {4, "Heights 2", false}} +
                       in_every_profile("Heights 3", false),
                   // "Off": Height 3 to "Off", the two groups of the three profiles that still had
                   // them, Height 2's refresh; then Height 2's refresh alone, as Height 3 already
                   // offers only "Off".
                   (8 + 3 * 2 * 2 + 8) + 8});
    // With the surround pair driving the fronts, neither the surrounds nor the heights can be
    // used. The heights are already off, so only the surrounds change, once in each of four
    // profiles with two lists each, which makes 8.
    out.push_back({"Surround to the bi-amp fronts", t::receiver_compact,
                   [](values& v) {
                       // The build clears the heights, which the surround pair's use excludes.
                       all_on(v);
                       v.sound3d_height_selection_1h_pesk = Sound3DHeightSelection_1H_PESK::surround;
                   },
                   [](edited& e) { e.pick("Surround", "Front (Bi-Amp)"); },
                   [](values& v) {
                       v.sound3d_height_selection_1h_pesk = Sound3DHeightSelection_1H_PESK::front_bi_amp;
                       for_each_profile(v, [](auto& e) { e.surrounds = e.heights_1 = false; });
                   },
                   in_every_profile("Surrounds", false) + in_every_profile("Heights 1", false), 4 * 2});
    // The rows for the surrounds become usable again, but the groups stay off, as enabling a row
    // does not restore what was cleared. The way back therefore sends no notifications, and the
    // count is the same 8 as for the first pick alone.
    out.push_back({"Surround to the bi-amp fronts and back", t::receiver_compact,
                   [](values& v) {
                       all_on(v);
                       v.sound3d_height_selection_1h_pesk = Sound3DHeightSelection_1H_PESK::surround;
                   },
                   [](edited& e) {
                       e.pick("Surround", "Front (Bi-Amp)");
                       e.pick("Surround", "Surround");
                   },
                   [](values& v) { for_each_profile(v, [](auto& e) { e.surrounds = e.heights_1 = false; }); },
                   in_every_profile("Surrounds", true) + in_every_profile("Heights 1", false), 4 * 2});
    // The pair now serves as front heights, which disables the surrounds and frees the heights.
    // Those were cleared by the build and stay off until someone ticks them.
    out.push_back({"Surround to a front height place", t::receiver_compact,
                   [](values& v) {
                       all_on(v);
                       v.sound3d_height_selection_1h_pesk = Sound3DHeightSelection_1H_PESK::surround;
                   },
                   [](edited& e) { e.pick("Surround", "Front In-Ceiling"); },
                   [](values& v) {
                       v.sound3d_height_selection_1h_pesk = Sound3DHeightSelection_1H_PESK::front_in_ceiling;
                       for_each_profile(v, [](auto& e) { e.surrounds = false; });
                   },
                   in_every_profile("Surrounds", false) + in_every_profile("Heights 1", true), 4 * 2});
    // Backs and heights exclude each other on this model. The build has already cleared the
    // heights under "Back (No Atmos)", so the edit clears only the backs, and the 8 notifications
    // come from one group in four profiles.
    out.push_back({"Height to Atmos", t::receiver_base,
                   [](values& v) {
                       all_on(v);
                       v.sound3d_height_selection_1h = Sound3DHeightSelection_1H::back_no_atmos;
                       v.sound3d_height1_selection = h1::front_in_ceiling;
                   },
                   [](edited& e) { e.pick("Height", "Height (Atmos)"); },
                   [](values& v) {
                       v.sound3d_height_selection_1h = Sound3DHeightSelection_1H::height_atmos;
                       for_each_profile(v, [](auto& e) { e.backs = e.heights_1 = false; });
                   },
                   in_every_profile("Backs", false) + in_every_profile("Heights 1", true), 4 * 2});
    // The same exclusion the other way round: here the build clears the backs, and the edit
    // switches off the heights.
    out.push_back({"Height to the backs", t::receiver_base,
                   [](values& v) {
                       all_on(v);
                       v.sound3d_height_selection_1h = Sound3DHeightSelection_1H::height_atmos;
                       v.sound3d_height1_selection = h1::front_in_ceiling;
                   },
                   [](edited& e) { e.pick("Height", "Back (No Atmos)"); },
                   [](values& v) {
                       v.sound3d_height_selection_1h = Sound3DHeightSelection_1H::back_no_atmos;
                       for_each_profile(v, [](auto& e) { e.backs = e.heights_1 = false; });
                   },
                   in_every_profile("Backs", true) + in_every_profile("Heights 1", false), 4 * 2});
    // The surrounds carry the other groups listed here, so clearing them in one profile switches
    // off six in all, each published on two lists. Profile 1 is checked as well, because the rule
    // may not reach beyond the edited profile.
    for (t type : {t::receiver_top, t::processor, t::processor_top}) {
        out.push_back({"surrounds cleared", type,
                       [](values& v) { placed(v, h1::middle_dolby, h2::back_in_ceiling, h3::unknown); },
                       [](edited& e) { e.tick(2, "Surrounds", false); },
                       [](values& v) {
                           auto& e = v.profiles.at(&p::profile2);
                           e.surrounds = e.wides = e.backs = e.heights_1 = e.heights_2 = e.heights_3 = false;
                       },
                       {{2, "Wides", false},
                        {2, "Backs", false},
                        {2, "Heights 1", false},
                        {2, "Heights 2", false},
                        {2, "Heights 3", false},
                        {1, "Wides", true},
                        {1, "Heights 3", true}},
                       6 * 2});
    }
    // A first height at Back Dolby depends on the backs, and the later heights depend on the
    // first, so one tick clears four groups. The repeated Back Dolby and the Back On-Wall after it
    // are placements the rows would not offer, yet the build leaves them and their groups in
    // place.
    out.push_back({"backs cleared under Back Dolby", t::processor,
                   [](values& v) { placed(v, h1::back_dolby, h2::back_dolby, h3::back_on_wall); },
                   [](edited& e) { e.tick(3, "Backs", false); },
                   [](values& v) {
                       auto& e = v.profiles.at(&p::profile3);
                       e.backs = e.heights_1 = e.heights_2 = e.heights_3 = false;
                   },
                   {{3, "Heights 1", false}, {3, "Heights 2", false}, {3, "Heights 3", false}, {3, "Centers", true}},
                   4 * 2});
    // With Height 1 in the middle, clearing the backs does not touch the first two heights groups.
    // Only the third goes off with them, so two groups change on two lists each.
    out.push_back({"backs cleared under other places", t::processor,
                   [](values& v) { placed(v, h1::middle_in_ceiling, h2::back_on_wall, h3::unknown); },
                   [](edited& e) { e.tick(1, "Backs", false); },
                   [](values& v) {
                       auto& e = v.profiles.at(&p::profile1);
                       e.backs = e.heights_3 = false;
                   },
                   {{1, "Heights 1", true}, {1, "Heights 2", true}, {1, "Heights 3", false}}, 2 * 2});
    // Disabling leaves the groups as they are and only makes the rows unusable, with "Enabled" as
    // the exception. The profile's own list and the one over all profiles are each published once,
    // hence 2.
    out.push_back({"a profile disabled", t::processor,
                   [](values& v) { placed(v, h1::front_in_ceiling, h2::middle_in_ceiling, h3::back_in_ceiling); },
                   [](edited& e) { e.tick(2, "Enabled", false); },
                   [](values& v) { v.profiles.at(&p::profile2).enabled = false; },
                   {{2, "Enabled", true},
                    {2, "Name", false},
                    {2, "Number of positions", false},
                    {2, "Front Left Distance", false},
                    {2, "Subwoofers", false},
                    {2, "Wides", false},
                    {2, "Centers", false},
                    {2, "Heights 3", false},
                    {1, "Name", true}},
                   2});
    // Enabling brings the rows back under the ordinary rules: the first heights group can be
    // ticked again, while the later two wait for it. Two edits on two lists make 4.
    out.push_back({"a profile disabled and enabled again", t::processor,
                   [](values& v) {
                       placed(v, h1::front_in_ceiling, h2::middle_in_ceiling, h3::back_in_ceiling);
                       v.profiles.at(&p::profile2).heights_1 = false;
                   },
                   [](edited& e) {
                       e.tick(2, "Enabled", false);
                       e.tick(2, "Enabled", true);
                   },
                   [](values& v) { v.profiles.at(&p::profile2).heights_2 = v.profiles.at(&p::profile2).heights_3 = false; },
                   {{2, "Name", true},
                    {2, "Number of positions", true},
                    {2, "Front Left Distance", true},
                    {2, "Subwoofers", true},
                    {2, "Wides", true},
                    {2, "Heights 1", true},
                    {2, "Heights 2", false},
                    {2, "Heights 3", false}},
                   // The build already cleared what heights 1 being off excludes.
                   2 * 2});
    // Picking the current entry sets the same index again and has to stay silent, so neither the
    // fields nor the lists move.
    out.push_back({"the entry already selected", t::processor,
                   [](values& v) { placed(v, h1::front_in_ceiling, h2::middle_in_ceiling, h3::back_in_ceiling); },
                   [](edited& e) { e.pick("Height 1", "Front In-Ceiling"); }, [](values&) {},
                   {{0, "Height 2", true}}, 0});
    // An amplifier assignment is stored but does not drive the groups: the backs stay usable
    // although their amplifier now serves the wides, and no speaker list is published.
    out.push_back({"an amplifier assignment", t::receiver_top,
                   [](values& v) {
                       placed(v, h1::front_in_ceiling, h2::middle_in_ceiling, h3::back_in_ceiling);
                       v.back_amp_selection_quell = BackAmpSelection_quell::back;
                   },
                   [](edited& e) { e.pick("Back Amp", "Front Wide"); },
                   [](values& v) { v.back_amp_selection_quell = BackAmpSelection_quell::front_wide; },
                   in_every_profile("Backs", true), 0});
    return out;
}

// The profile-wide row with this label.
type_erased_binding* context_row(edited& e, std::string const& label) {
    // Finds the binding behind a row, for tests that need its typed value and not only the
    // recorded view. The pointer belongs to the results, so it may not outlive the edited object.
    for (auto& row : e.results.rows) {
        // A recorder made for each row sees just that one, so front() is the row in question.
        qor::test::recorded_rows r;
        row->accept(r);
        if (r.rows.front().label() == label) return row.get();
    }
    // A dynamic_cast of this null gives null again, so the assertion after the cast catches an
    // unknown label as well as a wrong type.
    return nullptr;
}

TEST(vhk_gn4_customize_rules, each_edit_changes_the_fields_flags_and_lists_the_device_allows) {
    for (auto const& s : scenarios()) {
        SCOPED_TRACE(std::string(s.what) + ", type " + std::to_string(int(s.type)));
        vhk_gn4_measurement_context context(s.type);
        s.start(context.values);
        // The rows are built after the start values are set, as the build reads them and clears
        // what they exclude.
        edited e(context);
        // This copy has to be taken after the build and before the edit. Taken earlier, it would
        // still hold groups that the build clears.
        values expected = context.values;
        s.expected_change(expected);
        s.edit(e);
        // The whole state is compared, so a field changed in a profile that the edit should not
        // touch fails here too.
        EXPECT_EQ(fields_text(context.values), fields_text(expected));
        for (auto const& f : s.flags) {
            EXPECT_EQ(e.row(f.profile, f.label).is_enabled(), f.enabled) << f.profile << " " << f.label;
        }
        // The exact sum also catches a list that is published twice for one change, which the
        // fields alone would not show.
        EXPECT_EQ(e.speaker_notifications(), s.speaker_notifications);
    }
}

// Looks at the notifications that the field comparison cannot see: narrowing to equal choices must
// not write to the later rows, not even the values they already hold.
TEST(vhk_gn4_customize_rules, a_change_between_places_with_the_same_choices_leaves_height_2_alone) {
    vhk_gn4_measurement_context context(t::processor);
    placed(context.values, h1::front_in_ceiling, h2::middle_dolby, h3::back_in_ceiling);
    edited e(context);
    auto* height_2 = dynamic_cast<basic_ranged_type_erased_binding<h2>*>(context_row(e, "Height 2"));
    ASSERT_TRUE(height_2);
    int heard = 0;
    // The monitor sits on the typed value itself, underneath the index and labels that the
    // recorder watches.
    height_2->value.add_monitor([&heard](h2) { ++heard; });
    e.pick("Height 1", "Front On-Wall");
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(*e.wide.at("Height 2").counts, qor::test::row_notifications{});
    EXPECT_EQ(*e.wide.at("Height 3").counts, qor::test::row_notifications{});
    // Middle Dolby is still the second of the full choices, hence index 1.
    EXPECT_EQ(e.wide.at("Height 2").view().value, "1");
}

// Unknown placements must not count as "Off", which would disable the later rows. The full lists
// of 6 and 4 choices stay on offer instead.
TEST(vhk_gn4_customize_rules, a_never_queried_context_selects_nothing_and_offers_every_height) {
    vhk_gn4_measurement_context context(t::processor_top);
    edited e(context);
    for (auto const& r : e.wide.rows) {
        EXPECT_TRUE(r.is_enabled()) << r.label();
        if (r.label() != "Units") {
            // One past the last choice stands for no selection, so a screen shows none of the
            // entries as chosen. "Units" is left out as it has a default.
            EXPECT_EQ(r.index->get(), static_cast<int>(r.labels->get().size())) << r.label();
        }
    }
    EXPECT_EQ(e.wide.at("Height 2").labels->get().size(), 6u);
    EXPECT_EQ(e.wide.at("Height 3").labels->get().size(), 4u);
}

// One "Height 1" edit: its index first, then what narrowing Height 2 (and through it Height 3)
// sets off, then each profile's refresh, then each profile's enable rule.
TEST(vhk_gn4_customize_rules, a_height_1_edit_notifies_in_the_order_the_rules_were_attached) {
    vhk_gn4_measurement_context context(t::processor);
    placed(context.values, h1::front_in_ceiling, h2::middle_dolby, h3::back_in_ceiling);
    edited e(context);
    // Through the value, as the index keeper is the value's first observer; a pick through the
    // index would hear its own index last.
    auto* height_1 = dynamic_cast<basic_ranged_type_erased_binding<h1>*>(context_row(e, "Height 1"));
    ASSERT_TRUE(height_1);
    // Back Dolby is chosen because it narrows both later heights to "Off" and so runs through the
    // whole chain of rules.
    height_1->value.set(h1::back_dolby);

    // Two entries for each profile, its own list followed by the one over all profiles, so one
    // refresh adds 8 entries.
    std::vector<std::string> refresh;
    for (auto const* l : letters) {
        refresh.push_back(std::string(l) + " speakers");
        refresh.push_back("all speakers");
    }
    // Height 3 goes from its first choice to the first (and only) one: its index stays.
    std::vector<std::string> expected = {"Height 1: index", "Height 2: enabled", "Height 2: labels",
                                         "Height 2: index", "Height 3: enabled", "Height 3: labels"};
    expected.insert(expected.end(), refresh.begin(), refresh.end());  // Height 3's refresh
    // Height 3's enable rules, profile by profile: heights 2 off and its row disabled; switching
    // it off runs the rule again, which disables and switches off heights 3 (its value heard
    // after its rule and its refresh), then heights 2's own refresh and value.
    for (auto const* l : letters) {
        // Each profile is worked through completely before the next one starts. The inner group
        // reports its value before the outer one, since heights 3 is switched off while the change
        // of heights 2 is still being passed on.
        const std::string x(l);
        for (auto const& s : std::vector<std::string>{x + " Heights 2: enabled", x + " Heights 3: enabled",
                                                     x + " speakers", "all speakers", x + " Heights 3: value",
                                                     x + " speakers", "all speakers", x + " Heights 2: value"}) {
            expected.push_back(s);
        }
    }
    expected.insert(expected.end(), refresh.begin(), refresh.end());  // Height 2's refresh
    // Height 1's refresh comes last: its narrowing rule was attached before the refresh, so the
    // whole chain below it finishes first. No enable entries follow, as the first heights group
    // stays allowed.
    expected.insert(expected.end(), refresh.begin(), refresh.end());  // Height 1's refresh
    // The log holds 6 entries for the height rows, three refreshes of 8 and 8 entries for each of
    // four profiles, 62 in all. Of these, 40 are speaker lists, the same number as in the cascade
    // scenario.
    EXPECT_EQ(e.wide.log(), expected);
}

// Changes the unit to imperial and back, and follows the stored value, the shown text, the range
// and the published lists on each change.
TEST(vhk_gn4_customize_rules, the_distance_follows_the_unit_through_the_delay_rounded_to_its_step) {
    vhk_gn4_measurement_context context(t::processor);
    all_on(context.values);
    context.values.units = distance_units::Metric;
    // The value 343 is not a multiple of the metric step of 5 and is shown as it is; only a change
    // of unit rounds.
    for_each_profile(context.values, [](auto& e) { e.front_left_distance = 343; });
    // Nought in either unit: the value stays, yet it is written and heard again.
    context.values.profiles.at(&p::profile4).front_left_distance = 0;
    edited e(context);
    auto const& distance = e.row(2, "Front Left Distance");
    EXPECT_EQ(distance.view().value, "3.43 m");
    // The range gives the lowest value, the highest value and the step, here 0 to 900 cm in steps
    // of 5.
    EXPECT_EQ(distance.range->get(), (value_descriptor_t<double>{0, 900, 5}));

    struct step {
        const char* unit;
        double value;
        const char* text;
        value_descriptor_t<double> range;
    };
    // 343 cm is about 135.04 inches, which the step of 2 rounds to 136, or 11 feet 4 inches. Back
    // in metric, 136 inches are about 345.4 cm and round to 345. The way back therefore does not
    // return to 343, and the second step depends on the result of the first.
    const step steps[] = {
        {"Imperial", 136, "11' 4\"", {0, 360, 2}},
        {"Metric", 345, "3.45 m", {0, 900, 5}},
    };
    for (auto const& s : steps) {
        SCOPED_TRACE(s.unit);
        // The counters run on through both steps, so each step is measured against a copy taken
        // just before its edit.
        std::vector<int> before;
        for (auto const& c : e.speakers) before.push_back(*c);
        e.pick("Units", s.unit);
        EXPECT_EQ(context.values.profiles.at(&p::profile4).front_left_distance, 0.0);
        // Only the first three profiles hold the distance under test; the fourth is the one set to
        // nought.
        for (std::size_t i = 1; i <= 3; ++i) {
            EXPECT_EQ(context.values.profiles.at(four_profiles[i - 1]).front_left_distance, s.value);
            EXPECT_EQ(e.row(i, "Front Left Distance").view().value, s.text);
            EXPECT_EQ(e.row(i, "Front Left Distance").range->get(), s.range);
        }
        // Each profile's list once; the whole context's once per profile.
        EXPECT_EQ(*e.speakers[0] - before[0], 4);
        // This loop includes the fourth profile, whose value stays at nought but is still
        // published.
        for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(*e.speakers[i] - before[i], 1);
    }
}

// Two sets of rows over one context share its fields but not their notifications.
TEST(vhk_gn4_customize_rules, a_second_set_of_rows_is_independent_and_leaves_the_context_when_destroyed) {
    vhk_gn4_measurement_context context(t::processor);
    placed(context.values, h1::front_in_ceiling, h2::middle_dolby, h3::back_in_ceiling);
    auto first = std::make_unique<edited>(context);
    auto second = std::make_unique<edited>(context);
    // This edit reaches the context at once, while the rows of the second set keep showing what
    // they were built with. A screen has to call customize() again to see it.
    first->pick("Height 1", "Back Dolby");
    first->tick(2, "Centers", false);
    // Both the log and the list counters of the second set have to stay untouched, since either
    // could be reached by a monitor attached to shared state.
    EXPECT_TRUE(second->wide.log().empty());
    EXPECT_EQ(second->speaker_notifications(), 0);
    EXPECT_FALSE(first->wide.log().empty());
    // Both write the same fields.
    second->tick(3, "Centers", false);
    EXPECT_FALSE(context.values.profiles.at(&p::profile3).centers);

    // The copy is taken after the last edit, so any difference below comes from destroying the
    // rows.
    const auto kept = context.clone();
    // The set that was built first goes first, while the second is still attached to the same
    // context.
    first.reset();
    second.reset();
    EXPECT_TRUE(context.equals(*kept));
    // The placement cleared by the first set's cascade remains, so an edit does not depend on the
    // rows that made it.
    EXPECT_EQ(context.values.sound3d_height2_selection, h2::off);
}

}  // namespace
