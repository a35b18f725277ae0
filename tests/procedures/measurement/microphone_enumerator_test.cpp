/*
 * Drives the enumerator against a scripted platform so that its laziness, its index checks and its
 * error path can be observed. The fixture shares one script with the fakes that its factory makes.
 * A test sets up the script and holder, calls make(), and then reads the script's counters to see
 * what reached the platform.
 */
#include "procedures/measurement/microphone_enumerator.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/fakes/fake_capture_enumerator.h"

namespace {

using qor::microphone_info;

class microphone_enumerator_test : public ::testing::Test {
protected:
    microphone_enumerator_test() {
        // Two real microphones on the platform.
        script->microphones = {microphone_info{0, 1, 0, 0x1234, 0x0001}, microphone_info{0, 2, 1, 0x1234, 0x0002}};
    }

    std::shared_ptr<qor::test::capture_enumerator_script> script =
        std::make_shared<qor::test::capture_enumerator_script>();
    std::shared_ptr<qor::connection_holder> holder = std::make_shared<qor::connection_holder>();

    std::shared_ptr<qor::microphone_enumerator> make() {
        // The factory holds its own shared pointer to the script, so a fake can outlive the test's
        // use of it.
        return qor::microphone_enumerator::create(
            holder, [s = script] { return std::make_unique<qor::test::fake_capture_enumerator>(s); });
    }
};

TEST_F(microphone_enumerator_test, lists_the_platforms_microphones_and_makes_the_platform_once) {
    auto e = make();
    EXPECT_EQ(script->made, 0);
    EXPECT_EQ(e->enumerate().size(), 2u);
    EXPECT_EQ(e->enumerate().size(), 2u);
    EXPECT_EQ(script->made, 1);
    // One entry per enumerate() call: the platform object is reused, but the list is asked for
    // again each time.
    EXPECT_EQ(script->asks(), (std::vector<bool>{false, false}));

    auto h = e->make_handle(1, 7, 8, "/cal/1234_5678.cal", "1234_5678.cal");
    EXPECT_EQ(h->device_id, 2u);
    EXPECT_EQ(h->info.model, 2);
    EXPECT_EQ(h->calibration_file_path, "/cal/1234_5678.cal");
    EXPECT_EQ(h->calibration_file_name, "1234_5678.cal");
    auto plain = e->make_handle(0, 0, 0);
    EXPECT_TRUE(plain->calibration_file_path.empty());
    EXPECT_TRUE(plain->calibration_file_name.empty());
    // With two microphones the valid indexes are 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(e->make_handle(2, 0, 0), std::out_of_range);
}

TEST_F(microphone_enumerator_test, a_simulated_device_offers_only_the_demonstration_microphone) {
    holder->is_demo = true;
    auto e = make();
    const auto list = e->enumerate();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, 3);
    EXPECT_EQ(script->asks(), (std::vector<bool>{true}));
    EXPECT_EQ(e->make_handle(0, 0, 0)->info.kind, 3);
    EXPECT_THROW(e->make_handle(1, 0, 0), std::out_of_range);
}

TEST_F(microphone_enumerator_test, make_handle_before_enumerate_throws_without_making_the_platform) {
    auto e = make();
    EXPECT_THROW(e->make_handle(0, 0, 0), std::out_of_range);
    EXPECT_EQ(script->made, 0);
}

TEST_F(microphone_enumerator_test, a_listing_failure_reaches_the_caller_as_a_capture_exception) {
    script->fail_enumerate = true;
    auto e = make();
    EXPECT_THROW(e->enumerate(), qor::mini_pals::acap::audio_capture_exception);
    // The flag is not reset here, yet the second call must list both microphones: one failure may
    // not leave the enumerator unusable.
    EXPECT_EQ(e->enumerate().size(), 2u);
}

}  // namespace
