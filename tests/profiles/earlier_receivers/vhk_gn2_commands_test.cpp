// The earlier family's control, sweep and erase sequences through the real engine, on the
// scripted earlier receiver and a virtual clock.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/profiles/gn4_test_support.h"
#include "profiles/earlier_receivers/vhk_gn2_contexts.h"
#include "support/devices/earlier_receivers.h"
#include "support/profiles/gn2_models.h"

namespace {

using namespace std::chrono_literals;
using namespace qor;
using qor::test::engine_over_device;
using qor::test::gn2_of_type;
using s = basic_speaker;
using texts = std::vector<std::string>;
using waits = std::vector<std::chrono::milliseconds>;

// The tests build command generators for models of the earlier family, run them through the engine
// against a scripted receiver, and compare the exact texts sent, the success flag and the
// receiver's final state. Time is virtual, so pauses are read back from the clock's list of
// sleeps. Where a test needs an odd reply, it replaces the connection's send handler and passes
// other requests on to the scripted device.
struct sweep_row {
    gn2_model_type type;
    speaker const* spkr;
    texts sent;
    waits slept;
};

TEST(vhk_gn2_sweeps, a_started_sweep_completes_after_its_pause_and_the_oldest_models_prepare_it_muted) {
    // The preparation mutes, starts a sweep on mask 0001, stops it and unmutes, all before the
    // requested sweep.
    const texts muted{"Z1MUT1;", "Z1MUT?;", "QORCRP0001;", "QORCRP?;", "QORCRP0;", "QORCRP?;", "Z1MUT0;", "Z1MUT?;"};
    // Takes its first list by value, so the shared muted prefix stays unchanged for the next row.
    const auto then = [](texts a, const texts& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The mask selects the speaker, for example 0002 for the center and 0080 for the subwoofer.
    // Mask 0000 starts nothing, so those rows expect no pause and, even on type 9, no muted
    // preparation. The preparation's own sweep adds no pause either, hence a single 1500 ms.
    const sweep_row rows[] = {
        {9, s::center(), then(muted, {"QORCRP0002;", "QORCRP?;"}), {1500ms}},
        {8, s::subwoofer(), then(muted, {"QORCRP0080;", "QORCRP?;"}), {1500ms}},
        {2, s::height_2_right(), {"QORCRP0800;", "QORCRP?;"}, {1500ms}},
        {4, s::subwoofer(), {"QORCRP0080;", "QORCRP?;"}, {1500ms}},
        {0, s::left(), {"QORCRP0001;", "QORCRP?;"}, {1500ms}},
        {9, s::not_a_speaker(), {"QORCRP0000;", "QORCRP?;"}, {}},
        {2, s::not_a_speaker(), {"QORCRP0000;", "QORCRP?;"}, {}},
    };
    for (const sweep_row& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + " " + std::string(r.spkr->name()));
        gn2_priv::vhk_measurement_context context(r.type);
        engine_over_device device(qor::test::scripted_earlier_receiver());
        auto g = gn2_of_type(r.type).chirp_commands(context, r.spkr, false);
        ASSERT_TRUE(g);
        bool ok = false;
        EXPECT_EQ(device.run(*g, &ok), r.sent);
        EXPECT_TRUE(ok);
        EXPECT_EQ(device.clock->sleeps(), r.slept);
        EXPECT_EQ(device.device->value("Z1MUT"), "0");
    }
    gn2_priv::vhk_measurement_context context(9);
    // An unsupported speaker is refused when the generator is requested, before anything is sent.
    EXPECT_THROW(gn2_of_type(9).chirp_commands(context, s::left_wide(), false), std::invalid_argument);
}

TEST(vhk_gn2_sweeps, the_pause_begins_only_once_the_device_reports_the_mask) {
    engine_over_device device(qor::test::scripted_earlier_receiver());
    // The first answer to the query still reports the stopped sweep: no pause yet.
    bool first = true;
    // Type 2 has no muted preparation, so the first query seen here belongs to the requested
    // sweep. The handler refers to the local flag, which must outlive the run.
    device.connection->on_send = [&, d = device.device](std::string_view request) -> texts {
        if (request == "QORCRP?;" && first) {
            first = false;
            EXPECT_TRUE(device.clock->sleeps().empty());
            // Mask 0000 does not match the 0002 just set, so the engine has to ask again.
            return {"QORCRP0000;"};
        }
        return d->answer(request);
    };
    gn2_priv::vhk_measurement_context context(2);
    auto g = gn2_of_type(2).chirp_commands(context, s::center(), false);
    bool ok = false;
    const texts sent = device.run(*g, &ok);
    EXPECT_TRUE(ok);
    EXPECT_GE(std::count(sent.begin(), sent.end(), "QORCRP?;"), 2);
    // The engine's own pause before it asks again comes first.
    const waits slept = device.clock->sleeps();
    ASSERT_FALSE(slept.empty());
    EXPECT_EQ(slept.back(), 1500ms);
    // The engine's retry wait may also be in the list, so the test asks for one sweep pause, in
    // last place, instead of an exact list.
    EXPECT_EQ(std::count(slept.begin(), slept.end(), 1500ms), 1);
}

struct control_row {
    gn2_model_type type;
    bool enter;
    texts sent;
};

TEST(vhk_gn2_control, entering_powers_on_and_mutes_the_oldest_models_around_the_correction_mode) {
    const control_row rows[] = {
        {4, true, {"Z1POW1;", "Z1POW?;", "QORREQ1;", "QORREQ?;"}},
        {2, true, {"Z1POW1;", "Z1POW?;", "QORREQ1;", "QORREQ?;"}},
        {10, true, {"Z1POW1;", "Z1POW?;", "Z1MUT1;", "Z1MUT?;", "QORREQ1;", "QORREQ?;", "Z1MUT0;", "Z1MUT?;"}},
        {8, true, {"Z1POW1;", "Z1POW?;", "Z1MUT1;", "Z1MUT?;", "QORREQ1;", "QORREQ?;", "Z1MUT0;", "Z1MUT?;"}},
        {10, false, {"QORREQ0;", "QORREQ?;"}},
        {4, false, {"QORREQ0;", "QORREQ?;"}},
    };
    for (const control_row& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + (r.enter ? " enter" : " leave"));
        engine_over_device device(qor::test::scripted_earlier_receiver());
        // The device starts in the opposite mode, so the final check proves that the commands
        // changed it.
        device.device->set("QORREQ", r.enter ? "0" : "1");
        auto g = gn2_of_type(r.type).exclusive_control_commands(r.enter, true, nullptr);
        ASSERT_TRUE(g);
        // The estimate counts a setter and its query as one: eight texts make four commands.
        EXPECT_EQ(g->approxCount(), r.sent.size() / 2);
        bool ok = false;
        EXPECT_EQ(device.run(*g, &ok), r.sent);
        EXPECT_TRUE(ok);
        EXPECT_EQ(device.device->value("QORREQ"), r.enter ? "1" : "0");
        EXPECT_TRUE(device.clock->sleeps().empty());
    }
}

TEST(vhk_gn2_control, leaving_takes_any_first_line_after_its_setter_and_still_checks_the_mode) {
    struct row {
        std::string mode_after;  // what "QORREQ?;" answers
        bool ok;
    };
    for (const row& r : {row{"0", true}, row{"1", false}}) {
        SCOPED_TRACE(r.mode_after);
        engine_over_device device(qor::test::scripted_earlier_receiver());
        device.connection->on_send = [d = device.device, r](std::string_view request) -> texts {
            if (request == "QORREQ0;") {
                // An unrelated volume line answers the setter. It must not fail the command,
                // because the mode query that follows decides the outcome.
                return {"Z1VOL-35;"};
            }
            if (request == "QORREQ?;") {
                return {"QORREQ" + r.mode_after + ";"};
            }
            return d->answer(request);
        };
        auto g = gn2_of_type(2).exclusive_control_commands(false, true, nullptr);
        // Starts as the opposite of the expected result, so the check passes only if the run
        // writes the flag.
        bool ok = !r.ok;
        const texts sent = device.run(*g, &ok);
        EXPECT_EQ(ok, r.ok);
        ASSERT_GE(sent.size(), 2u);
        // Only the first two texts are compared, which leaves room for further requests when the
        // mode does not match.
        EXPECT_EQ(texts(sent.begin(), sent.begin() + 2), (texts{"QORREQ0;", "QORREQ?;"}));
    }
}

// The order matters: the mode is entered first, the validity flag cleared inside it, and the mode
// left last. Both stored values must therefore end at 0.
TEST(vhk_gn2_erase, the_stored_correction_is_marked_invalid_inside_the_correction_mode) {
    engine_over_device device(qor::test::scripted_earlier_receiver());
    auto g = gn2_of_type(1).erase_commands();
    ASSERT_TRUE(g);
    bool ok = false;
    EXPECT_EQ(device.run(*g, &ok),
              (texts{"QORREQ1;", "QORREQ?;", "QORVAL0;", "QORVAL?;", "QORREQ0;", "QORREQ?;"}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(device.device->value("QORVAL"), "0");
    EXPECT_EQ(device.device->value("QORREQ"), "0");
}

}  // namespace
