// The quick measurement procedure on the scripted processor with the demonstration microphone.

#include <gtest/gtest.h>

#include "support/profiles/receiver_quick_measurement_fixture.h"
#include "support/profiles/gn4_test_support.h"

namespace {

using namespace std::chrono_literals;
using namespace qor;
using p = basic_speaker_profile;

// Gives the shared quick-measurement fixture the processor model and a device scripted to match;
// the tests differ in what they set on the device before prepare.
class vhk_gn4_quick_measurement : public qor::test::receiver_quick_measurement {
protected:
    vhk_gn4_quick_measurement()
        : receiver_quick_measurement(qor::test::scripted_processor(),
                                     qor::test::gn4_model(gn4_model_type::processor)) {}
};

TEST_F(vhk_gn4_quick_measurement, profile_3_with_processing_sweeps_the_left_speaker_and_stops_once_on_cancel) {
    proc->prepare([this] { note([&] { ++prepared; }); });
    // An error ends the wait as well, so a failed preparation shows up at once and not after 60
    // seconds.
    wait_until([&] { return prepared == 1 || !errors.empty(); }, 60s);
    EXPECT_EQ(proc->profiles(), (std::vector<speaker_profile const*>{&p::profile1, &p::profile2, &p::profile3,
                                                                      &p::profile4}));
    // The device reports its stored correction valid.
    EXPECT_TRUE(proc->processing_switchable(&p::profile3));
    EXPECT_EQ(device->value("CTRL0"), "1");

    proc->start(true, &p::profile3, basic_speaker::left());
    // The sweep is the last step of the start, so once it has been heard the set-up commands can
    // be counted. The macro ends the test if the helper fails, since a fatal failure inside a
    // helper leaves just the helper.
    ASSERT_NO_FATAL_FAILURE(wait_heard("Z1QORCRP00000010;", 1));
    EXPECT_EQ(device->times_heard("Z1QORMEN3;"), 1u);
    EXPECT_EQ(device->times_heard("Z1QORPRC3;"), 1u);
    // No stop has gone out so far, so the one counted after the cancel belongs to the cancel.
    EXPECT_EQ(device->times_heard("Z1QORCRP00000000;"), 0u);
    EXPECT_TRUE(proc->cancel());
    wait_until([&] { return canceled == 1; }, 60s);
    EXPECT_EQ(device->times_heard("Z1QORCRP00000000;"), 1u);
    EXPECT_EQ(device->value("Z1QORCRP"), "00000000");
    std::lock_guard lock(mutex);
    EXPECT_TRUE(errors.empty());
}

TEST_F(vhk_gn4_quick_measurement, processing_is_offered_only_when_the_device_reports_its_correction_valid) {
    // Set before prepare, which is when the validity is read.
    device->set("Z1QORVAL", "0");
    proc->prepare([this] { note([&] { ++prepared; }); });
    wait_until([&] { return prepared == 1 || !errors.empty(); }, 60s);
    for (auto const* profile : proc->profiles()) {
        EXPECT_FALSE(proc->processing_switchable(profile)) << profile->name();
    }
    std::lock_guard lock(mutex);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
