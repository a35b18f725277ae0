// The measurement context read from the connected device's set-up.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/profiles/connect_test_profile.h"
#include "procedures/measurement/auto_meas_context_proc.h"
#include "support/fakes/fake_clock.h"
#include "support/log_capture.h"
#include "support/fakes/scripted_connection.h"
#include "support/fakes/test_dispatcher.h"

using namespace std::chrono_literals;

namespace {

const bool capture = qor::test::install_log_capture();

// Polls for at most 30 seconds and then checks the condition once more, so it must be harmless to
// evaluate repeatedly. A failed assertion leaves only this helper; the calling test goes on.
void wait_for(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!condition() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(condition());
}

// Connects the context query to a scripted device whose behaviour the tests switch with silent and
// garbled. Nothing is sent until a test calls start().
class auto_meas_context_test : public ::testing::Test {
protected:
    auto_meas_context_test() {
        connection = std::make_shared<qor::test::scripted_connection>(clock);
        connection->on_send = [this](std::string_view) -> std::vector<std::string> {
            // Counts every request, also those left without an answer, so a test can tell whether
            // a retry asked again.
            ++queries;
            if (silent) return {};
            if (garbled > 0) {
                --garbled;
                return {"VOLloud;"};  // a reply the profile's parser cannot take
            }
            return {"VOL-12;"};
        };
        holder = std::make_shared<qor::connection_holder>();
        // The holder keeps plain addresses of the dispatcher and the profile. Both are declared
        // before it and so outlive it.
        holder->dispatcher = &dispatcher;
        holder->engine = std::make_unique<qor::connection_helper>(connection, clock);
        holder->profile = &profile;
        // The error is stored before the counter is raised. Tests wait for the counter and only
        // then read the list, which has no lock of its own.
        proc = qor::auto_meas_context_proc::build_auto_meas_context_proc(
            holder, [this](qor::auto_meas_context_proc::err_t e) { errors.push_back(e); ++error_count; },
            [this] { canceled = true; },
            [this](std::unique_ptr<qor::measurement_context> c, std::string name) {
                context = std::move(c);
                model = std::move(name);
                // Raised last for the same reason: whoever sees it finds the context and the model
                // name in place.
                ++done;
            });
    }
    ~auto_meas_context_test() override {
        // The procedure goes first, then the callbacks still queued are run while the members they
        // write to exist.
        proc.reset();
        dispatcher.drain();
    }

    std::shared_ptr<qor::test::fake_clock> clock = std::make_shared<qor::test::fake_clock>();
    std::shared_ptr<qor::test::scripted_connection> connection;
    qor::test::connect_test_profile profile{"SLC-SW12"};
    qor::test::test_dispatcher dispatcher;
    std::shared_ptr<qor::connection_holder> holder;
    std::unique_ptr<qor::auto_meas_context_proc> proc;
    std::atomic<int> queries{0};
    std::atomic<bool> silent{false};
    std::atomic<int> garbled{0};
    std::vector<int> errors;
    std::atomic<int> error_count{0};
    std::atomic<bool> canceled{false};
    std::atomic<int> done{0};
    std::unique_ptr<qor::measurement_context> context;
    std::string model;
};

TEST_F(auto_meas_context_test, answered_queries_deliver_the_context_and_the_model_code) {
    qor::test::clear_captured_log();
    proc->start();
    // Waits for the closing log line, not just for the result, so that the cancel below finds the
    // query finished and returns false.
    wait_for([&] { return qor::test::log_contains("Measurmeent context query complete"); });
    dispatcher.drain();
    ASSERT_EQ(done.load(), 1);
    EXPECT_EQ(model, "SLC-SW12");
    qor::test::fake_measurement_context expected;
    // The reply "VOL-12;" ends up as the level offset -12; everything else keeps the default of
    // the fake context.
    expected.chirp_level_offset = -12;
    EXPECT_TRUE(context->equals(expected));
    EXPECT_FALSE(proc->cancel());
    EXPECT_FALSE(canceled.load());
}

TEST_F(auto_meas_context_test, a_silent_device_reports_error_0_and_resume_queries_again) {
    silent = true;
    proc->start();
    wait_for([&] { return error_count.load() == 1; });
    EXPECT_EQ(errors.front(), 0);
    silent = false;
    // Taken after the error and before the resume, so any increase comes from the retry. The retry
    // also reconnects at least once.
    const int before = queries.load();
    proc->resume();
    wait_for([&] { return done.load() == 1; });
    EXPECT_GT(queries.load(), before);
    EXPECT_GE(connection->reconnects, 1);
}

// A reply the profile cannot parse throws inside the queries: error 0 while the task still waits
// for the user, whose retry runs every query again and delivers the context.
TEST_F(auto_meas_context_test, a_query_that_throws_reports_error_0_and_the_retry_reaches_the_task) {
    // Only the first reply is unreadable; the counter is then back at 0 and the retry gets proper
    // answers.
    garbled = 1;
    proc->start();
    wait_for([&] { return error_count.load() == 1; });
    EXPECT_EQ(errors.front(), 0);
    EXPECT_EQ(done.load(), 0);
    proc->resume();
    wait_for([&] { return done.load() == 1; });
    dispatcher.drain();
    qor::test::fake_measurement_context expected;
    expected.chirp_level_offset = -12;
    ASSERT_TRUE(context);
    EXPECT_TRUE(context->equals(expected));
    // Still one, so the retry reported no error of its own.
    EXPECT_EQ(error_count.load(), 1);
    EXPECT_FALSE(canceled.load());
}

TEST_F(auto_meas_context_test, cancel_while_waiting_for_the_user_ends_canceled_without_a_context) {
    silent = true;
    proc->start();
    wait_for([&] { return error_count.load() == 1; });
    EXPECT_TRUE(proc->cancel());
    wait_for([&] { return canceled.load(); });
    // Runs whatever is still queued, so a context delivered after the cancel would be noticed.
    dispatcher.drain();
    EXPECT_EQ(done.load(), 0);
}

}  // namespace
