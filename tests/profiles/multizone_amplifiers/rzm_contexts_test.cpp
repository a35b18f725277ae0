// The multi-zone measurement context: its stored form, the speakers and plan of the measured
// zone, its equality, and the customisation rows as the configuration screen edits them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "profiles/multizone_amplifiers/rzm.h"
#include "profiles/multizone_amplifiers/rzm_detail.h"
#include "support/recorded_rows.h"

namespace qor {
namespace {

using rzm_internal::audio_mode_t;
using rzm_internal::measurement_context_implementation;
using rzm_internal::user_measured_mode_t;

// Exercises the measurement context in memory, with no device. A context built with false starts
// with four zones and one built with true with eight; the tests change its public fields and read
// back the speakers, the plan, the equality or the customisation rows. The JSON tests go through
// the model's own writer and reader, because the reader also checks a document against its model.
// The model helpers pick by position in rzm::models(), four zones first and eight second, and the
// reference cast throws if an entry is not an rzm.
rzm const& model(std::size_t i) { return dynamic_cast<rzm const&>(*rzm::models().at(i)); }
rzm const& four_zone() { return model(0); }
rzm const& eight_zone() { return model(1); }

speaker const* L() { return basic_speaker::left_speaker(); }
speaker const* R() { return basic_speaker::right_speaker(); }
speaker const* S() { return basic_speaker::subwoofer(); }

// A valid document of the model, as the model writes its default context.
nlohmann::json document_of(rzm const& m) {
    // The flag has to follow the model: a context with the wrong z8 value would be refused by the
    // same model's reader, and the unedited case would fail.
    return m.measurement_context_to_json(measurement_context_implementation(m.z8 != 0));
}

// Each case makes one change to a valid document, so the expected message can be traced to that
// change. Both the refusals raised by the reader itself and the exceptions of the JSON library are
// compared by their full text.
TEST(rzm_context, the_reader_checks_version_first_then_every_key_and_the_model) {
    struct reading {
        const char* what;
        rzm const& (*model)();
        std::function<void(nlohmann::json&)> edit;
        std::string error;  // empty: accepted
    };
    // Builds a list of n zones that differ only in zone_index, 0 to n - 1, so the number of zones
    // is the one thing a case puts to the test.
    auto zones_of = [](nlohmann::json& d, std::size_t n) {
        // Takes a copy, not a reference; the next statement replaces the array this zone came
        // from.
        auto zone = d["zones"][0];
        d["zones"] = nlohmann::json::array();
        for (std::size_t i = 0; i < n; ++i) {
            zone["zone_index"] = i;
            d["zones"].push_back(zone);
        }
    };
    // The pairs mark the limits: 0 and 10 positions pass and 11 fails; index 4 is the first one
    // past four zones. Five zones are too many for the four-zone model, while three on the
    // eight-zone model pass, since a list may be shorter than the model allows.
    const std::vector<reading> cases{
        {"as written", four_zone, [](nlohmann::json&) {}, ""},
        {"z8 on a four-zone model", four_zone, [](nlohmann::json& d) { d["z8"] = true; },
         "z8 variant selector did not match"},
        {"five zones on a four-zone model", four_zone, [&](nlohmann::json& d) { zones_of(d, 5); }, "too many zones"},
        {"three zones on an eight-zone model", eight_zone, [&](nlohmann::json& d) { zones_of(d, 3); }, ""},
        {"index past the zones", four_zone, [](nlohmann::json& d) { d["measured_zone_index"] = 4; },
         "measured_zone_index is out of range"},
        {"10 positions", four_zone, [](nlohmann::json& d) { d["number_of_positions"] = 10; }, ""},
        {"0 positions", four_zone, [](nlohmann::json& d) { d["number_of_positions"] = 0; }, ""},
        {"11 positions", four_zone, [](nlohmann::json& d) { d["number_of_positions"] = 11; },
         "number_of_positions was out of range"},
        {"zone mode 4", four_zone, [](nlohmann::json& d) { d["zones"][2]["mode"] = 4; }, "invalid value"},
        {"user mode 3", four_zone, [](nlohmann::json& d) { d["user_measured_mode"] = 3; }, "invalid value"},
        {"version 2 with everything else wrong", four_zone,
         [](nlohmann::json& d) {
             // Replaces the whole document: z8 has the wrong type, 99 positions are out of range
             // and the zones are gone. The expected error is still the version, which fixes that
             // the version is checked before the rest.
             d = {{"version", 2}, {"z8", "yes"}, {"number_of_positions", 99}};
         },
         "invalid version"},
        {"zones not an array", four_zone, [](nlohmann::json& d) { d["zones"] = 3; },
         "[json.exception.type_error.302] type must be array, but is number"},
        {"no measured zone", four_zone, [](nlohmann::json& d) { d.erase("measured_zone_index"); },
         "[json.exception.out_of_range.403] key 'measured_zone_index' not found"},
        {"a zone without its index", four_zone, [](nlohmann::json& d) { d["zones"][1].erase("zone_index"); },
         "[json.exception.out_of_range.403] key 'zone_index' not found"},
    };
    for (auto const& c : cases) {
        // A fresh document for each case keeps one edit from leaking into the next.
        nlohmann::json d = document_of(c.model());
        c.edit(d);
        // Stays empty when the reader returns, so the one comparison after the try catches a wrong
        // message, an unexpected refusal and an unexpected acceptance alike.
        std::string error;
        try {
            auto context = c.model().measurement_context_from_json(d);
            EXPECT_NE(context, nullptr) << c.what;
        } catch (std::exception const& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << c.what;
    }
}

// Sets values away from the defaults, writes and reads them, and compares in both directions so
// that equals has to be symmetric. Dropping the last zone shows that seven zones on an eight-zone
// model stay seven and are not filled up again.
TEST(rzm_context, a_written_context_reads_back_equal) {
    measurement_context_implementation c(true);
    c.zones[3] = {true, false, audio_mode_t::mono, true, "Patio", -2.5, 3};
    c.zones.pop_back();
    // Must stay below the seven zones left, or the reader refuses the document. The profile name
    // at the end is taken from this zone.
    c.measured_zone_index = 3;
    c.number_of_positions = 7;
    c.user_measured_mode = user_measured_mode_t::right_only;
    auto back = eight_zone().measurement_context_from_json(eight_zone().measurement_context_to_json(c));
    EXPECT_TRUE(back->equals(c));
    EXPECT_TRUE(c.equals(*back));
    auto const& read = dynamic_cast<measurement_context_implementation const&>(*back);
    EXPECT_EQ(read.zones.size(), 7U);
    EXPECT_EQ(read.zones[3].name, "Patio");
    EXPECT_EQ(read.get_profile_name(nullptr), "<NOTR>Patio");
}

// The double epsilon is about 2.2e-16: an offset of 1e-17 lies below it and counts as equal to the
// untouched context, 1e-15 lies above it and does not. Names and the number of zones have no such
// tolerance.
TEST(rzm_context, offsets_closer_than_the_double_epsilon_are_equal) {
    measurement_context_implementation a(false);
    measurement_context_implementation b(false);
    b.zones[0].chirp_level_offset = 1e-17;
    EXPECT_TRUE(a.equals(b));
    b.zones[0].chirp_level_offset = 1e-15;
    EXPECT_FALSE(a.equals(b));
    // Starts again from an equal context, so the next inequality can come from the name alone.
    b = a;
    b.zones[2].name = "Other";
    EXPECT_FALSE(a.equals(b));
    b = a;
    b.zones.pop_back();
    EXPECT_FALSE(a.equals(b));
}

TEST(rzm_context, the_measured_zone_gives_speakers_plan_channels_and_level) {
    measurement_context_implementation c(false);
    c.measured_zone_index = 1;
    // The fourth value, true, is the subwoofer flag that puts S() in the speakers below; 1.5 is
    // the level offset read back later, and the last value is the zone's index.
    c.zones[1] = {false, false, audio_mode_t::mono, true, "Den", 1.5, 1};
    c.user_measured_mode = user_measured_mode_t::right_only;
    EXPECT_EQ(c.get_speakers(), (std::vector<speaker const*>{R(), S()}));
    const auto plan = c.get_measurement_plan();
    // Two speakers at the default five positions give 10 entries. The speakers alternate within a
    // position, R then S, so entry 9 is the last speaker at position 5.
    ASSERT_EQ(plan.size(), 10U);
    EXPECT_EQ(plan[0].speaker, R());
    EXPECT_EQ(plan[1].speaker, S());
    EXPECT_EQ(plan[9].position->number(), 5);
    EXPECT_EQ(c.get_chirp_level_offset(), 1.5);
    // The setter writes through to the measured zone's own entry, so the level is kept per zone.
    c.set_chirp_level_offset(-3.0);
    EXPECT_EQ(c.zones[1].chirp_level_offset, -3.0);
    // Left still has a channel although the user choice is right only: the lookup does not depend
    // on which speakers are being measured.
    EXPECT_EQ(c.get_channel_index(L(), nullptr), 22);
    EXPECT_EQ(c.get_channel_index(R(), nullptr), 23);
    EXPECT_EQ(c.get_channel_index(S(), nullptr), 2);
    // One past the last of the four zones, so the lookup has to throw instead of reading outside
    // the list.
    c.measured_zone_index = 4;
    EXPECT_THROW(c.get_speakers(), std::out_of_range);
}

TEST(rzm_context, speakers_follow_the_zone_mode_and_the_user_choice) {
    struct row {
        audio_mode_t mode;
        user_measured_mode_t user;
        std::vector<speaker const*> speakers;
    };
    using A = audio_mode_t;
    using U = user_measured_mode_t;
    // Only a mono zone follows the user's choice. Stereo gives both speakers even with right only
    // chosen, and a left or right input gives its own side even when the user chose the other one.
    const std::vector<row> rows{
        {A::stereo, U::right_only, {L(), R()}}, {A::mono, U::left_and_right, {L(), R()}},
        {A::mono, U::left_only, {L()}},         {A::mono, U::right_only, {R()}},
        {A::left, U::right_only, {L()}},        {A::right, U::left_only, {R()}},
    };
    for (auto const& r : rows) {
        measurement_context_implementation c(false);
        c.zones[0].mode = r.mode;
        c.user_measured_mode = r.user;
        EXPECT_EQ(c.get_speakers(), r.speakers) << static_cast<int>(r.mode) << static_cast<int>(r.user);
    }
}

// Calling customize() changes the context itself, not just the rows it returns: the zone taken by
// the bridge is erased from c.zones, leaving three of four. The remaining zones keep their
// zone_index, so position 1 now holds index 2, and a position in the list may no longer be used as
// the zone's index.
TEST(rzm_context, customising_drops_bridged_partners_and_offers_the_remaining_zones) {
    measurement_context_implementation c(false);
    c.zones[0].bridged = true;  // stereo: takes zone 2
    for (std::size_t i = 0; i < c.zones.size(); ++i) {
        // Distinct names show in the row's labels which zones were kept: Z2 is the one that has to
        // be missing.
        c.zones[i].name = "Z" + std::to_string(i + 1);
    }
    auto r = c.customize();
    test::recorded_rows rows(r.rows);
    EXPECT_EQ(rows.labels(), (std::vector<std::string>{"Zone", "Number of positions", "Measure"}));
    ASSERT_EQ(c.zones.size(), 3U);
    EXPECT_EQ(c.zones[1].zone_index, 2U);
    EXPECT_EQ(rows.at("Zone").labels->get(), (std::vector<std::string>{"<NOTR>Z1", "<NOTR>Z3", "<NOTR>Z4"}));
    EXPECT_TRUE(r.profile_rows.empty());
    EXPECT_TRUE(r.profile_measured_speakers.empty());
    // The bridged stereo zone shows its fixed choice.
    EXPECT_FALSE(rows.at("Measure").is_enabled());
    // Only the label of the entry in force is replaced, here the first; the other two keep their
    // plain texts.
    EXPECT_EQ(rows.at("Measure").labels->get(), (std::vector<std::string>{"Stereo Bridge", "Left Only", "Right Only"}));
    EXPECT_EQ(r.measured_speakers->get(), (std::vector<speaker const*>{L(), R()}));
}

TEST(rzm_context, a_bridged_subwoofer_in_use_drops_the_next_zone) {
    measurement_context_implementation c(false);
    // With both flags set, the zone at position 2 takes the one after it, index 3, which leaves 0,
    // 1 and 2.
    c.zones[2].bridged_sub = true;
    c.zones[2].sub = true;
    c.zones[0].bridged = true;
    c.zones[0].mode = audio_mode_t::mono;  // a bridged mono zone keeps its partner
    c.customize();
    std::vector<std::uint64_t> kept;
    // Collects the stored indexes, since the positions of three remaining zones would read 0, 1, 2
    // whichever zone was dropped.
    for (auto const& z : c.zones) kept.push_back(z.zone_index);
    EXPECT_EQ(kept, (std::vector<std::uint64_t>{0, 1, 2}));
}

// Walks the zone row through a free mono zone, a right input, a bridged left input and back. No
// zone is dropped here, as the bridged one is the last, so row entries and zone indexes agree.
TEST(rzm_context, choosing_a_zone_sets_the_measure_row_and_the_speakers) {
    measurement_context_implementation c(false);
    c.zones[0].mode = audio_mode_t::mono;
    c.zones[0].sub = true;
    c.zones[2].mode = audio_mode_t::right;
    c.zones[3].mode = audio_mode_t::left;
    c.zones[3].bridged = true;
    auto r = c.customize();
    test::recorded_rows rows(r.rows);
    auto const& measure = rows.at("Measure");
    auto const& zone = rows.at("Zone");
    std::vector<std::vector<speaker const*>> told;
    // Added after customize(), so the list starts with the first change made by the test and holds
    // no entry for the initial speakers.
    r.measured_speakers->add_monitor([&](std::vector<speaker const*> s) { told.push_back(s); });

    // An unbridged mono zone leaves the choice to the user.
    EXPECT_TRUE(measure.is_enabled());
    // Entry 2 is "Right Only"; the zone has a subwoofer, so the speakers become R and S.
    measure.index->set(2);
    EXPECT_EQ(c.user_measured_mode, user_measured_mode_t::right_only);
    EXPECT_EQ(r.measured_speakers->get(), (std::vector<speaker const*>{R(), S()}));
    EXPECT_EQ(c.get_measurement_plan().size(), 10U);

    // The input fixes the side, so the row is disabled. The choice was already right only and
    // stays at entry 2.
    zone.index->set(2);  // right input
    EXPECT_EQ(c.measured_zone_index, 2U);
    EXPECT_FALSE(measure.is_enabled());
    EXPECT_EQ(c.user_measured_mode, user_measured_mode_t::right_only);
    EXPECT_EQ(measure.index->get(), 2);
    EXPECT_EQ(r.measured_speakers->get(), (std::vector<speaker const*>{R()}));

    // The left input moves the stored choice from right only to left only, and the label of that
    // entry becomes "Mono Bridge". The monitor hears of {L} once, although zone and choice both
    // change.
    zone.index->set(3);  // bridged left input
    EXPECT_EQ(c.user_measured_mode, user_measured_mode_t::left_only);
    EXPECT_EQ(measure.labels->get(), (std::vector<std::string>{"Left and Right", "Mono Bridge", "Right Only"}));
    EXPECT_EQ(r.measured_speakers->get(), (std::vector<speaker const*>{L()}));

    // Going back to the mono zone resets the choice to both sides; the right only picked earlier
    // for this zone is not restored.
    zone.index->set(0);
    EXPECT_TRUE(measure.is_enabled());
    EXPECT_EQ(c.user_measured_mode, user_measured_mode_t::left_and_right);
    EXPECT_EQ(measure.labels->get(), (std::vector<std::string>{"Left and Right", "Left Only", "Right Only"}));
    // The zone's own speakers first (with the choice the last zone left), then the zone's choice.
    EXPECT_EQ(told,
              (std::vector<std::vector<speaker const*>>{{R(), S()}, {R()}, {L()}, {L(), S()}, {L(), R(), S()}}));

    // Entry 5 stands for ten positions, so the row's index is not the count itself.
    rows.at("Number of positions").index->set(5);
    EXPECT_EQ(c.number_of_positions, 10U);
    EXPECT_EQ(told.size(), 5U);  // the speakers did not change
}

}  // namespace
}  // namespace qor
