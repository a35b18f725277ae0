// The earlier family's quick-measurement context, filled by its pre-commands on the scripted
// earlier receiver, and the quick measurement procedure on an oldest receiver.

#include <gtest/gtest.h>

#include "support/profiles/command_texts.h"
#include "support/profiles/gn4_test_support.h"
#include "support/profiles/receiver_quick_measurement_fixture.h"
#include "support/devices/earlier_receivers.h"
#include "support/profiles/gn2_models.h"

namespace {

using namespace std::chrono_literals;
using namespace qor;
using qor::test::engine_over_device;
using qor::test::gn2_of_type;
using p = basic_speaker_profile;
using s = basic_speaker;
using texts = std::vector<std::string>;
using waits = std::vector<std::chrono::milliseconds>;

// One model on one controller version: the offset the device reports, the part of it the context
// lets through, and the texts expected for one speaker.
struct quick_row {
    gn2_model_type type;
    std::string version;
    std::string offset;
    double applied;      // get_chirp_level_offset
    speaker const* spkr;
    texts set_up;        // what set_up sends
    std::string sweep;   // the start's setter
};

TEST(vhk_gn2_quick_context, the_pre_commands_fill_the_gate_and_each_model_sets_up_and_sweeps_its_own_way) {
    // The chirp is switched on and off again between mute and unmute, so this set-up ends with the
    // zone unmuted.
    const texts muted{"Z1MUT1;", "Z1MUT?;", "QORCRP0001;", "QORCRP?;", "QORCRP0;", "QORCRP?;", "Z1MUT0;", "Z1MUT?;"};
    // Type 2 applies the offset from 1.5.0 on. Versions compare part by part, so 1.4.99 is still
    // too old for type 0. Types 5 and 7 ignore the offset even on newer versions, and type 10
    // applies it at 0.0.1. The sweep text is a hexadecimal mask with one bit for the speaker: left
    // is 0001, centre 0002, and height_2_right 0800, which is bit 11.
    const quick_row rows[] = {
        {2, "1.4.9", "-3.0", 0.0, s::subwoofer(), {}, "QORCRP0080;"},
        {2, "1.5.0", "-3.0", -3.0, s::height_2_right(), {}, "QORCRP0800;"},
        {2, "2.0.0", "-3.0", -3.0, s::left(), {}, "QORCRP0001;"},
        {0, "1.4.99", "-3.0", 0.0, s::center(), {}, "QORCRP0002;"},
        {5, "1.5.0", "-3.0", 0.0, s::subwoofer(), {}, "QORCRP0080;"},
        {7, "9.9.9", "-3.0", 0.0, s::left(), {}, "QORCRP0001;"},
        {10, "0.0.1", "-3.0", -3.0, s::back_right(), muted, "QORCRP0040;"},
        {9, "1.5.3", "-2.5", -2.5, s::center(), muted, "QORCRP0002;"},
    };
    for (const quick_row& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + " " + r.version);
        auto const& model = gn2_of_type(r.type);
        engine_over_device device(qor::test::scripted_earlier_receiver());
        // Version and offset must be on the device before the pre-commands run, since the context
        // learns both from the replies.
        device.device->set("IDS", r.version);
        device.device->set("QORCLS0", r.offset);
        auto [pre, context] = model.pre_quick_measurement_commands();
        ASSERT_TRUE(pre && context);
        EXPECT_EQ(context->get_chirp_level_offset(), 0.0);
        bool ok = false;
        // The same four commands on every model; the correction mode is left later.
        EXPECT_EQ(device.run(*pre, &ok),
                  (texts{"Z1POW1;", "Z1POW?;", "QORREQ1;", "QORREQ?;", "IDS?;", "QORCLS0?;"}));
        ASSERT_TRUE(ok);
        EXPECT_EQ(context->get_chirp_level_offset(), r.applied);

        EXPECT_EQ(context->get_profiles(), model.capabilities().profiles);
        for (auto const* profile : context->get_profiles()) {
            EXPECT_EQ(context->get_measured_speakers(profile), model.capabilities().speakers) << profile->name();
        }
        for (auto const* profile : context->get_profiles()) {
            EXPECT_FALSE(context->can_apply_correction(profile)) << profile->name();
        }

        // Processing on or off, any profile: the same set-up.
        for (bool processing : {false, true}) {
            auto set_up = context->set_up(processing, &p::profile1);
            EXPECT_EQ(device.run(*set_up, &ok), r.set_up);
            EXPECT_TRUE(ok);
        }
        // No sleep has happened up to here, so the 1500 ms found after the start belongs to the
        // start alone. The same list after the stop shows that stopping adds no wait.
        EXPECT_TRUE(device.clock->sleeps().empty());
        auto start = context->start_sweep(r.spkr);
        EXPECT_EQ(device.run(*start, &ok), (texts{r.sweep, "QORCRP?;"}));
        EXPECT_TRUE(ok);
        EXPECT_EQ(device.clock->sleeps(), (waits{1500ms}));
        auto stop = context->stop_sweep();
        EXPECT_EQ(device.run(*stop, &ok), (texts{"QORCRP0000;", "QORCRP?;"}));
        EXPECT_TRUE(ok);
        EXPECT_EQ(device.clock->sleeps(), (waits{1500ms}));
        EXPECT_EQ(device.device->value("QORCRP"), "0000");
        // The tear-down is only inspected for its setters and not run on the device.
        EXPECT_EQ(test::setters_of(*context->tear_down(true, &p::profile1)), (texts{"QORCRP0000;"}));
        // A speaker the family has no sweep for is refused with an exception when the command is
        // built.
        EXPECT_THROW(context->start_sweep(s::left_wide()), std::invalid_argument);
    }
}

class vhk_gn2_quick_measurement : public qor::test::receiver_quick_measurement {
protected:
    vhk_gn2_quick_measurement() : receiver_quick_measurement(qor::test::scripted_earlier_receiver(), gn2_of_type(9)) {}
};

// Follows one measurement through the procedure: prepare, start, wait until the sweep is heard,
// cancel. The counts taken before and after the cancel show which step sent what.
TEST_F(vhk_gn2_quick_measurement, the_oldest_receiver_sets_up_muted_sweeps_the_centre_and_stops_once_on_cancel) {
    proc->prepare([this] { note([&] { ++prepared; }); });
    // An error also ends the wait, so a failed preparation shows up at once and not after the full
    // minute.
    wait_until([&] { return prepared == 1 || !errors.empty(); }, 60s);
    EXPECT_EQ(proc->profiles(), (std::vector<speaker_profile const*>{&p::profile1, &p::profile2}));
    for (auto const* profile : proc->profiles()) {
        EXPECT_EQ(proc->measured_speakers(profile), gn2_of_type(9).capabilities().speakers);
        EXPECT_FALSE(proc->processing_switchable(profile)) << profile->name();
    }
    // Preparing leaves the receiver in the correction mode, which the sweep that follows relies
    // on.
    EXPECT_EQ(device->value("QORREQ"), "1");

    proc->start(true, &p::profile2, s::center());
    // A fatal failure inside a helper returns from the helper alone; this wrapper makes it end the
    // test too.
    ASSERT_NO_FATAL_FAILURE(wait_heard("QORCRP0002;", 1));
    for (const char* set_up : {"Z1MUT1;", "QORCRP0001;", "QORCRP0;", "Z1MUT0;"}) {
        EXPECT_EQ(device->times_heard(set_up), 1u) << set_up;
    }
    // With no stop sent so far, the single one counted below must come from the cancel.
    EXPECT_EQ(device->times_heard("QORCRP0000;"), 0u);
    EXPECT_TRUE(proc->cancel());
    wait_until([&] { return canceled == 1; }, 60s);
    // Stopping a sweep and tearing down can both send this text, so a count of one shows that a
    // cancel does not send it twice.
    EXPECT_EQ(device->times_heard("QORCRP0000;"), 1u);
    EXPECT_EQ(device->value("QORCRP"), "0000");
    std::lock_guard lock(mutex);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
