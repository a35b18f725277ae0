// The road of a core callback: a procedure thread posts through the core's wrapper onto the
// dispatcher queue, whose thread calls a shim, which carries the call onto the GUI thread.

#include <gtest/gtest.h>

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/gui_wait.h"
#include "procedures/dispatcher.h"
#include "support/gate.h"
#include "ui/shell/async_dispatch_queue.h"
#include "ui/qml_types/context.h"

namespace {

using qor3_qml_cpp::async_dispatch_queue;
using qor3_qml_cpp::context;
using qor::test::eventually;
using qor::test::pump_until;

// Drives the shims of a context from worker threads and checks on which thread, in which order and
// with which arguments the wrapped calls arrive. Two tests first go through an
// async_dispatch_queue, the others call the shim directly. A QObject receiver notes each call
// together with the result of this thread check. The test body is itself the GUI thread, so a
// posted call stays pending until the body pumps events, and a worker that waits for its call must
// be pumped before it is joined.
bool on_gui_thread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// Frees itself visibly.
struct owned_result {
    explicit owned_result(std::atomic<int>& freed, int value) : freed(freed), value(value) {}
    // The counter is held by reference, so it has to outlive the result; the test below declares
    // it outside the block that destroys the screen.
    ~owned_result() { ++freed; }
    std::atomic<int>& freed;
    int value;
};

class screen_stand_in : public QObject {
    Q_OBJECT

public:
    std::vector<std::string> received;
    std::vector<bool> on_gui;
    // Keeps the address only, to be compared with the caller's vector: equal addresses mean that
    // no copy was made on the way.
    const std::vector<double>* seen_by_reference = nullptr;
    std::unique_ptr<owned_result> kept;

public slots:
    void on_progress(int percent, const std::string& text) {
        received.push_back(std::to_string(percent) + " " + text);
        on_gui.push_back(on_gui_thread());
    }
    void on_curve(const std::vector<double>& points) {
        seen_by_reference = &points;
        on_gui.push_back(on_gui_thread());
    }

public:
    // Plain members: a slot's arguments must be copyable.
    void on_result(std::unique_ptr<owned_result> result) {
        // Taking ownership keeps the result alive after the call, so its destructor runs with the
        // screen or when another result replaces it.
        kept = std::move(result);
        on_gui.push_back(on_gui_thread());
    }
    void on_handle(std::shared_ptr<int> handle) {
        // A use count of 1 means this parameter is the sole owner; a copy left behind in the
        // posted call would make it 2.
        received.push_back("handle " + std::to_string(*handle) + " uses " + std::to_string(handle.use_count()));
        on_gui.push_back(on_gui_thread());
    }
};

TEST(context_shims, a_callback_posted_by_a_procedure_thread_reaches_the_slot_on_the_gui_thread) {
    async_dispatch_queue queue;
    context ctx;
    screen_stand_in screen;
    // Storing the shim in a std::function requires it to be copyable, and the by-value string
    // differs on purpose from the slot's const reference.
    std::function<void(int, std::string)> on_progress = ctx.shim(&screen_stand_in::on_progress, &screen);
    std::thread procedure([&] {
        for (int percent : {10, 50, 100}) {
            qor::dispatch_async_impl(static_cast<qor::dispatcher_t*>(&queue), on_progress, percent,
                                     std::string("measuring"));
        }
    });
    // The join proves only that three posts were made. The calls may still be on the queue thread
    // or waiting for the GUI thread, hence the pump that follows.
    procedure.join();
    ASSERT_TRUE(pump_until([&] { return screen.received.size() == 3; }));
    EXPECT_EQ(screen.received, (std::vector<std::string>{"10 measuring", "50 measuring", "100 measuring"}));
    EXPECT_EQ(screen.on_gui, (std::vector<bool>{true, true, true}));
}

TEST(context_shims, a_plain_callable_shim_and_a_reference_wrapped_object_post_copies) {
    context ctx;
    screen_stand_in screen;
    std::vector<int> seen;
    // The sign carries the thread: 4 arrives as 4 on the GUI thread and as -4 on another one, so
    // one value checks both argument and thread.
    auto plain = ctx.shim([&seen](int v) { seen.push_back(on_gui_thread() ? v : -v); });
    auto by_ref = ctx.shim(&screen_stand_in::on_progress, std::ref(screen));
    std::string text = "first";
    std::thread worker([&] {
        plain(4);
        by_ref(1, text);
    });
    worker.join();
    // Nothing has been pumped yet, so the slot has not run. Had the shim kept a reference to text,
    // the slot would now receive this new value instead of "first".
    text = "changed after the post";
    ASSERT_TRUE(pump_until([&] { return seen.size() == 1 && screen.received.size() == 1; }));
    EXPECT_EQ(seen, std::vector<int>{4});
    EXPECT_EQ(screen.received, std::vector<std::string>{"1 first"});
}

TEST(context_shims, shim_sync_passes_its_arguments_by_reference_and_waits) {
    context ctx;
    screen_stand_in screen;
    auto on_curve = ctx.shim_sync(&screen_stand_in::on_curve, &screen);
    const std::vector<double> curve(4096, 1.5);
    std::atomic<bool> returned{false};
    std::atomic<bool> drawn_before_return{false};
    std::thread worker([&] {
        on_curve(curve);
        // Read right after the shim returns: it is true only if the slot ran while the worker was
        // still waiting.
        drawn_before_return = screen.seen_by_reference != nullptr;
        returned = true;
    });
    // Pumping comes before the join because the worker is blocked until this thread runs the slot;
    // joining first would leave both waiting for each other.
    EXPECT_TRUE(pump_until([&] { return returned.load(); }));
    worker.join();
    EXPECT_TRUE(drawn_before_return);
    EXPECT_EQ(screen.seen_by_reference, &curve);
    EXPECT_EQ(screen.on_gui, std::vector<bool>{true});
}

TEST(context_shims, a_move_only_argument_travels_through_shim_shared_and_is_freed_when_its_call_is_dropped) {
    async_dispatch_queue queue;
    std::atomic<int> freed{0};
    {
        context ctx;
        screen_stand_in screen;
        auto on_result = ctx.shim_shared(&screen_stand_in::on_result, &screen);
        qor::dispatch_async_impl(static_cast<qor::dispatcher_t*>(&queue), on_result,
                                 std::make_unique<owned_result>(freed, 7));
        ASSERT_TRUE(pump_until([&] { return screen.kept != nullptr; }));
        EXPECT_EQ(screen.kept->value, 7);
        // Still zero after delivery: the result was moved into the screen, and no stage on the way
        // destroyed it.
        EXPECT_EQ(freed, 0);
        EXPECT_EQ(screen.on_gui, std::vector<bool>{true});

        // Posted, then dropped by the shutdown before the GUI thread ran it.
        std::thread worker([&] { on_result(std::make_unique<owned_result>(freed, 8)); });
        worker.join();
        EXPECT_EQ(freed, 0);
        // The second result is pending because nothing was pumped since its post. The count must
        // rise before any event is processed, so the shutdown itself has to free the call.
        ctx.shutdown();
        EXPECT_EQ(freed, 1) << "the dropped call frees its argument";
        QCoreApplication::processEvents();
        EXPECT_EQ(screen.kept->value, 7);
    }
    // Result 8 was freed by the shutdown and result 7 by the screen at the end of the block, which
    // makes 2.
    EXPECT_EQ(freed, 2);
}

TEST(context_shims, shim_args_moves_each_argument_into_the_call) {
    context ctx;
    screen_stand_in screen;
    auto on_handle = ctx.shim_args<std::shared_ptr<int>>(&screen_stand_in::on_handle, &screen);
    std::thread worker([&] { on_handle(std::make_shared<int>(3)); });
    worker.join();
    ASSERT_TRUE(pump_until([&] { return screen.received.size() == 1; }));
    EXPECT_EQ(screen.received, std::vector<std::string>{"handle 3 uses 1"}) << "moved, never copied";
    EXPECT_EQ(screen.on_gui, std::vector<bool>{true});
}

// Eight threads post numbered calls through shim, shim_args and run_sync while the GUI thread
// drains; a shutdown comes in the middle. The first thread waits half-way until the shutdown is
// done, so that the middle is never missed however fast the others post and the GUI drains.
TEST(context_shims, under_load_each_thread_keeps_its_order_and_a_shutdown_blocks_no_thread) {
    constexpr int threads = 8;
    constexpr int calls = 300;
    context ctx;
    struct receiver {
        // One list per posting thread. The lists and the flag are plain because record is expected
        // to run on the GUI thread alone.
        std::vector<std::vector<int>> arrived = std::vector<std::vector<int>>(threads);
        std::atomic<int> total{0};
        bool all_on_gui = true;
        void record(int thread, int n) {
            all_on_gui = all_on_gui && on_gui_thread();
            arrived[static_cast<std::size_t>(thread)].push_back(n);
            ++total;
        }
    } r;
    auto posted = ctx.shim(&receiver::record, &r);
    auto moved = ctx.shim_args<int, int>(&receiver::record, &r);
    std::atomic<int> finished{0};
    qor::test::gate shut_down;
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t) {
        posters.emplace_back([&, t] {
            for (int n = 0; n < calls; ++n) {
                // Thread 0 makes calls 0 to 149 and then waits. Its other 150 come after the
                // shutdown, so at most 2400 - 150 = 2250 calls can arrive, still more than the
                // 1200 the pump waits for.
                if (t == 0 && n == calls / 2) {
                    shut_down.wait();
                }
                // Two posts are followed by one blocking call, so the order is checked across all
                // three ways in.
                switch (n % 3) {
                    case 0: posted(t, n); break;
                    case 1: moved(t, n); break;
                    default: ctx.run_sync([&r, t, n] { r.record(t, n); }); break;
                }
            }
            ++finished;
        });
    }
    const bool half_arrived = pump_until([&] { return r.total >= threads * calls / 2; });
    ctx.shutdown();
    // Opened only after the shutdown; the other way round, thread 0 could get calls of its second
    // half through.
    shut_down.open();
    // The outcome is kept and asserted after the joins: a failing ASSERT returns at once, and
    // destroying a joinable std::thread ends the process.
    const bool all_finished = pump_until([&] { return finished == threads; });
    for (auto& p : posters) {
        p.join();
    }
    ASSERT_TRUE(half_arrived);
    ASSERT_TRUE(all_finished);
    QCoreApplication::processEvents();
    EXPECT_TRUE(r.all_on_gui);
    EXPECT_LE(r.arrived[0].size(), static_cast<std::size_t>(calls / 2)) << "what was posted after the shutdown is dropped";
    EXPECT_LT(r.total, threads * calls) << "the shutdown came in the middle";
    for (int t = 0; t < threads; ++t) {
        const auto& got = r.arrived[static_cast<std::size_t>(t)];
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Value equal to index means an unbroken run from 0: the shutdown may cut off the
            // tail, but it may not leave a gap.
            ASSERT_EQ(got[i], static_cast<int>(i)) << "thread " << t << ": its calls arrive in its order, none lost";
        }
    }
}

}  // namespace

#include "context_shims_test.moc"
