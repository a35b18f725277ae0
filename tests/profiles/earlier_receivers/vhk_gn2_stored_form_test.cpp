// The earlier family's measurement context in a correction document: the written form, the
// reading rules and their errors, and a save and reopen through the file manager.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_management/file_manager.h"
#include "file_management/json/json_text.h"
#include "file_management/user_context.h"
#include "support/profiles/gn2_models.h"
#include "profiles/earlier_receivers/vhk_gn2_contexts.h"
#include "profiles/registry/all_families.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using namespace gn2_priv;
using test::gn2_of_type;
using nlohmann::json;
using p = basic_speaker_profile;

// Initialising this constant installs the families once, so that the test bodies find them
// registered. The golden text test asserts it.
const bool installed = [] {
    profiles::install_all_families();
    return true;
}();

// A type-2 context as a device might have reported it, normalised.
vhk_measurement_context reported_type_2() {
    // Constructing with the type fills in the model's profiles and defaults, which is why at()
    // below finds its keys.
    vhk_measurement_context c(2);
    c.mcu_version = {1, 4, 9};
    c.chirp_level_offset = -2.5;
    c.back_amp_selection = GN2BackAmpSelection::zone_2;
    c.height2_amp_selection = GN2Height2AmpSelection::zone_2;  // taken by the backs: becomes 0
    c.height1_selection = GN2Height1Selection::front_dolby;
    c.height2_selection = GN2Height2Selection::back_dolby;
    auto& first = c.profiles.at(&p::profile1);
    first.centers = first.subwoofers = first.heights_1 = true;
    auto& second = c.profiles.at(&p::profile2);
    // Set by hand because the second profile is off by default. Its count of 7 and its own name
    // also differ from the defaults, so losing them would be noticed.
    second.enabled = true;
    second.surrounds = second.backs = true;
    second.num_pos = 7;
    second.name = "Den";
    // Normalising comes last, once the amplifier selections that conflict are both in place.
    c.normalize();
    return c;
}

// Reads through the model's public entry and hands back the concrete type. A null result or a
// context of another type throws while the first pointer still owns the object, so nothing leaks.
std::unique_ptr<vhk_measurement_context> read(gn2_model_type type, const json& j) {
    auto context = gn2_of_type(type).measurement_context_from_json(j);
    auto* typed = dynamic_cast<vhk_measurement_context*>(context.get());
    if (typed == nullptr) throw std::logic_error("not an earlier-family context");
    // Ownership is given up only after the cast has succeeded, and the next statement takes it
    // over with nothing in between that can throw.
    context.release();
    return std::unique_ptr<vhk_measurement_context>(typed);
}

// Runs the reading and expects an error of type E with exactly this text.
template <class E>
std::function<void(const std::function<void()>&)> fails_with(std::string text) {
    // The text is captured by value because the returned function outlives this call.
    return [text](const std::function<void()>& reading) {
        try {
            reading();
            ADD_FAILURE() << "read without an error";
        } catch (const E& e) {
            // The specific handler has to stand before the general one, since the error types used
            // derive from std::exception. The library's json::out_of_range is not a
            // std::out_of_range, so naming the wrong one of the two ends in the general handler
            // and fails.
            EXPECT_EQ(std::string(e.what()), text);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "another error: " << e.what();
        }
    };
}

// Pins the exact text of a saved context, so a renamed key, a changed enum number or a different
// default breaks this test. Documents already saved depend on that form.
TEST(vhk_gn2_context_json, a_normalised_context_writes_the_golden_text) {
    ASSERT_TRUE(installed);
    const auto c = reported_type_2();
    // The getter gives zero while the golden text holds -2.5: the version gates the use of the
    // offset, not what is stored or written.
    ASSERT_EQ(c.get_chirp_level_offset(), 0.0) << "controller 1.4.9 ignores the offset";
    // Profiles 3 and 4 as constructed.
    const auto unused = [](const char* name) {
        // Keys stand in alphabetical order because the JSON library keeps its objects sorted. A
        // new key has to go into its sorted place here.
        return std::string(R"("backs":false,"centers":false,"enabled":false,"heights_1":false,"heights_2":false,)") +
               R"("name":")" + name + R"(","num_pos":5,"subwoofers":false,"surrounds":false)";
    };
    // Enums are written as their numbers: zone_2 as 1, front_dolby as 1, back_dolby as 4. The
    // second amplifier selection is 0 because normalising cleared it. The profiles are a list of
    // key and value pairs, in the order of the profiles.
    const std::string golden =
        R"({"type":2,"values":{"backAmpSelection":1,"chirp_level_offset":-2.5,"height1Selection":1,)"
        R"("height2AmpSelection":0,"height2Selection":4,"mcu_version":"1.4.9","profiles":[)"
        R"({"key":"Profile 1","value":{"backs":false,"centers":true,"enabled":true,"heights_1":true,)"
        R"("heights_2":false,"name":"Measurement A","num_pos":5,"subwoofers":true,"surrounds":false}},)"
        R"({"key":"Profile 2","value":{"backs":true,"centers":false,"enabled":true,"heights_1":false,)"
        R"("heights_2":false,"name":"Den","num_pos":7,"subwoofers":false,"surrounds":true}},)"
        R"({"key":"Profile 3","value":{)" + unused("Measurement C") + R"(}},)" +
        R"({"key":"Profile 4","value":{)" + unused("Measurement D") + R"(}}]},)" + R"("version":2})";
    EXPECT_EQ(to_json_text(gn2_of_type(2).measurement_context_to_json(c)), golden);

    // Written as held: not normalised, and the offset as stored.
    vhk_measurement_context raw(5);
    // No enumerator is 12 on purpose: had the writer normalised, another number would come out.
    // The reader, in contrast, does normalise, as the table below shows.
    raw.height1_selection = static_cast<GN2Height1Selection>(12);
    const json j = gn2_of_type(5).measurement_context_to_json(raw);
    EXPECT_EQ(j["values"]["height1Selection"], 12);
    // 3 is what a new type 5 context holds when no receiver has reported anything.
    EXPECT_EQ(j["values"]["backAmpSelection"], 3);
    EXPECT_EQ(j["values"]["mcu_version"], "0.0.0");
}

// Each row takes a valid document for its model, spoils or changes one thing, and then either
// expects an exact error or checks the context that was read. Exactly one of the two functions is
// set; the loop at the end chooses by whether an error is expected.
TEST(vhk_gn2_context_json, reading) {
    struct row {
        const char* what;
        gn2_model_type type;
        std::function<void(json&)> change;
        // Either the error's text (with a check of its type) or a check of the context read.
        std::function<void(const std::function<void()>&)> expect_error;
        std::function<void(vhk_measurement_context const&)> check;
    };
    // Builds the valid document the rows start from. Its count of 9, the name "Room" and the
    // enabled profiles differ from the defaults, so a row can tell values that were read from
    // values that were filled in.
    const auto written = [](gn2_model_type type) {
        vhk_measurement_context c(type);
        c.chirp_level_offset = -3.0;
        c.height1_selection = GN2Height1Selection::back_on_wall;
        c.height2_selection = GN2Height2Selection::middle_dolby;
        // Bound by reference, so the assignments change the settings in the context itself.
        for (auto& [profile, settings] : c.profiles) {
            settings.enabled = true;
            settings.centers = true;
            settings.num_pos = 9;
            settings.name = "Room";
        }
        return gn2_of_type(type).measurement_context_to_json(c);
    };
    // The return type is spelled out because a plain lambda would return a copy, and the rows'
    // changes would then miss the document.
    auto profiles_of = [](json& j) -> json& { return j["values"]["profiles"]; };
    const std::vector<row> rows = {
        {"an older version reads as the model's defaults", 0, [](json& j) { j["version"] = 1; }, nullptr,
         [](vhk_measurement_context const& c) {
             // The document still holds 9 positions and the name "Room", so finding 5 and
             // "Measurement D" shows that an old version's values are passed over as a whole.
             EXPECT_TRUE(c.equals(vhk_measurement_context(0)));
             ASSERT_EQ(c.profiles.size(), 4u);
             EXPECT_EQ(c.get_profile_name(&p::profile4), "Measurement D");
             EXPECT_EQ(c.get_position_count(&p::profile2), 5u);
             EXPECT_FALSE(c.profiles.at(&p::profile2).enabled);
             EXPECT_EQ(c.back_amp_selection, GN2BackAmpSelection::not_applicable);
             EXPECT_EQ(c.height2_selection, GN2Height2Selection::back_in_ceiling);
         }},
        {"version 0 ignores values it cannot read", 3,
         [](json& j) {
             j["version"] = 0;
             // A text in this place would be a type error in a current document. Here the version
             // is looked at first, and the values are left alone.
             j["values"] = "anything";
         },
         nullptr, [](vhk_measurement_context const& c) { EXPECT_TRUE(c.equals(vhk_measurement_context(3))); }},
        {"another model type", 2, [](json& j) { j["type"] = 1; },
         fails_with<std::runtime_error>("Invalid vhk gn2 model type"), nullptr},
        {"a model's profile missing", 8, [&](json& j) { profiles_of(j).erase(1); },
         fails_with<std::out_of_range>("container does not have an element with the specified key"), nullptr},
        {"a profile listed twice keeps its first settings", 8,
         [&](json& j) {
             // A copy of the first entry with 6 positions goes to the end of the list. Reading 9
             // shows that the earlier entry wins, and the later one neither overwrites it nor adds
             // a profile.
             json again = profiles_of(j)[0];
             again["value"]["num_pos"] = 6;
             profiles_of(j).push_back(again);
         },
         nullptr,
         [](vhk_measurement_context const& c) {
             ASSERT_EQ(c.profiles.size(), 2u);
             EXPECT_EQ(c.get_position_count(&p::profile1), 9u);
         }},
        {"an empty or absent name reads as the default, another is kept exactly", 9,
         [&](json& j) {
             // The name is the one entry of a profile shown to be optional. Compare the rows below
             // where a missing group flag is an error.
             profiles_of(j)[0]["value"]["name"] = "";
             profiles_of(j)[1]["value"].erase("name");
         },
         nullptr,
         [](vhk_measurement_context const& c) {
             EXPECT_EQ(c.get_profile_name(&p::profile1), "Measurement A");
             EXPECT_EQ(c.get_profile_name(&p::profile2), "Measurement B");
         }},
        {"a name is kept exactly", 9, [&](json& j) { profiles_of(j)[1]["value"]["name"] = " Den  2 "; }, nullptr,
         [](vhk_measurement_context const& c) { EXPECT_EQ(c.get_profile_name(&p::profile2), " Den  2 "); }},
        {"a profile the model does not have is dropped and not written again", 9,
         [&](json& j) {
             // Profile 3 is a known name, but type 9 has two profiles. The extra entry is put in
             // front, so matching by position instead of by key would give the wrong result. An
             // unknown name such as "Profile 9" is an error instead.
             json third = profiles_of(j)[0];
             third["key"] = "Profile 3";
             profiles_of(j).insert(profiles_of(j).begin(), third);
         },
         nullptr,
         [](vhk_measurement_context const& c) {
             ASSERT_EQ(c.profiles.size(), 2u);
             EXPECT_FALSE(c.profiles.contains(&p::profile3));
             // Writing the context again shows that the dropped entry was not carried along
             // unseen.
             const json again = gn2_of_type(9).measurement_context_to_json(c);
             EXPECT_EQ(again["values"]["profiles"].size(), 2u);
             EXPECT_EQ(again["values"]["profiles"][0]["key"], "Profile 1");
         }},
        {"the reader normalises", 2,
         [](json& j) {
             // Both values are numbers the JSON reading accepts but this model cannot use. They
             // are corrected without an error.
             j["values"]["backAmpSelection"] = 2;
             j["values"]["height1Selection"] = 12;
         },
         nullptr,
         [](vhk_measurement_context const& c) {
             EXPECT_EQ(c.back_amp_selection, GN2BackAmpSelection::main_back);
             EXPECT_EQ(c.height1_selection, GN2Height1Selection::off);
             // The document held a valid second height selection, yet it reads as off once the
             // first one has become off. The profile flags are left as they were.
             EXPECT_EQ(c.height2_selection, GN2Height2Selection::off);
             EXPECT_TRUE(c.profiles.at(&p::profile1).centers);
         }},
        {"the controller version may be absent", 2, [](json& j) { j["values"].erase("mcu_version"); }, nullptr,
         [](vhk_measurement_context const& c) { EXPECT_EQ(c.mcu_version, version_t{}); }},
        {"a controller version of another form", 2, [](json& j) { j["values"]["mcu_version"] = "1.5"; },
         fails_with<std::invalid_argument>("version strings must have format x.y.z"), nullptr},
        {"no type", 2, [](json& j) { j.erase("type"); },
         fails_with<json::out_of_range>("[json.exception.out_of_range.403] key 'type' not found"),
         nullptr},
        {"no version", 2, [](json& j) { j.erase("version"); },
         fails_with<json::out_of_range>("[json.exception.out_of_range.403] key 'version' not found"),
         nullptr},
        {"values that are not an object", 2, [](json& j) { j["values"] = json::array(); },
         fails_with<json::type_error>("[json.exception.type_error.302] type must be object, but is array"),
         nullptr},
        {"no offset", 2, [](json& j) { j["values"].erase("chirp_level_offset"); },
         fails_with<json::out_of_range>("[json.exception.out_of_range.403] key 'chirp_level_offset' not found"),
         nullptr},
        {"no selection", 2, [](json& j) { j["values"].erase("height2Selection"); },
         fails_with<json::out_of_range>("[json.exception.out_of_range.403] key 'height2Selection' not found"),
         nullptr},
        {"no profiles", 2, [](json& j) { j["values"].erase("profiles"); },
         fails_with<json::out_of_range>("[json.exception.out_of_range.403] key 'profiles' not found"),
         nullptr},
        {"a profile without its key", 2, [&](json& j) { profiles_of(j)[2].erase("key"); },
         fails_with<json::out_of_range>("[json.exception.out_of_range.403] key 'key' not found"),
         nullptr},
        {"a profile value that is not an object", 2, [&](json& j) { profiles_of(j)[2]["value"] = 5; },
         fails_with<json::type_error>("[json.exception.type_error.302] type must be object, but is number"),
         nullptr},
        {"a group flag missing", 2, [&](json& j) { profiles_of(j)[3]["value"].erase("heights_2"); },
         fails_with<json::out_of_range>("[json.exception.out_of_range.403] key 'heights_2' not found"),
         nullptr},
        {"a flag that is a text", 2, [&](json& j) { profiles_of(j)[0]["value"]["enabled"] = "yes"; },
         fails_with<json::type_error>("[json.exception.type_error.302] type must be boolean, but is string"),
         nullptr},
        {"a position count that is a text", 2, [&](json& j) { profiles_of(j)[0]["value"]["num_pos"] = "5"; },
         fails_with<json::type_error>("[json.exception.type_error.302] type must be number, but is string"),
         nullptr},
        {"an unknown profile", 2, [&](json& j) { profiles_of(j)[1]["key"] = "Profile 9"; },
         fails_with<target_profile_serializer::lookup_error>("Invalid name lookup in basic_speaker_profile::lookup"),
         nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Every row starts from a fresh document, so one change cannot reach the next row.
        json j = written(r.type);
        r.change(j);
        if (r.expect_error) {
            // The reading is passed on as a function, so that the checker can run it inside its
            // own try block.
            r.expect_error([&] { (void)gn2_of_type(r.type).measurement_context_from_json(j); });
        } else {
            // Going through read() also proves the concrete type before the check sees the
            // context.
            r.check(*read(r.type, j));
        }
    }
}

// The context was normalised before writing, so the reader's own normalising has nothing left to
// change. Equality is asked in both directions, and the version and the offset are compared
// separately, so the result does not rest on what equals() covers.
TEST(vhk_gn2_context_json, writing_then_reading_gives_an_equal_context) {
    const auto c = reported_type_2();
    const auto back = read(2, gn2_of_type(2).measurement_context_to_json(c));
    EXPECT_TRUE(back->equals(c));
    EXPECT_TRUE(c.equals(*back));
    EXPECT_EQ(back->mcu_version, (version_t{1, 4, 9}));
    EXPECT_EQ(back->chirp_level_offset, -2.5);
}

// Takes the context through a real file: into the metadata, saved, reopened, and cast back to the
// family's type.
TEST(vhk_gn2_context_json, a_document_saved_and_reopened_keeps_its_context) {
    test::temp_folder folder;
    // Folder and threads are declared outside the inner block, so both outlive the file manager
    // that uses them.
    worker_threadpool pool{2};
    auto const& model = gn2_of_type(2);
    persisted_file doc;
    doc.info = {std::string(model.friendly_name()), std::string(model.name()), std::string(model.brand_name()),
                "SN-0042"};
    const auto c = reported_type_2();
    // The metadata gets its own clone, which leaves c untouched for the comparison after
    // reopening.
    doc.measurement_metadata = audio_measurements_metadata(model.name(), c.clone());
    {
        file_manager files(folder.str(), pool);
        const std::string path = (folder.path() / "den.qor3").string();
        ASSERT_TRUE(files.save_as(path, doc));
        const auto opened = files.open(path);
        // Checked before the first dereference, because a file that could not be opened gives an
        // empty optional.
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(opened->measurement_metadata.get_code_name(), model.name());
        auto const* back =
            dynamic_cast<vhk_measurement_context const*>(opened->measurement_metadata.get_measurement_context());
        // Null here means that no context came back, or one of another type; the lines below need
        // it to be set.
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->equals(c));
        EXPECT_EQ(back->mcu_version, (version_t{1, 4, 9}));
        EXPECT_EQ(back->get_profile_name(&p::profile2), "Den");
    }
    // The user context is static and outlives this test, so its profile is cleared for the tests
    // that follow. The inner block has ended by now, so the file manager is destroyed before this
    // lock is taken.
    std::lock_guard lock(user_context::mutex);
    user_context::profile = nullptr;
}

}  // namespace
}  // namespace qor
