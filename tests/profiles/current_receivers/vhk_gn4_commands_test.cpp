// The current receivers' control, sweep and erase sequences through the real engine, on the
// scripted processor and a virtual clock.

#include <gtest/gtest.h>

#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "support/profiles/gn4_test_support.h"

namespace {

using namespace std::chrono_literals;
using namespace qor;
using qor::test::engine_over_device;
using qor::test::gn4_model;
using t = gn4_model_type;
using texts = std::vector<std::string>;
using waits = std::vector<std::chrono::milliseconds>;

struct control_row {
    std::string power;  // what "Z1POW?;" answers
    bool enter;
    texts sent;
    waits slept;
};

TEST(vhk_gn4_control, entering_powers_up_a_device_that_is_off_and_leaving_releases_it) {
    // A power reply of "1" skips the power-on; "0" and "2" both lead to it. The power-on adds
    // "Z1POW1;", its query, one more "IDS?;" and the 15 s wait, then entering goes on as for a
    // device that is on. Leaving does not ask for the power at all.
    const control_row rows[] = {
        {"0", true, {"Z1POW?;", "Z1POW1;", "Z1POW?;", "IDS?;", "IDS?;", "CTRL01;", "CTRL0?;"}, {15000ms, 5000ms}},
        {"1", true, {"Z1POW?;", "IDS?;", "CTRL01;", "CTRL0?;"}, {5000ms}},
        {"2", true, {"Z1POW?;", "Z1POW1;", "Z1POW?;", "IDS?;", "IDS?;", "CTRL01;", "CTRL0?;"}, {15000ms, 5000ms}},
        {"1", false, {"CTRL00;", "CTRL0?;"}, {}},
    };
    for (const control_row& r : rows) {
        SCOPED_TRACE(r.power + (r.enter ? " enter" : " leave"));
        engine_over_device device(qor::test::scripted_processor());
        device.device->set("Z1POW", r.power);
        auto g = gn4_model(t::processor).exclusive_control_commands(r.enter, true, nullptr);
        bool ok = false;
        EXPECT_EQ(device.run(*g, &ok), r.sent);
        EXPECT_TRUE(ok);
        EXPECT_EQ(device.clock->sleeps(), r.slept);
        EXPECT_EQ(device.device->value("CTRL0"), r.enter ? "1" : "0");
        // A second run gates the power-on again.
        if (r.enter && r.power == "0") {
            // The first run left the device switched on, so it is put back to "0". The same
            // generator must then decide from the new reply instead of relying on what it found
            // the first time.
            device.device->set("Z1POW", "0");
            EXPECT_EQ(device.run(*g), r.sent);
        }
    }
}

struct sweep_row {
    speaker const* spkr;
    bool distance_check;
    texts sent;
    waits slept;
};

TEST(vhk_gn4_sweeps, a_started_sweep_waits_unless_a_distance_check_asks_and_a_stop_never_waits) {
    using s = basic_speaker;
    // The last query and the 1700 ms wait need both a real speaker and no distance check.
    // Subwoofer 1 swept alone has the code 00000001, unlike in a phase trial, where it adds
    // nothing to the pair's 30.
    const sweep_row rows[] = {
        {s::subwoofer1(), false, {"Z1QORCRP00000001;", "Z1QORCRP?;", "IDS?;"}, {1700ms}},
        {s::subwoofer1(), true, {"Z1QORCRP00000001;", "Z1QORCRP?;"}, {}},
        {s::left(), false, {"Z1QORCRP00000010;", "Z1QORCRP?;", "IDS?;"}, {1700ms}},
        {s::not_a_speaker(), false, {"Z1QORCRP00000000;", "Z1QORCRP?;"}, {}},
    };
    gn4_priv::vhk_gn4_measurement_context context(t::processor);
    for (const sweep_row& r : rows) {
        SCOPED_TRACE(std::string(r.spkr->name()) + (r.distance_check ? " check" : ""));
        engine_over_device device(qor::test::scripted_processor());
        auto g = gn4_model(t::processor).chirp_commands(context, r.spkr, r.distance_check);
        bool ok = false;
        EXPECT_EQ(device.run(*g, &ok), r.sent);
        EXPECT_TRUE(ok);
        EXPECT_EQ(device.clock->sleeps(), r.slept);
    }
    // The combined speaker is refused with an exception from the call itself, before there is a
    // generator to run.
    EXPECT_THROW(gn4_model(t::processor).chirp_commands(context, basic_speaker::combined_speaker(), false),
                 std::invalid_argument);
}

TEST(vhk_gn4_erase, the_stored_correction_is_marked_invalid_undated_and_unnamed_under_control) {
    engine_over_device device(qor::test::scripted_processor());
    // Name and date start filled, so the empty values read at the end show that the bare setters
    // "Z1QORNAM;" and "Z1QORUPL;" cleared them.
    device.device->set("Z1QORNAM", "Living");
    device.device->set("Z1QORUPL", "20261219");
    auto g = gn4_model(t::processor).erase_commands();
    bool ok = false;
    // The three changes lie between taking and releasing control, and each is confirmed by its
    // query before the next is sent.
    EXPECT_EQ(device.run(*g, &ok), (texts{"CTRL01;", "CTRL0?;", "Z1QORVAL0;", "Z1QORVAL?;", "Z1QORUPL;",
                                          "Z1QORUPL?;", "Z1QORNAM;", "Z1QORNAM?;", "CTRL00;", "CTRL0?;"}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(device.device->value("Z1QORVAL"), "0");
    EXPECT_EQ(device.device->value("Z1QORNAM"), "");
    EXPECT_EQ(device.device->value("Z1QORUPL"), "");
    EXPECT_TRUE(device.clock->sleeps().empty());
}

TEST(vhk_gn4_pre_commands, the_quick_measurement_checks_its_own_minimum_and_powers_up_last) {
    struct row {
        t type;
        std::string host;
        bool ok;
        std::size_t queries;  // before the host check, or before the power check without one
    };
    // Versions 1.4.56 and 1.4.55 lie on either side of the processor's minimum. The compact
    // receiver has no host check, so 1.4.00 passes.
    const row rows[] = {
        {t::processor, "1.4.56", true, 45},
        {t::processor, "1.4.55", false, 45},
        {t::receiver_compact, "1.4.00", true, 35},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        engine_over_device device(r.type == t::processor ? qor::test::scripted_processor()
                                                         : qor::test::scripted_compact_receiver());
        device.device->set("IDS", r.host);
        device.device->set("Z1POW", "0");
        auto [g, context] = gn4_model(r.type).pre_quick_measurement_commands();
        ASSERT_TRUE(g && context);
        bool ok = false;
        const texts sent = device.run(*g, &ok);
        EXPECT_EQ(ok, r.ok);
        // The list must reach beyond the common queries, or the index and the iterators below
        // would be invalid. With 45 queries the validity query is at index 44.
        ASSERT_GT(sent.size(), r.queries);
        EXPECT_EQ(sent[r.queries - 1], "Z1QORVAL?;");
        const texts rest(sent.begin() + static_cast<std::ptrdiff_t>(r.queries), sent.end());
        const texts power_up{"Z1POW?;", "Z1POW1;", "Z1POW?;", "IDS?;", "IDS?;", "CTRL01;", "CTRL0?;"};
        if (r.type == t::receiver_compact) {
            EXPECT_EQ(rest, power_up);
        } else if (r.ok) {
            // The host check also uses "IDS?;" and comes before the power-up, so the processor's
            // list starts with one query more than the compact receiver's.
            texts expected{"IDS?;"};
            expected.insert(expected.end(), power_up.begin(), power_up.end());
            EXPECT_EQ(rest, expected);
        } else {
            // A version that is too low ends the run at the check: the device is neither powered
            // up nor taken under control.
            EXPECT_EQ(rest, texts{"IDS?;"});
        }
    }
}

}  // namespace
