// The measurement context of a new document, read from a simulated subwoofer reached through the
// real discovery and connection, with the subwoofer family's own profiles.

#include <gtest/gtest.h>

#include <sstream>

#include "support/connect_test_support.h"
#include "device/target_profile_manager.h"
#include "procedures/measurement/auto_meas_context_proc.h"
#include "profiles/registry/all_families.h"
#include "profiles/subwoofers/ozb_subs.h"
#include "profiles/subwoofers/ozb_subs_detail.h"
#include "simulator/device_shim_ozb.h"
#include "simulator/ozb_demo_models.h"
#include "support/log_capture.h"

namespace {

using namespace qor::test::connect;
namespace shim = qor::device_shim;

// Set up before any test runs, because the test waits for a log line to know that the query has
// ended.
const bool capture = capture_loggers();

// Finds and connects the simulated subwoofer through the real discovery. The test calls TearDown
// itself between its rows, so that must work more than once and leave the fixture ready for
// another connect_to.
class auto_meas_context_simulator : public qor::test::temp_folder_test {
protected:
    void TearDown() override {
        // The stop callback is awaited only if the cancel was accepted. After the reset below the
        // pointer is null, so a repeated call skips this and just drains.
        if (proc && proc->cancel()) {
            wait_for([this] { return stopped.load(); });
        }
        dispatcher.drain();
        proc.reset();
    }

    // Scans for the one simulated subwoofer of `kind` and connects to it.
    std::shared_ptr<qor::connection_holder> connect_to(shim::OZB_TYPES kind) {
        // The file is named after the kind, so the rows do not share stored device state.
        sub = std::make_shared<shim::device_shim_ozb>((tmp / (std::to_string(kind) + ".json")).string(), kind, std::istringstream("{}"));
        qor::discovery_settings settings;
        settings.clock = pauses.clock();
        settings.finder_config = [] { return dc::finder_config{}; };
        proc = qor::create_discovery_and_query_proc(&dispatcher, &manager, connection_kinds, {sub}, "", settings);
        proc->start_discovery(
            [this](std::shared_ptr<qor::dev_info_t> d) {
                // The callback stores the device while the test body polls for it, so both sides
                // take the mutex.
                std::lock_guard<std::mutex> lock(mutex);
                device = std::move(d);
            },
            [](auto) {}, [](auto) {}, [](proc_t::err_t) {}, [this] { stopped = true; });
        wait_for([this] {
            std::lock_guard<std::mutex> lock(mutex);
            return device != nullptr;
        });
        attempt_log log;
        connect(*proc, *device, log, {});
        wait_for([&] { return log.ended.load(); });
        dispatcher.drain();
        // Any error or extra notification in the attempt's log fails here, before the measurement
        // query is tried.
        EXPECT_EQ(log.get(), std::vector<std::string>{"connected"});
        return log.holder;
    }

    // Holds all the profile families, so the test also shows that the right one is picked for the
    // device found.
    qor::target_profile_manager manager{qor::AppType::all_models, qor::profiles::make_profile_families()};
    std::vector<qor::AppConnection> connection_kinds{qor::AppConnection::demo};
    quick_pauses pauses;
    qor::test::test_dispatcher dispatcher;
    std::shared_ptr<shim::device_shim_ozb> sub;
    std::shared_ptr<proc_t> proc;
    std::mutex mutex;
    std::shared_ptr<qor::dev_info_t> device;
    std::atomic<bool> stopped{false};
};

TEST_F(auto_meas_context_simulator, delivers_the_subwoofers_fixed_default_context_and_its_code_name) {
    struct row {
        shim::OZB_TYPES kind;
        std::int32_t newer_dsp;
    };
    // One model for each value of the flag. The counter-check below relies on it being 0 or 1, as
    // 1 - newer_dsp then gives the other one.
    for (const auto& r : std::vector<row>{{shim::OZB_SELCOURT, 0}, {shim::OZB_HOLMUND_SECOND, 1}}) {
        const std::string code(shim::OZB_DEMO_MODEL_CODES[r.kind]);
        SCOPED_TRACE(code);
        auto holder = connect_to(r.kind);
        ASSERT_NE(holder, nullptr);
        // A null result means that the connected device was given a profile of another class.
        const auto* model = dynamic_cast<qor::ozb_subs const*>(holder->profile);
        ASSERT_NE(model, nullptr) << "not the subwoofer family's profile";
        ASSERT_EQ(model->get_newer_dsp(), r.newer_dsp);

        std::mutex m;
        std::unique_ptr<qor::measurement_context> context;
        std::string name;
        int done = 0, errors = 0, canceled = 0;
        qor::test::clear_captured_log();
        auto meas = qor::auto_meas_context_proc::build_auto_meas_context_proc(
            holder, [&](qor::auto_meas_context_proc::err_t) { std::lock_guard<std::mutex> l(m); ++errors; },
            [&] { std::lock_guard<std::mutex> l(m); ++canceled; },
            [&](std::unique_ptr<qor::measurement_context> c, std::string n) {
                std::lock_guard<std::mutex> l(m);
                context = std::move(c);
                name = std::move(n);
                ++done;
            });
        meas->start();
        // Each of the three outcomes ends the wait, so a failure shows in the counts below instead
        // of as a timeout.
        wait_for([&] {
            std::lock_guard<std::mutex> l(m);
            return done + errors + canceled > 0;
        });
        wait_for([] { return qor::test::log_contains("[UPLOAD] Measurmeent context query complete"); });
        dispatcher.drain();
        // The query has already completed, so there is nothing left to cancel.
        EXPECT_FALSE(meas->cancel());
        // Dropped and drained before the results are read, so a late second callback would still
        // be counted.
        meas.reset();
        dispatcher.drain();

        std::lock_guard<std::mutex> l(m);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(errors, 0);
        EXPECT_EQ(canceled, 0);
        EXPECT_EQ(name, code);
        ASSERT_NE(context, nullptr);
        // Compares with a context built directly from 5 positions, the model's flag and a level of
        // 0.0.
        EXPECT_TRUE(context->equals(qor::ozb_subs_detail::measurement_context_implementation(5, r.newer_dsp, 0.0)));
        // And not by accident: another position count, generation or level is another context.
        EXPECT_FALSE(context->equals(qor::ozb_subs_detail::measurement_context_implementation(4, r.newer_dsp, 0.0)));
        EXPECT_FALSE(context->equals(qor::ozb_subs_detail::measurement_context_implementation(5, 1 - r.newer_dsp, 0.0)));
        EXPECT_FALSE(context->equals(qor::ozb_subs_detail::measurement_context_implementation(5, r.newer_dsp, -3.0)));
        EXPECT_EQ(context->get_position_count(nullptr), 5u);

        // The holder is released before the discovery that produced the connection is torn down.
        holder.reset();
        TearDown();
        // Without these two resets the next row would take the old device for a new find, and its
        // wait for the stop would end at once.
        stopped = false;
        device.reset();
    }
}

}  // namespace
