// The current receiver family's measurement context in the correction document: the written
// form, the reading rules and their failures, and a document saved and reopened from disk.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <mutex>
#include <string>

#include "device/target_profile_manager.h"
#include "file_management/file_manager.h"
#include "file_management/json/json_text.h"
#include "file_management/user_context.h"
#include "foundation/worker_threadpool.h"
#include "profiles/current_receivers/vhk_gn4.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "simulator/receiver_demo_models.h"
#include "support/profiles/test_families.h"
#include "support/temp_folder.h"

namespace qor::gn4_priv {
namespace {

using json = nlohmann::json;
using t = gn4_model_type;
using context = vhk_gn4_measurement_context;

// Contexts look their profiles up with these pointers, so in memory a profile is identified by the
// address of its object. The stored document names the same profiles by text, such as "Profile 1".
speaker_profile const* const p1 = &basic_speaker_profile::profile1;
speaker_profile const* const p2 = &basic_speaker_profile::profile2;

// The lambda runs while this file's globals are initialised, before main starts a test, so the
// families are installed by the time a test body runs. The value itself is always true; the work
// is the side effect.
const bool installed = [] {
    test::install_families_for_tests();
    return true;
}();

// The model object of a type, by the family's model order.
vhk_gn4_base const& model_of(t type) {
    // The cast is by reference, so an entry that is not a vhk_gn4_base ends the search with
    // std::bad_cast instead of being skipped. The first model with the wanted type is returned.
    for (auto const* p : vhk_gn4_base::models()) {
        auto const& m = dynamic_cast<vhk_gn4_base const&>(*p);
        if (m.get_model_type() == type) return m;
    }
    // A reference result has no null to give back, so an unknown type has to throw. Inside
    // message_of this text comes back as the error, so a missing model cannot pass for a
    // successful read.
    throw std::runtime_error("no model of the type");
}

// Pins the exact text of an untouched context. nlohmann::json keeps object keys sorted by default,
// so the text does not depend on the order in which to_json sets them. Selections that were not
// made are left out, and fronts is not written either.
TEST(vhk_gn4_stored_form, a_fresh_context_writes_its_defaults_and_no_selection) {
    const context fresh(t::receiver_top);
    const std::string profile =
        R"({"backs":false,"centers":false,"ch1_type":3,"ch2":false,"ch2_type":3,"enabled":%E,)"
        R"("front_left_distance":0.0,"heights_1":false,"heights_2":false,"heights_3":false,)"
        R"("name":"Measurement %N","num_pos":5,"subwoofers_count":1,"surrounds":false,"wides":false})";
    // Each call fills its own copy of the template. The search for %N starts anew after %E is
    // replaced, since "true" and "false" are longer than the two characters they replace and shift
    // the rest. For example, entry("Profile 2", false, 'B') gives a disabled profile named
    // "Measurement B".
    auto entry = [&profile](const char* key, bool enabled, char letter) {
        std::string v = profile;
        v.replace(v.find("%E"), 2, enabled ? "true" : "false");
        v.replace(v.find("%N"), 2, std::string(1, letter));
        return std::string(R"({"key":")") + key + R"(","value":)" + v + "}";
    };
    // receiver_top is stored as type 2, and profile 1 is the only one that starts enabled. The
    // order of the four entries is part of the expected text, so a reordered list fails as well.
    const std::string golden = R"({"type":2,"values":{"chirp_level_offset":0.0,"profiles":[)" +
                               entry("Profile 1", true, 'A') + "," + entry("Profile 2", false, 'B') + "," +
                               entry("Profile 3", false, 'C') + "," + entry("Profile 4", false, 'D') +
                               R"(],"units":1},"version":1})";
    EXPECT_EQ(to_json_text(fresh.to_json()), golden);
    EXPECT_EQ(to_json_text(model_of(t::receiver_top).measurement_context_to_json(fresh)), golden);
}

// A type-1 context with every selection of its model set and renamed profiles.
context configured_plus() {
    // Most values differ from the defaults, so a member lost on the way out or back is noticed:
    // 312.5 against 0.0 for the distance, for instance, or 8 positions against 5.
    context x(t::receiver_plus);
    x.values.chirp_level_offset = -6.0;
    x.values.units = distance_units::Imperial;
    x.values.front_amp_selection_vard = FrontAmpSelection_vard::height_2;
    x.values.surround_amp_selection_vard = SurroundAmpSelection_vard::zone_2;
    x.values.back_amp_selection_vard = BackAmpSelection_vard::front_bi_amp;
    x.values.sound3d_height1_selection = Sound3DHeight1Selection::middle_dolby;
    x.values.sound3d_height2_selection = Sound3DHeight2Selection::back_on_wall;
    // at() throws for a profile the context does not hold, so this relies on the constructor
    // having created the entries. Profiles 3 and 4 keep their defaults.
    auto& a = x.values.profiles.at(p1);
    a.name = "Movies";
    a.front_left_distance = 312.5;
    a.num_pos = 8;
    a.centers = a.surrounds = a.backs = a.heights_1 = true;
    a.subwoofers_count = 2;
    // Profile 2 gets other flags than profile 1, so swapped entries show up. Its subwoofer count
    // of 0 has to survive as a stored value and not turn into the default of 1.
    auto& b = x.values.profiles.at(p2);
    b.enabled = true;
    b.name = "Music";
    b.heights_2 = true;
    b.subwoofers_count = 0;
    return x;
}

// Turns the outcome of a call into text, so one string comparison covers success and failure.
// Something thrown that does not derive from std::exception passes through to the test framework.
std::string message_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no exception";
}

// Every row edits a copy of one good document, reads it through the model of the row's type, and
// then expects either an exact error text or a context that passes the row's own check.
TEST(vhk_gn4_stored_form, reading_follows_the_rules_and_refuses_what_it_cannot_read) {
    ASSERT_TRUE(installed);
    const json good = configured_plus().to_json();
    // The explicit json& result matters: with a plain auto result the lambda would return a copy
    // and the edits would be lost. The index is the position in the stored list, so 0 is profile 1
    // and 1 is profile 2.
    auto profile_entry = [](json& j, std::size_t i) -> json& { return j["values"]["profiles"][i]["value"]; };
    using edit = std::function<void(json&)>;
    using check = std::function<void(const context&)>;
    struct row {
        const char* name;
        t type;
        edit change;
        // Empty when the reading must succeed.
        std::string error;
        // Null in the rows that expect an error. The loop leaves those rows before this call,
        // which would throw std::bad_function_call on an empty function.
        check then;
    };
    // Some rows capture this by reference, so it has to outlive the loop that runs them.
    const context defaults(t::receiver_plus);
    // Rows cover optional members that fall back, required members whose absence is an error, and
    // values of the wrong kind. The two position counts lie outside an unsigned 64-bit number:
    // 1e20 is above its maximum of about 1.8e19, and -5 is below zero.
    const row rows[] = {
        {"as written", t::receiver_plus, [](json&) {}, "",
         [](const context& x) { EXPECT_TRUE(x.equals(configured_plus())); }},
        {"version 0 gives the defaults", t::receiver_plus, [](json& j) { j["version"] = 0; }, "",
         [&defaults](const context& x) { EXPECT_TRUE(x.equals(defaults)); }},
        {"version 0 without values", t::receiver_plus,
         [](json& j) {
             // A negative version is treated like 0. With values removed too, the row shows that
             // the version is judged before values is asked for; under the good version the same
             // removal is an error, as the row "no values" expects.
             j["version"] = -3;
             j.erase("values");
         },
         "", [&defaults](const context& x) { EXPECT_TRUE(x.equals(defaults)); }},
        {"another model type", t::receiver_top, [](json&) {}, "Invalid vhk gn4 model type", nullptr},
        {"only profile 1", t::receiver_plus,
         [](json& j) {
             // The new array is built from a copy of list[0] before the assignment replaces the
             // old list. With the other entries gone the read fails; it does not fill in default
             // profiles.
             auto& list = j["values"]["profiles"];
             list = json::array({list[0]});
         },
         "container does not have an element with the specified key", nullptr},
        {"profile 1 twice keeps the first", t::receiver_plus,
         [](json& j) {
             // The original entry is named "Movies" and the appended copy "Later", so the name
             // that is read tells which duplicate won.
             auto& list = j["values"]["profiles"];
             json again = list[0];
             again["value"]["name"] = "Later";
             list.push_back(again);
         },
         "", [](const context& x) { EXPECT_EQ(x.get_profile_name(p1), "Movies"); }},
        {"an empty name reads as the default", t::receiver_plus,
         [&](json& j) {
             // One name is emptied and the other removed, to show that both cases end in the same
             // fallback, with the letter belonging to the profile.
             profile_entry(j, 0)["name"] = "";
             profile_entry(j, 1).erase("name");
         },
         "",
         [](const context& x) {
             EXPECT_EQ(x.get_profile_name(p1), "Measurement A");
             EXPECT_EQ(x.get_profile_name(p2), "Measurement B");
         }},
        {"optional members take their defaults", t::receiver_plus,
         [&](json& j) {
             // configured_plus set the distance to 312.5 and the units to Imperial, so 0.0 and
             // Metric can come only from the defaults. The channel members already had their
             // default values there; for them the row shows that a missing key is accepted.
             for (const char* key : {"front_left_distance", "ch2", "ch1_type", "ch2_type"}) {
                 profile_entry(j, 0).erase(key);
             }
             j["values"].erase("units");
             j["values"].erase("frontAmpSelection_vard");
         },
         "",
         [](const context& x) {
             auto const& v = x.values.profiles.at(p1);
             EXPECT_EQ(v.front_left_distance, 0.0);
             EXPECT_FALSE(v.ch2);
             EXPECT_EQ(v.ch1_type, 3);
             EXPECT_EQ(v.ch2_type, 3);
             EXPECT_EQ(x.values.units, distance_units::Metric);
             EXPECT_EQ(x.values.front_amp_selection_vard, FrontAmpSelection_vard::unknown);
             EXPECT_EQ(x.values.surround_amp_selection_vard, SurroundAmpSelection_vard::zone_2);
         }},
        {"a selection text with a trailing blank", t::receiver_plus,
         [](json& j) { j["values"]["sound3DHeight2Selection"] = "Back On-Wall "; }, "",
         [](const context& x) {
             EXPECT_EQ(x.values.sound3d_height2_selection, Sound3DHeight2Selection::unknown);
             EXPECT_EQ(x.values.sound3d_height1_selection, Sound3DHeight1Selection::middle_dolby);
         }},
        {"two channels drop a stored profile 2", t::two_channel,
         [](json& j) {
             // The stored type must match the reading model, or the read would stop as in the row
             // "another model type"; two_channel is stored as 6. Of the two entries left, only
             // profile 1 is kept, and writing the context again gives one entry, so profile 2 does
             // not survive a load and save.
             j["type"] = 6;
             auto& list = j["values"]["profiles"];
             list = json::array({list[0], list[1]});
         },
         "",
         [](const context& x) {
             ASSERT_EQ(x.values.profiles.size(), 1u);
             EXPECT_EQ(x.to_json()["values"]["profiles"].size(), 1u);
         }},
        {"the fronts are always present", t::receiver_plus, [&](json& j) { profile_entry(j, 0)["fronts"] = false; }, "",
         [](const context& x) { EXPECT_TRUE(x.values.profiles.at(p1).fronts); }},
        {"no type", t::receiver_plus, [](json& j) { j.erase("type"); },
         "[json.exception.out_of_range.403] key 'type' not found", nullptr},
        {"no version", t::receiver_plus, [](json& j) { j.erase("version"); },
         "[json.exception.out_of_range.403] key 'version' not found", nullptr},
        {"no values", t::receiver_plus, [](json& j) { j.erase("values"); },
         "[json.exception.out_of_range.403] key 'values' not found", nullptr},
        {"no sweep level offset", t::receiver_plus, [](json& j) { j["values"].erase("chirp_level_offset"); },
         "[json.exception.out_of_range.403] key 'chirp_level_offset' not found", nullptr},
        {"no profiles", t::receiver_plus, [](json& j) { j["values"].erase("profiles"); },
         "[json.exception.out_of_range.403] key 'profiles' not found", nullptr},
        {"no key", t::receiver_plus, [](json& j) { j["values"]["profiles"][1].erase("key"); },
         "[json.exception.out_of_range.403] key 'key' not found", nullptr},
        {"no value", t::receiver_plus, [](json& j) { j["values"]["profiles"][1].erase("value"); },
         "[json.exception.out_of_range.403] key 'value' not found", nullptr},
        {"no enabled", t::receiver_plus, [&](json& j) { profile_entry(j, 1).erase("enabled"); },
         "[json.exception.out_of_range.403] key 'enabled' not found", nullptr},
        {"no subwoofer count", t::receiver_plus, [&](json& j) { profile_entry(j, 1).erase("subwoofers_count"); },
         "[json.exception.out_of_range.403] key 'subwoofers_count' not found", nullptr},
        {"no heights 3", t::receiver_plus, [&](json& j) { profile_entry(j, 0).erase("heights_3"); },
         "[json.exception.out_of_range.403] key 'heights_3' not found", nullptr},
        {"a number for a selection", t::receiver_plus, [](json& j) { j["values"]["backAmpSelection_vard"] = 4; },
         "[json.exception.type_error.302] type must be string, but is number", nullptr},
        {"a number for a group flag", t::receiver_plus, [&](json& j) { profile_entry(j, 0)["wides"] = 1; },
         "[json.exception.type_error.302] type must be boolean, but is number", nullptr},
        {"a text for the type", t::receiver_plus, [](json& j) { j["type"] = "1"; },
         "[json.exception.type_error.302] type must be number, but is string", nullptr},
        {"a position count beyond range", t::receiver_plus, [&](json& j) { profile_entry(j, 1)["num_pos"] = 1e20; },
         "[json.exception.type_error.302] number out of range for an unsigned 64-bit integer: 1e+20", nullptr},
        {"a negative position count", t::receiver_plus, [&](json& j) { profile_entry(j, 1)["num_pos"] = -5; },
         "[json.exception.type_error.302] number out of range for an unsigned 64-bit integer: -5", nullptr},
        {"an unknown profile", t::receiver_plus, [](json& j) { j["values"]["profiles"][0]["key"] = "Profile 9"; },
         "Invalid name lookup in basic_speaker_profile::lookup", nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh copy for each row keeps one row's edit out of the next.
        json stored = good;
        r.change(stored);
        std::unique_ptr<measurement_context> read;
        // The assignment happens only if the read returns, so after an exception the pointer is
        // still null, which the failing rows check.
        const std::string error = message_of([&] { read = model_of(r.type).measurement_context_from_json(stored); });
        if (!r.error.empty()) {
            // The whole message is compared, including the JSON library's own wording, so a change
            // in that wording fails these rows even if the rule still holds.
            EXPECT_EQ(error, r.error);
            EXPECT_EQ(read, nullptr);
            continue;
        }
        // Ends the whole test, not just the row, because the lines below need a context to look
        // at.
        ASSERT_EQ(error, "no exception");
        auto const* x = dynamic_cast<context const*>(read.get());
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->type, r.type);
        r.then(*x);
    }
}

// For each selection, the display text has to give the right enum value, be written back
// unchanged, and stop matching once a blank is added.
TEST(vhk_gn4_stored_form, every_selection_reads_from_its_display_text) {
    struct row {
        const char* key;
        const char* text;
        std::function<std::int32_t(const vhk_gn4_measurement_context_all_values&)> field;
        std::int32_t expected;
    };
    // Every selection has its own enum type; the cast lets a single integer column hold the
    // expected value of them all.
    auto n = [](auto value) { return static_cast<std::int32_t>(value); };
    // The numbers belong to the enum of their own row. "Front (Bi-Amp)" is 4 for
    // backAmpSelection_quell but 2 for height1AmpSelection_quell, so values cannot be carried from
    // one row to another.
    const row rows[] = {
        {"frontAmpSelection_vard", "Height 2", [&](const auto& v) { return n(v.front_amp_selection_vard); }, 3},
        {"surroundAmpSelection_vard", "Zone 2", [&](const auto& v) { return n(v.surround_amp_selection_vard); }, 1},
        {"backAmpSelection_vard", "Zone 2 On Demand", [&](const auto& v) { return n(v.back_amp_selection_vard); }, 2},
        {"frontAmpSelection_quell", "Front Wide", [&](const auto& v) { return n(v.front_amp_selection_quell); }, 2},
        {"surroundAmpSelection_quell", "Height 3", [&](const auto& v) { return n(v.surround_amp_selection_quell); }, 2},
        {"backAmpSelection_quell", "Front (Bi-Amp)", [&](const auto& v) { return n(v.back_amp_selection_quell); }, 4},
        {"height1AmpSelection_quell", "Front (Bi-Amp)", [&](const auto& v) { return n(v.height1_amp_selection_quell); },
         2},
        {"height2AmpSelection_quell", "Front Wide", [&](const auto& v) { return n(v.height2_amp_selection_quell); }, 2},
        {"sound3DHeightSelection_1H", "Back (No Atmos)",
         [&](const auto& v) { return n(v.sound3d_height_selection_1h); }, 1},
        {"sound3DHeightSelection_1H_pesk", "Back On-Wall",
         [&](const auto& v) { return n(v.sound3d_height_selection_1h_pesk); }, 7},
        {"sound3DHeight1Selection", "Off", [&](const auto& v) { return n(v.sound3d_height1_selection); }, 8},
        {"sound3DHeight2Selection", "Middle Dolby", [&](const auto& v) { return n(v.sound3d_height2_selection); }, 1},
        {"sound3DHeight3Selection", "Back On-Wall", [&](const auto& v) { return n(v.sound3d_height3_selection); }, 2},
    };
    const json fresh = context(t::processor).to_json();
    for (const auto& r : rows) {
        json stored = fresh;
        stored["values"][r.key] = r.text;
        const context x(t::processor, stored);
        EXPECT_EQ(r.field(x.values), r.expected) << r.key;
        EXPECT_EQ(x.to_json()["values"][r.key], r.text) << r.key;
        // Texts are matched exactly. With the extra blank the read does not fail, but leaves the
        // selection as it is in a fresh context.
        stored["values"][r.key] = std::string(r.text) + " ";
        EXPECT_EQ(r.field(context(t::processor, stored).values), r.field(context(t::processor).values)) << r.key;
    }
}

TEST(vhk_gn4_stored_form, writing_then_reading_gives_an_equal_context_on_every_model_type) {
    // Runs through all the type numbers from 0 to 6, so a model type added after them needs a
    // higher limit here.
    for (int n = 0; n <= 6; ++n) {
        const auto type = static_cast<t>(n);
        SCOPED_TRACE(n);
        context x = type == t::receiver_plus ? configured_plus() : context(type);
        // These members are not set by configured_plus. They are set for each type, so writing
        // must not drop a selection on account of the model type.
        x.values.sound3d_height3_selection = Sound3DHeight3Selection::back_dolby;
        x.values.sound3d_height_selection_1h_pesk = Sound3DHeightSelection_1H_PESK::middle_in_ceiling;
        x.values.height2_amp_selection_quell = Height2AmpSelection_quell::front_bi_amp;
        x.values.profiles.at(p1).ch2 = true;
        x.values.profiles.at(p1).ch1_type = 1;
        // Goes through text and the parser, not just the json object, so number formatting is part
        // of what is tested.
        const context back(type, json::parse(to_json_text(x.to_json())));
        EXPECT_TRUE(back.equals(x));
        EXPECT_TRUE(x.equals(back));
        // Comparing the texts as well catches a stored member that equals might leave out.
        EXPECT_EQ(to_json_text(back.to_json()), to_json_text(x.to_json()));
    }
}

TEST(vhk_gn4_stored_form, a_document_saved_and_reopened_keeps_the_context) {
    ASSERT_TRUE(installed);
    test::temp_folder folder;
    // The file manager is built on both the folder and the pool. Locals are destroyed in reverse
    // order, so it goes first and the temporary folder last.
    worker_threadpool pool(2);
    auto const& processor = model_of(t::processor);
    context x(t::processor);
    x.values.chirp_level_offset = -6.0;
    x.values.sound3d_height1_selection = Sound3DHeight1Selection::front_dolby;
    x.values.sound3d_height2_selection = Sound3DHeight2Selection::back_in_ceiling;
    x.values.sound3d_height3_selection = Sound3DHeight3Selection::off;
    x.values.profiles.at(p1).name = "Cinema";
    x.values.profiles.at(p1).wides = true;
    x.values.profiles.at(p1).subwoofers_count = 2;
    x.values.profiles.at(p2).enabled = true;
    x.values.profiles.at(p2).name = "Late";
    x.values.profiles.at(p2).num_pos = 10;

    persisted_file doc;
    doc.info = {std::string(processor.friendly_name()), std::string(processor.name()),
                std::string(processor.brand_name()), "SN-61"};
    // The metadata gets a clone, so x stays here unchanged as the reference for the comparison
    // after reopening.
    doc.measurement_metadata = audio_measurements_metadata(processor.name(), x.clone());
    file_manager files(folder.str(), pool);
    const std::string path = (folder.path() / "cinema.qor3").string();
    ASSERT_TRUE(files.save_as(path, doc));
    auto opened = files.open(path);
    {
        // The shared profile pointer is cleared under its mutex before the first assertion on the
        // opened document. An assertion that fails returns at once and would otherwise skip the
        // reset for later tests. The block releases the lock before the checks.
        std::lock_guard lock(user_context::mutex);
        user_context::profile = nullptr;
    }
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->measurement_metadata.get_code_name(), processor.name());
    auto const* back = dynamic_cast<context const*>(opened->measurement_metadata.get_measurement_context());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->equals(x));
    EXPECT_EQ(back->get_profile_name(p2), "Late");
    // The test never sets the document's own units, so this checks that their default comes back
    // from disk.
    EXPECT_EQ(opened->distance_units, distance_units::Metric);
}

}  // namespace
}  // namespace qor::gn4_priv
