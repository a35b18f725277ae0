// Recalculation behind a real row: the slider's edits reach a debounced handler on the worker
// pool, which takes the value on the GUI thread. (The debounce rules themselves are the debounce
// handler's own tests.)

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "calc/pi_binder.h"
#include "support/gui_wait.h"
#include "support/fakes/fake_measurement_context.h"
#include "support/gate.h"
#include "ui/bindings/changed_handler.h"
#include "ui/bindings/row_factories.h"
#include "ui/qml_types/context.h"

namespace {

using namespace qor3_qml_cpp;
using qor::test::gate;
using qor::test::pump_until;

qor::mini_pals::logging::LocalLogger LOG_HANDLER_TEST("HANDLER_TEST");

qor::worker_threadpool::settings single_lane() {
    qor::worker_threadpool::settings s;
    s.min_workers = 1;
    s.max_workers = 1;
    return s;
}

struct runs {
    std::mutex mutex;
    std::vector<double> values;
    std::atomic<int> on_gui_thread{0};

    void record(double v) {
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) ++on_gui_thread;
        std::lock_guard lock(mutex);
        values.push_back(v);
    }
    std::vector<double> snapshot() {
        std::lock_guard lock(mutex);
        return values;
    }
};

struct changed_handler_test : ::testing::Test {
    using level_row_t = made_row<QPISlider, basic_storage<qor::range_binding<double>>>;

    changed_handler_test() { context::main_thread = std::make_unique<context>(); }
    ~changed_handler_test() override {
        context::main_thread->shutdown();
        context::main_thread.reset();
    }

    // A slider over `offset` whose changes reach `rec` through the pool.
    level_row_t make_row(double* offset, runs& rec) {
        auto made = make_slider_row(QString("Level"), [&] {
            return qor::pi_binder({pool, LOG_HANDLER_TEST, caps, ctx}).bind_speaker_level(offset);
        });
        attach_changed_handler(made.storage, pool, [&rec](double v) { rec.record(v); });
        return made;
    }

    // Holds the pool's only lane until the gate opens.
    std::future<void> hold(gate& g) {
        auto blocker = pool.emplace([&g] { g.wait(); });
        EXPECT_TRUE(pump_until([&] { return pool.running_count() == 1; }));
        return blocker;
    }

    bool idle() { return pool.running_count() == 0 && pool.queued_count() == 0; }

    qor::worker_threadpool pool{single_lane()};
    qor::target_capabilities caps;
    qor::test::fake_measurement_context ctx;
};

TEST_F(changed_handler_test, ten_edits_before_the_first_run_recalculate_once_with_a_value_taken_on_the_gui_thread) {
    runs rec;
    double offset = 0;
    auto made = make_row(&offset, rec);
    std::unique_ptr<QPISlider> row(made.row);

    // The run announces its wait for the GUI thread from the pool thread.
    std::atomic<bool> asking{false};
    QObject::connect(context::main_thread.get(), &context::do_on_context, context::main_thread.get(),
                     [&] { asking = true; }, Qt::DirectConnection);

    gate g;
    auto blocker = hold(g);
    for (int i = 1; i <= 10; ++i) row->set_value(i);
    EXPECT_EQ(pool.queued_count(), 1u);
    g.open();
    ASSERT_TRUE(qor::test::eventually([&] { return asking.load(); }));
    // The run waits for the GUI thread: what the field holds when the GUI thread answers is what
    // the run recalculates with, not what the pool might have read meanwhile.
    offset = 7.5;
    ASSERT_TRUE(pump_until([&] { return !rec.snapshot().empty() && idle(); }));
    EXPECT_EQ(rec.snapshot(), (std::vector<double>{7.5}));
    EXPECT_EQ(rec.on_gui_thread.load(), 0);  // the recalculation itself stays on the pool
}

TEST_F(changed_handler_test, a_run_whose_row_is_gone_ends_without_effect) {
    runs rec;
    auto offset = std::make_unique<double>(0.0);
    auto made = make_row(offset.get(), rec);
    std::unique_ptr<QPISlider> row(made.row);

    gate g;
    auto blocker = hold(g);
    row->set_value(3.0);
    ASSERT_EQ(pool.queued_count(), 1u);
    row.reset();
    offset.reset();  // the bound field goes with the model; a read of it would be caught
    EXPECT_TRUE(made.storage.expired());
    g.open();
    ASSERT_TRUE(pump_until([&] { return idle(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(rec.snapshot().empty());
}

TEST_F(changed_handler_test, edits_while_runs_go_on_reach_the_handler_and_the_last_value_is_the_last_run) {
    runs rec;
    double offset = 0;
    qor::worker_threadpool wide;  // several lanes: runs and edits really overlap
    auto made = make_slider_row(QString("Level"), [&] {
        return qor::pi_binder({wide, LOG_HANDLER_TEST, caps, ctx}).bind_speaker_level(&offset);
    });
    attach_changed_handler(made.storage, wide, [&rec](double v) {
        std::this_thread::yield();
        rec.record(v);
    });
    std::unique_ptr<QPISlider> row(made.row);
    for (int i = 1; i <= 200; ++i) {
        row->set_value(i % 24 - 12);
        if (i % 10 == 0) QCoreApplication::processEvents();
    }
    const double last = 200 % 24 - 12;
    ASSERT_TRUE(pump_until([&] {
        auto v = rec.snapshot();
        return !v.empty() && v.back() == last && wide.running_count() == 0 && wide.queued_count() == 0;
    }));
    EXPECT_LT(rec.snapshot().size(), 200u);
}

}  // namespace
