// The queries that read a current-family device's set-up, and the matrixing that writes its
// choices back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "device/basic_command_generator.h"
#include "device/target_property.h"
#include "procedures/measurement/auto_meas_context_proc.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "support/fakes/connection_holder_for_tests.h"
#include "support/fakes/test_dispatcher.h"
#include "support/noted_callbacks.h"
#include "support/profiles/gn4_test_support.h"

namespace {

using namespace qor;
using namespace qor::gn4_priv;
using qor::test::getter_texts;
using qor::test::gn4_model;
using t = gn4_model_type;
using texts = std::vector<std::string>;

bool contains(const texts& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// One model's expected query list. The host query IDS?; is taken off before the list is compared,
// so neither the count nor the opening includes it.
struct query_row {
    t type;
    std::size_t queries;
    texts first;    // the queries that open the list
    texts absent;   // queries the model never asks
};

// The counts add up from the model's parts: the processor has 3 height queries, 9 queries for each
// of its 4 profiles and the closing units query, 3 + 36 + 1 = 40. The base receiver has 2 + 4 × 7
// + 1 = 31. A query added to the profile block therefore moves a four-profile model's count by
// four, not by one.
TEST(vhk_gn4_queries, each_model_asks_its_host_build_then_its_set_up_in_order) {
    const query_row rows[] = {
        {t::receiver_base, 31,
         {"SS3DHL?;", "SS3DH1?;", "LPSP15?;", "SSSP11?;", "SSSP18?;", "SSSP16?;", "SSSP17?;", "SSSP19?;", "SSSP1A?;",
          "LPSP25?;"},
         {"SSSP1B?;", "SSSP1C?;", "SS3DH2?;", "SSAMF?;"}},
        {t::receiver_plus, 38,
         {"SSAMF?;", "SSAMS?;", "SSAMB?;", "SS3DH1?;", "SS3DH2?;", "LPSP15?;", "SSSP11?;", "SSSP18?;", "SSSP16?;",
          "SSSP17?;", "SSSP19?;", "SSSP1A?;", "SSSP1B?;", "LPSP25?;"},
         {"SSSP1C?;", "SS3DH3?;", "SS3DHL?;", "SSAMH1?;"}},
        {t::receiver_top, 45,
         {"SSAMF?;", "SSAMS?;", "SSAMB?;", "SSAMH1?;", "SSAMH2?;", "SS3DH1?;", "SS3DH2?;", "SS3DH3?;", "LPSP15?;"},
         {"SS3DHL?;"}},
        {t::processor, 40, {"SS3DH1?;", "SS3DH2?;", "SS3DH3?;", "LPSP15?;"}, {"SSAMF?;", "SSAMS?;", "SS3DHL?;"}},
        {t::processor_top, 40, {"SS3DH1?;", "SS3DH2?;", "SS3DH3?;", "LPSP15?;"}, {"SSAMF?;", "SS3DHL?;"}},
        {t::receiver_compact, 30, {"SSAMS?;", "LPSP15?;", "SSSP11?;", "SSSP18?;", "SSSP16?;", "SSSP17?;", "SSSP19?;",
                                   "SSSP1A?;", "LPSP25?;"},
         {"SSSP1B?;", "SS3DH1?;", "IDS?;"}},
        {t::two_channel, 4, {"LPSP11?;", "Z1SPT1?;", "Z1SPT2?;", "GCDU?;"}, {"IDS?;", "LPSP15?;"}},
    };
    for (const query_row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        auto [generator, context] = gn4_model(r.type).pre_measurement_commands();
        ASSERT_TRUE(generator && context);
        texts sent = getter_texts(*generator);
        // The compact receiver and the two-channel model get no host check. Their lists start
        // directly with the set-up, and their rows name IDS?; among the absent queries.
        const bool checks_host = r.type != t::receiver_compact && r.type != t::two_channel;
        if (checks_host) {
            ASSERT_FALSE(sent.empty());
            EXPECT_EQ(sent.front(), "IDS?;");
            // With the host query gone, the count and the opening below are compared on the same
            // footing for each model.
            sent.erase(sent.begin());
        }
        EXPECT_EQ(sent.size(), r.queries);
        // Cut to the shorter length, so a list with fewer entries than the expected opening fails
        // the comparison instead of running an iterator past the end.
        const auto opening = static_cast<std::ptrdiff_t>(std::min(sent.size(), r.first.size()));
        EXPECT_EQ(texts(sent.begin(), sent.begin() + opening), r.first);
        // The units query has to close the list, because its reply converts the distances that the
        // earlier LPSP replies have stored.
        EXPECT_EQ(sent.back(), "GCDU?;");
        for (const auto& a : r.absent) {
            EXPECT_FALSE(contains(sent, a)) << a;
        }
        // Queries only, each checked by its answer.
        generator->restart();
        while (generator->hasMore()) {
            command* c = generator->pop();
            // An empty setter text means the command writes nothing; reading the set-up must leave
            // the device as it was.
            EXPECT_TRUE(c->setter().text.empty());
            EXPECT_TRUE(c->getter().expect_reply);
        }
        // A cast to a reference throws std::bad_cast when the context is of another type, so no
        // null check is needed.
        auto const& gn4 = dynamic_cast<vhk_gn4_measurement_context const&>(*context);
        EXPECT_EQ(gn4.get_chirp_level_offset(), -6.0);
    }
}

TEST(vhk_gn4_queries, the_processor_asks_each_profile_in_turn_and_the_two_channel_model_uses_channel_two) {
    auto [generator, context] = gn4_model(t::processor).pre_measurement_commands();
    const texts sent = getter_texts(*generator);
    const auto begin = std::find(sent.begin(), sent.end(), "LPSP25?;");
    ASSERT_NE(begin, sent.end());
    // The nine queries of profile 2 stand together, and the tenth entry from here already opens
    // profile 3. The profile digit comes before the item digit: SSSP21 is item 1 of profile 2.
    EXPECT_EQ(texts(begin, begin + 9), (texts{"LPSP25?;", "SSSP21?;", "SSSP28?;", "SSSP26?;", "SSSP27?;", "SSSP29?;",
                                              "SSSP2A?;", "SSSP2B?;", "SSSP2C?;"}));
    EXPECT_EQ(*(begin + 9), "LPSP35?;");

    vhk_gn4_measurement_context two(t::two_channel);
    ASSERT_EQ(two.values.profiles.size(), 1u);
    // The channel flag and the chirp offset are first set to values that building the queries must
    // overwrite. This shows that build_queries itself writes both into the context, before a reply
    // has come in.
    two.values.profiles.begin()->second.ch2 = false;
    two.values.chirp_level_offset = 3.0;
    (void)two.build_queries();
    EXPECT_TRUE(two.values.profiles.begin()->second.ch2);
    EXPECT_EQ(two.values.chirp_level_offset, -6.0);
}

// Hands a reply to the query with the getter text "<code>?;".
VGR answer(std::vector<std::shared_ptr<command>>& queries, const std::string& code, const std::string& value) {
    // The query stays in the list after it has been answered, so the same code can be answered
    // again with another value, as the rows below do.
    for (auto& q : queries) {
        if (q->getter().text == code + "?;") {
            // The reply is the code followed directly by the value, without the closing semicolon:
            // "SSAMF" and "4" give "SSAMF4".
            return q->verify_getter(code + value);
        }
    }
    // ADD_FAILURE does not leave the function. The result returned after it matches none of the
    // expected results, so the caller's comparison fails as well.
    ADD_FAILURE() << "no query " << code;
    return VGR::unrelated;
}

// One reply and the state it leaves behind. Rows without the fresh flag continue on the context of
// the row before, so their order matters, and their type is not used.
struct reply_row {
    t type;
    bool fresh;  // a new context and list before this reply
    std::string code;
    std::string value;
    VGR result;
    // Reads the checked value as a double, so that enums, flags, counts and distances can share
    // one column.
    std::function<double(vhk_gn4_measurement_context const&)> field;
    double stored;
};

// A failed reply may still have changed the context, so each row checks the stored value as well
// as the result. For the front amplifier "5" fails but is stored, "A" is read as hexadecimal 10
// and stored too, while "1x" does not parse and leaves the 10 in place.
TEST(vhk_gn4_queries, replies_fill_the_context_and_the_unit_converts_the_distances) {
    const auto front = [](vhk_gn4_measurement_context const& c) {
        return static_cast<double>(c.values.front_amp_selection_vard);
    };
    // The return type is written out to hand back a reference; a deduced type would copy the
    // profile's values on each call. A missing profile 1 makes at() throw.
    const auto first = [](vhk_gn4_measurement_context const& c) -> vhk_gn4_profile_values const& {
        return c.values.profiles.at(&basic_speaker_profile::profile1);
    };
    // The flag comes from a hexadecimal digit: "0" clears it, while "1" and "F" both set it.
    const auto surrounds = [&](vhk_gn4_measurement_context const& c) { return first(c).surrounds ? 1.0 : 0.0; };
    const auto subwoofers = [&](vhk_gn4_measurement_context const& c) { return double(first(c).subwoofers_count); };
    // Distances are stored as received until the units reply scales them: 69 becomes 345 with
    // units 1 (times 5), and 68 becomes 136 with units 0 (times 2). Units "2" fails and leaves the
    // distance at 68.
    const auto distance = [&](vhk_gn4_measurement_context const& c) { return first(c).front_left_distance; };
    // The unit is stored even when its reply fails: after "2" the field holds 2, and the
    // unparsable "1x" that follows does not change it.
    const auto units = [](vhk_gn4_measurement_context const& c) { return double(static_cast<int>(c.values.units)); };
    const auto pesk = [](vhk_gn4_measurement_context const& c) {
        return double(static_cast<int>(c.values.sound3d_height_selection_1h_pesk));
    };
    // On the compact receiver SSAMS fills the PESK height selection instead. This field is read to
    // show that the same reply leaves the surround amplifier selection unknown.
    const auto vard_surround = [](vhk_gn4_measurement_context const& c) {
        return double(static_cast<int>(c.values.surround_amp_selection_vard));
    };
    const reply_row rows[] = {
        {t::receiver_plus, true, "SSAMF", "4", VGR::done, front, 4},
        {t::receiver_plus, false, "SSAMF", "5", VGR::failed, front, 5},
        {t::receiver_plus, false, "SSAMF", "A", VGR::failed, front, 10},
        {t::receiver_plus, false, "SSAMF", "1x", VGR::failed, front, 10},
        {t::receiver_plus, false, "SSSP18", "0", VGR::done, surrounds, 0},
        {t::receiver_plus, false, "SSSP18", "1", VGR::done, surrounds, 1},
        {t::receiver_plus, false, "SSSP18", "0", VGR::done, surrounds, 0},
        {t::receiver_plus, false, "SSSP18", "F", VGR::done, surrounds, 1},
        {t::receiver_plus, false, "SSSP11", "3", VGR::done, subwoofers, 3},
        {t::receiver_plus, false, "SSSP11", "6", VGR::failed, subwoofers, 6},
        {t::processor, true, "LPSP15", "69", VGR::done, distance, 69},
        {t::processor, false, "GCDU", "1", VGR::done, distance, 345},
        {t::processor, false, "GCDU", "1", VGR::done, units, 1},
        {t::processor, true, "LPSP15", "68", VGR::done, distance, 68},
        {t::processor, false, "GCDU", "0", VGR::done, distance, 136},
        {t::processor, false, "GCDU", "0", VGR::done, units, 0},
        {t::processor, true, "LPSP15", "68", VGR::done, distance, 68},
        {t::processor, false, "GCDU", "2", VGR::failed, distance, 68},
        {t::processor, false, "GCDU", "1x", VGR::failed, units, 2},
        {t::receiver_compact, true, "SSAMS", "3", VGR::done, pesk, 3},
        {t::receiver_compact, false, "SSAMS", "3", VGR::done, vard_surround,
         static_cast<int>(SurroundAmpSelection_vard::unknown)},
    };
    // Starts out null, so the first row has to be a fresh one.
    std::unique_ptr<vhk_gn4_measurement_context> context;
    std::vector<std::shared_ptr<command>> queries;
    for (const reply_row& r : rows) {
        SCOPED_TRACE(r.code + r.value);
        if (r.fresh) {
            // The replies write into the context that built the queries, so the old queries are
            // dropped before their context is replaced.
            queries.clear();
            context = std::make_unique<vhk_gn4_measurement_context>(r.type);
            queries = context->build_queries();
        }
        // The reply must be handed over before the field is read, as the stored value is the
        // effect of this call.
        EXPECT_EQ(answer(queries, r.code, r.value), r.result);
        EXPECT_EQ(r.field(*context), r.stored);
    }
}

// Each row changes a few choices on default values and expects the complete list of setters in
// order. Setters for choices that a row does not touch come from the defaults, such as the SSAMF4,
// SSAMS3 and SSAMH13 of the top receiver.
TEST(vhk_gn4_matrixing, the_choices_go_back_as_setters_read_back_by_their_queries) {
    struct row {
        t type;
        std::function<void(vhk_gn4_measurement_context_all_values&)> set;
        // Passed on to append_matrixing. With the same choices on the top receiver, true turns
        // SS3DH16 into SS3DH10 and SS3DH34 into SS3DH30, while SS3DH25 is sent either way.
        bool in_ceiling;
        texts setters;
    };
    using v = vhk_gn4_measurement_context_all_values;
    const row rows[] = {
        {t::receiver_base, [](v& x) { x.sound3d_height_selection_1h = Sound3DHeightSelection_1H::back_no_atmos; },
         false, {"SS3DHL1;"}},
        {t::receiver_base,
         [](v& x) {
             // With this selection the base receiver also sends its height 1 choice; with
             // back_no_atmos in the row above, SS3DHL1 goes out alone.
             x.sound3d_height_selection_1h = Sound3DHeightSelection_1H::height_atmos;
             x.sound3d_height1_selection = Sound3DHeight1Selection::middle_in_ceiling;
         },
         false, {"SS3DHL0;", "SS3DH13;"}},
        {t::receiver_top,
         [](v& x) {
             // Selections given by number, to make the digits easy to follow: 6 shows up as the
             // last digit of SS3DH16 and 5 as that of SS3DH25.
             x.sound3d_height1_selection = static_cast<Sound3DHeight1Selection>(6);
             x.sound3d_height2_selection = static_cast<Sound3DHeight2Selection>(5);
         },
         true, {"SSAMF4;", "SSAMS3;", "SSAMB5;", "SSAMH13;", "SSAMH24;", "SS3DH10;", "SS3DH25;", "SS3DH30;"}},
        {t::receiver_top,
         [](v& x) {
             x.sound3d_height1_selection = static_cast<Sound3DHeight1Selection>(6);
             x.sound3d_height2_selection = static_cast<Sound3DHeight2Selection>(5);
         },
         false, {"SSAMF4;", "SSAMS3;", "SSAMB5;", "SSAMH13;", "SSAMH24;", "SS3DH16;", "SS3DH25;", "SS3DH34;"}},
        {t::receiver_plus, [](v& x) { x.back_amp_selection_vard = BackAmpSelection_vard::front_bi_amp; }, false,
         {"SSAMF4;", "SSAMS3;", "SSAMB4;", "SS3DH19;", "SS3DH26;"}},
        {t::processor, [](v& x) { x.sound3d_height3_selection = Sound3DHeight3Selection::off; }, true,
         {"SS3DH10;", "SS3DH20;", "SS3DH33;"}},
        {t::receiver_compact,
         [](v& x) { x.sound3d_height_selection_1h_pesk = Sound3DHeightSelection_1H_PESK::back_on_wall; }, true,
         {"SSAMS7;"}},
        {t::two_channel, [](v&) {}, false, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        // New values for each row, so that no choice carries over from the model before.
        vhk_gn4_measurement_context_all_values values;
        r.set(values);
        basic_command_generator g;
        // The defaults are the same for each model, but the model decides which of them are sent.
        // The untouched heights go out as 9 and 6 for the plus receiver without in-ceiling
        // speakers, and as 0 and 0 for the processor with them. A height 3 switched off stays 3
        // even then. The two-channel model sends nothing.
        values.append_matrixing(r.type, g, r.in_ceiling);
        texts setters;
        for (auto& c : g.commands) {
            setters.emplace_back(c.setter().text);
            // The setter itself expects no reply; the choice is confirmed by the query of the same
            // code.
            EXPECT_FALSE(c.setter().expect_reply);
            EXPECT_EQ(c.getter().text, c.code + "?;");
        }
        EXPECT_EQ(setters, r.setters);
    }
}

// Runs the context procedure against the scripted processor and collects what its callbacks
// deliver. A test changes the device's values first, then calls run once, then takes the mutex to
// read the lists.
class vhk_gn4_context_procedure : public ::testing::Test, protected qor::test::noted_callbacks {
protected:
    void run() {
        device.device->attach(*device.connection);
        auto holder = qor::test::make_holder(&dispatcher, &gn4_model(t::processor), device.connection, device.clock);
        auto proc = auto_meas_context_proc::build_auto_meas_context_proc(
            holder, [this](auto_meas_context_proc::err_t e) { note([&] { errors.push_back(e); }); },
            [this] { note([&] { ++canceled; }); },
            [this](std::unique_ptr<measurement_context> c, std::string) {
                // The procedure hands over ownership of the context. Moving it into the fixture
                // keeps it alive after the procedure is destroyed; the string that comes with it
                // is not used.
                note([&] {
                    contexts.push_back(std::move(c));
                });
            });
        proc->start();
        // Either outcome ends the wait, so an error does not have to sit out the 60 seconds. A
        // cancel alone would not end it.
        wait_until([&] { return errors.size() + contexts.size() > 0; }, std::chrono::seconds(60));
        // The callbacks capture the fixture, so the procedure is destroyed while the members they
        // write to still exist.
        proc.reset();
        dispatcher.drain();
    }

    qor::test::engine_over_device device{qor::test::scripted_processor()};
    qor::test::test_dispatcher dispatcher;
    std::vector<auto_meas_context_proc::err_t> errors;
    std::vector<std::unique_ptr<measurement_context>> contexts;
    int canceled = 0;
};

// The expected context is built by hand and compared as a whole, so a field that the replies fill
// but that is not set here makes the comparison fail.
TEST_F(vhk_gn4_context_procedure, the_processors_set_up_fills_the_new_documents_context) {
    run();
    std::lock_guard lock(mutex);
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_TRUE(errors.empty());
    vhk_gn4_measurement_context expected(t::processor);
    auto& v = expected.values;
    // This offset does not come from a reply; it is set when the queries are built, so the
    // expected context needs it written in.
    v.chirp_level_offset = -6.0;
    v.units = distance_units::Metric;
    v.sound3d_height1_selection = Sound3DHeight1Selection::front_dolby;
    v.sound3d_height2_selection = static_cast<Sound3DHeight2Selection>(2);
    v.sound3d_height3_selection = Sound3DHeight3Selection::back_in_ceiling;
    struct profile_row {
        speaker_profile const* profile;
        double distance;
        int subwoofers;
        bool surrounds, wides, centers, backs, h1, h2, h3;
    };
    using p = basic_speaker_profile;
    // Distances are the ones held after the closing units reply. The rows differ in subwoofers and
    // speaker groups, so values stored under the wrong profile would show up.
    const profile_row rows[] = {
        {&p::profile1, 345, 2, true, false, true, true, true, true, true},
        {&p::profile2, 300, 2, true, true, true, true, true, true, true},
        {&p::profile3, 250, 1, true, false, true, false, true, false, false},
        {&p::profile4, 200, 0, false, false, true, false, false, false, false},
    };
    for (const profile_row& r : rows) {
        // at() throws for a profile the context does not hold, so a new context must already
        // contain all four.
        auto& e = v.profiles.at(r.profile);
        e.front_left_distance = r.distance;
        e.subwoofers_count = r.subwoofers;
        e.surrounds = r.surrounds;
        e.wides = r.wides;
        e.centers = r.centers;
        e.backs = r.backs;
        e.heights_1 = r.h1;
        e.heights_2 = r.h2;
        e.heights_3 = r.h3;
    }
    EXPECT_TRUE(contexts[0]->equals(expected));
    EXPECT_EQ(device.device->heard().front(), "IDS?;");
    // The host query plus the 40 set-up queries of the processor, each sent once.
    EXPECT_EQ(device.device->heard().size(), 41u);
}

TEST_F(vhk_gn4_context_procedure, a_host_build_below_67_reports_one_error) {
    // Must be set before run, since the host build is the first thing asked. The last number
    // decides here: 66 is one below the lowest build accepted.
    device.device->set("IDS", "1.4.66");
    run();
    std::lock_guard lock(mutex);
    EXPECT_TRUE(contexts.empty());
    EXPECT_EQ(errors, (std::vector<auto_meas_context_proc::err_t>{auto_meas_context_proc::query_failed}));
    // Nothing past the host check is asked.
    for (const auto& h : device.device->heard()) {
        // The check is on content and not on count, so a repeated host query would pass while a
        // set-up query would not.
        EXPECT_EQ(h, "IDS?;");
    }
}

}  // namespace

namespace {

TEST(vhk_gn4_connect, no_model_asks_for_a_passcode_before_its_set_up_is_read) {
    const std::string_view name = qor::property_name("check_passcode");
    // Asks both ways for each model: the lookup by name must give null, and the name must be
    // missing from the list of property names. Either one alone could miss a property that is
    // listed but not found, or the reverse.
    for (auto const* model : qor::vhk_gn4_base::models()) {
        SCOPED_TRACE(std::string(model->name()));
        EXPECT_EQ(model->lookup_property(name), nullptr);
        const auto names = model->property_names();
        EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end());
    }
}

}  // namespace
