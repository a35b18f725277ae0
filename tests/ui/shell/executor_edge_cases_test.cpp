// The edge cases of the two executors, as one table: the dispatcher queue the core calls back
// through, and the main-thread context that carries calls onto the GUI thread.

#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/gui_wait.h"
#include "support/windows/qt_messages.h"
#include "support/gate.h"
#include "ui/shell/async_dispatch_queue.h"
#include "ui/qml_types/context.h"

namespace {

using qor3_qml_cpp::async_dispatch_queue;
using qor3_qml_cpp::context;
using qor::test::eventually;
using qor::test::gate;
using qor::test::pump_until;
using namespace std::chrono_literals;

// What the functions of one case did, in order, from whichever thread.
class trace {
public:
    void add(std::string what) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(what));
    }
    // Returns a copy made under the lock, so a test can compare it while other threads may still
    // add.
    std::vector<std::string> items() const {
        std::lock_guard lock(mutex_);
        return items_;
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }

private:
    // Mutable so that the const readers can lock it too.
    mutable std::mutex mutex_;
    std::vector<std::string> items_;
};

bool on_gui_thread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// Whether context::do_on_context has been emitted, from any thread: the waiting call is queued.
std::shared_ptr<std::atomic<bool>> watch_waiting_calls(context& ctx) {
    // Shared, because the connected lambda lives on with the connection after this function has
    // returned.
    auto seen = std::make_shared<std::atomic<bool>>(false);
    // A direct connection runs the lambda in the emitting thread. A queued one would need the GUI
    // event loop, which the tests leave idle on purpose while they wait for this flag.
    QObject::connect(&ctx, &context::do_on_context, &ctx, [seen] { *seen = true; }, Qt::DirectConnection);
    return seen;
}

void post_from_queue_thread_runs_inline_ahead_of_pending_work() {
    async_dispatch_queue queue;
    trace t;
    gate release;
    // The first function holds the queue thread at the gate until "pending before" is queued, so
    // there is certainly waiting work that the inner post can overtake.
    queue.async_impl([&] {
        release.wait();
        // Posted from the queue's own thread, so it runs inside async_impl: its entry comes before
        // "after the post returned", and both come before the pending one.
        queue.async_impl([&] { t.add("posted from the queue thread"); });
        t.add("after the post returned");
    });
    queue.async_impl([&] { t.add("pending before"); });
    release.open();
    ASSERT_TRUE(eventually([&] { return t.size() == 3; }));
    EXPECT_EQ(t.items(), (std::vector<std::string>{"posted from the queue thread", "after the post returned",
                                                   "pending before"}));
}

void posts_from_another_thread_run_later_in_order() {
    async_dispatch_queue queue;
    trace t;
    gate release;
    // Occupies the queue thread, so all five posts pile up behind it.
    queue.async_impl([&] { release.wait(); });
    for (int i = 0; i < 5; ++i) {
        queue.async_impl([&t, i] { t.add(std::to_string(i)); });
    }
    // Nothing ran inside async_impl on the posting thread, and the gate keeps the queue thread
    // from starting.
    EXPECT_EQ(t.size(), 0u);
    release.open();
    ASSERT_TRUE(eventually([&] { return t.size() == 5; }));
    EXPECT_EQ(t.items(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

void sync_call_waits_for_the_queue_thread_and_runs_inline_on_it() {
    async_dispatch_queue queue;
    std::thread::id ran_on;
    bool inner_ran = false;
    // The locals are plain, not atomic, because sync_impl returns only after its function has
    // finished on the queue thread.
    queue.sync_impl([&] {
        ran_on = std::this_thread::get_id();
        // Already on the queue thread: queuing this and waiting would block the very thread that
        // has to run it, so it must run inline.
        queue.sync_impl([&] { inner_ran = true; });
    });
    EXPECT_NE(ran_on, std::this_thread::get_id());
    EXPECT_TRUE(inner_ran);
}

void sync_call_hands_back_the_exception_of_its_function() {
    async_dispatch_queue queue;
    // Thrown on the queue thread and caught here with its own type, so the caller can handle it as
    // if it had made the call directly.
    EXPECT_THROW(queue.sync_impl([] { throw std::invalid_argument("bad answer"); }), std::invalid_argument);
    bool ran = false;
    // A second call shows that the queue thread outlived the exception.
    queue.sync_impl([&] { ran = true; });
    EXPECT_TRUE(ran);
}

void an_escaping_exception_is_reported_and_the_queue_goes_on() {
    qor::test::qt_messages messages;
    async_dispatch_queue queue;
    queue.async_impl([] { throw std::runtime_error("callback failed"); });
    bool later = false;
    // Serves as a barrier: functions run in order, so once this returns the throwing one has run
    // and its warning can be looked up without polling.
    queue.sync_impl([&] { later = true; });
    EXPECT_TRUE(later);
    EXPECT_TRUE(messages.contains(QtWarningMsg, "callback failed")) << messages.all().join('\n').toStdString();
}

void destroying_the_queue_drops_pending_work_after_the_running_function() {
    // Held by pointer so that the test can choose the moment of destruction.
    auto queue = std::make_unique<async_dispatch_queue>();
    std::atomic<bool> started{false};
    std::atomic<bool> completed{false};
    std::atomic<int> dropped_ran{0};
    // Each pending function holds a copy, so the weak pointer expires only when all three
    // functions have been destroyed.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    // The running function needs its own pointer: reset clears the unique_ptr before it deletes
    // the queue, so reading through that during destruction would find null.
    auto* q = queue.get();
    q->async_impl([&, q] {
        started = true;
        // Finishes only once the destructor has asked the thread to stop.
        while (q->running()) {
            std::this_thread::yield();
        }
        completed = true;
    });
    for (int i = 0; i < 3; ++i) {
        q->async_impl([&dropped_ran, token] { ++dropped_ran; });
    }
    // Gives up the test's own share; from here on only the queued functions keep the token alive.
    token.reset();
    // The first function must be running before the reset, or it could be dropped as pending work
    // itself.
    ASSERT_TRUE(eventually([&] { return started.load(); }));
    // Has to wait for the running function to end, which is why completed can be checked on the
    // next line.
    queue.reset();
    EXPECT_TRUE(completed);
    EXPECT_EQ(dropped_ran, 0);
    EXPECT_TRUE(watch.expired()) << "dropped functions are freed";
}

void run_until_with_a_holding_predicate_runs_nothing() {
    async_dispatch_queue queue;
    std::atomic<bool> busy{false};
    trace t;
    const auto caller = std::this_thread::get_id();
    // Keeps the queue thread busy until run_until stops it, so the two functions posted next are
    // still pending when run_until is called.
    queue.async_impl([&] {
        busy = true;
        while (queue.running()) {
            std::this_thread::yield();
        }
    });
    ASSERT_TRUE(eventually([&] { return busy.load(); }));
    for (int i = 0; i < 2; ++i) {
        queue.async_impl([&, caller] { t.add(std::this_thread::get_id() == caller ? "on the caller" : "queue"); });
    }
    // The predicate holds from the start, so the caller must take nothing; both functions are left
    // to the restarted queue thread and record "queue".
    queue.run_until([] { return true; });
    EXPECT_TRUE(queue.running()) << "the queue thread is started again";
    ASSERT_TRUE(eventually([&] { return t.size() == 2; }));
    EXPECT_EQ(t.items(), (std::vector<std::string>{"queue", "queue"}));
}

void run_until_runs_pending_work_on_the_caller_until_the_predicate_holds() {
    async_dispatch_queue queue;
    // With the queue thread stopped, all three functions are still pending when run_until begins.
    queue.suspend();
    EXPECT_FALSE(queue.running());
    int done = 0;
    const auto caller = std::this_thread::get_id();
    std::vector<bool> on_caller;
    // The queue thread that run_until starts again takes the third function at once: it waits
    // here until the first two have been read.
    gate read;
    for (int i = 0; i < 3; ++i) {
        queue.async_impl([&] {
            const bool here = std::this_thread::get_id() == caller;
            if (!here) {
                read.wait();
            }
            on_caller.push_back(here);
            ++done;
        });
    }
    // The predicate is met after the second function, so the caller runs two of the three and
    // leaves the last to the queue thread: true, true, then false.
    queue.run_until([&] { return done == 2; });
    EXPECT_EQ(on_caller, (std::vector<bool>{true, true}));
    read.open();
    // An empty call as a barrier: when it returns, the third function has written its entry.
    queue.sync_impl([] {});
    EXPECT_EQ(on_caller, (std::vector<bool>{true, true, false}));
}

void suspend_on_the_queue_thread_and_resume_on_a_running_queue_do_nothing() {
    async_dispatch_queue queue;
    // The queue already runs after construction, so this must change nothing.
    queue.resume();
    bool still_running = false;
    queue.sync_impl([&] {
        // Called from the queue's own thread, which could not wait for itself to stop; the queue
        // has to stay running, and the later sync_impl proves that it still serves calls.
        queue.suspend();
        still_running = queue.running();
    });
    EXPECT_TRUE(still_running);
    bool ran = false;
    queue.sync_impl([&] { ran = true; });
    EXPECT_TRUE(ran);
}

void run_on_the_gui_thread_never_runs_inline() {
    context ctx;
    bool ran = false;
    ctx.run([&] { ran = true; });
    // Checked before any event is processed: run queues its function even when the caller is
    // already on the GUI thread.
    EXPECT_FALSE(ran);
    EXPECT_TRUE(pump_until([&] { return ran; }));
}

void run_sync_on_the_gui_thread_runs_everything_queued_before_it_then_itself() {
    context ctx;
    trace t;
    ctx.run([&] { t.add("first"); });
    ctx.run([&] { t.add("second"); });
    // Nothing is pumped here, so run_sync itself has to run the two queued functions first;
    // running its own at once would put "waiting" in front.
    ctx.run_sync([&] { t.add("waiting"); });
    EXPECT_EQ(t.items(), (std::vector<std::string>{"first", "second", "waiting"}));
}

void run_sync_from_a_worker_blocks_until_the_gui_thread_has_run_it() {
    context ctx;
    // Connected before the worker starts, so the signal cannot be emitted unnoticed.
    auto queued = watch_waiting_calls(ctx);
    std::atomic<bool> ran{false};
    std::atomic<bool> ran_on_gui{false};
    std::atomic<bool> returned{false};
    std::atomic<bool> ran_before_return{false};
    std::thread worker([&] {
        ctx.run_sync([&] {
            ran_on_gui = on_gui_thread();
            ran = true;
        });
        ran_before_return = ran.load();
        returned = true;
    });
    ASSERT_TRUE(eventually([&] { return queued->load(); }));
    // This wait leaves the event loop alone, so the worker must stay blocked for the whole 200 ms;
    // only the pump on the next line lets its function run.
    EXPECT_FALSE(eventually([&] { return returned.load(); }, 200ms)) << "returned before the GUI thread ran it";
    EXPECT_TRUE(pump_until([&] { return returned.load(); }));
    worker.join();
    EXPECT_TRUE(ran_before_return);
    EXPECT_TRUE(ran_on_gui);
}

void run_sync_from_a_worker_returns_unrun_when_shutdown_comes_first() {
    context ctx;
    auto queued = watch_waiting_calls(ctx);
    std::atomic<bool> ran{false};
    std::thread worker([&] { ctx.run_sync([&] { ran = true; }); });
    // The call must be waiting before the shutdown; otherwise this would test a call made after
    // it, which is a case of its own below.
    ASSERT_TRUE(eventually([&] { return queued->load(); }));
    ctx.shutdown();
    // Joined without pumping, so the shutdown alone has to release the worker.
    worker.join();
    // Gives a call that was wrongly kept the chance to run before the flag is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

void after_shutdown_run_sync_returns_at_once_and_run_drops_its_function() {
    context ctx;
    ctx.shutdown();
    bool ran = false;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    ctx.run([&ran, token] { ran = true; });
    token.reset();
    // Expired with no event processed: run destroys the function at once and does not store it, so
    // its token copy is gone too.
    EXPECT_TRUE(watch.expired());
    std::thread worker([&] { ctx.run_sync([&] { ran = true; }); });
    // Nothing is pumped, so a run_sync that still waited would hang here.
    worker.join();
    ctx.run_sync([&] { ran = true; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

void a_throwing_run_sync_function_releases_its_caller() {
    qor::test::qt_messages messages;
    context ctx;
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        // The exception must not come out in the worker, where it would leave the thread function
        // and end the process; the warning log is where it shows up.
        ctx.run_sync([] { throw std::runtime_error("handler failed"); });
        returned = true;
    });
    EXPECT_TRUE(pump_until([&] { return returned.load(); }));
    worker.join();
    // The same rule on the GUI thread, where the function runs within the call itself.
    EXPECT_NO_THROW(ctx.run_sync([] { throw std::runtime_error("handler failed on the GUI thread"); }));
    EXPECT_TRUE(messages.contains(QtWarningMsg, "handler failed")) << messages.all().join('\n').toStdString();
}

void run_sync_rt_hands_back_the_value_or_throws_the_exception() {
    context ctx;
    EXPECT_EQ(ctx.run_sync_rt<int>([] { return 42; }), 42);
    std::atomic<int> value{0};
    std::atomic<bool> threw_its_own{false};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // 7 comes back only if the function ran on the GUI thread, so the value checks the thread
        // as well.
        value = ctx.run_sync_rt<int>([] { return on_gui_thread() ? 7 : -1; });
        try {
            // Unlike run_sync, this form passes the exception on to the caller, with type and text
            // intact.
            ctx.run_sync_rt<std::string>([]() -> std::string { throw std::invalid_argument("no such file"); });
        } catch (const std::invalid_argument& e) {
            threw_its_own = std::string(e.what()) == "no such file";
        }
        done = true;
    });
    EXPECT_TRUE(pump_until([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(threw_its_own);
}

void run_sync_rt_after_or_during_shutdown_throws_instead_of_waiting() {
    context ctx;
    auto queued = watch_waiting_calls(ctx);
    std::string dropped_error;
    std::thread worker([&] {
        try {
            // With its function dropped there is no value to return, so the waiting call has to
            // end in an exception where run_sync would simply return.
            ctx.run_sync_rt<int>([] { return 1; });
        } catch (const std::runtime_error& e) {
            dropped_error = e.what();
        }
    });
    ASSERT_TRUE(eventually([&] { return queued->load(); }));
    ctx.shutdown();
    worker.join();
    EXPECT_EQ(dropped_error, "main-thread context shut down");
    try {
        ctx.run_sync_rt<int>([] { return 1; });
        // Reached only if the call after the shutdown did not throw.
        ADD_FAILURE() << "no exception after shutdown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "main-thread context shut down");
    }
}

void an_exception_escaping_a_posted_function_is_reported_and_the_drain_goes_on() {
    qor::test::qt_messages messages;
    context ctx;
    bool next = false;
    // Functions run in order, so once the next one has run, this one has already thrown and been
    // reported.
    ctx.run([] { throw std::logic_error("slot failed"); });
    ctx.run([&] { next = true; });
    EXPECT_TRUE(pump_until([&] { return next; }));
    EXPECT_TRUE(messages.contains(QtWarningMsg, "slot failed")) << messages.all().join('\n').toStdString();
}

// Cases are plain void functions without arguments because a failing ASSERT leaves its function
// with a bare return; it ends that case and no other.
struct edge_case {
    const char* name;
    void (*run)();
};

// Found by GoogleTest through the argument's namespace, so a failure shows the case name and not
// the raw bytes of the struct.
void PrintTo(const edge_case& c, std::ostream* os) { *os << c.name; }

// A case function runs only if it is listed here. The names become test names, so they have to be
// unique and made of letters, digits and underscores.
const edge_case cases[] = {
    {"queue_post_from_queue_thread_runs_inline", post_from_queue_thread_runs_inline_ahead_of_pending_work},
    {"queue_posts_from_another_thread_run_later_in_order", posts_from_another_thread_run_later_in_order},
    {"queue_sync_call_waits_and_runs_inline_on_queue_thread", sync_call_waits_for_the_queue_thread_and_runs_inline_on_it},
    {"queue_sync_call_hands_back_exception", sync_call_hands_back_the_exception_of_its_function},
    {"queue_escaping_exception_reported_and_queue_goes_on", an_escaping_exception_is_reported_and_the_queue_goes_on},
    {"queue_destruction_drops_pending_after_running_function",
     destroying_the_queue_drops_pending_work_after_the_running_function},
    {"queue_run_until_holding_predicate_runs_nothing", run_until_with_a_holding_predicate_runs_nothing},
    {"queue_run_until_runs_pending_on_caller_until_predicate",
     run_until_runs_pending_work_on_the_caller_until_the_predicate_holds},
    {"queue_suspend_on_queue_thread_and_resume_when_running_do_nothing",
     suspend_on_the_queue_thread_and_resume_on_a_running_queue_do_nothing},
    {"context_run_on_gui_thread_never_inline", run_on_the_gui_thread_never_runs_inline},
    {"context_run_sync_on_gui_thread_in_order", run_sync_on_the_gui_thread_runs_everything_queued_before_it_then_itself},
    {"context_run_sync_from_worker_blocks_until_run", run_sync_from_a_worker_blocks_until_the_gui_thread_has_run_it},
    {"context_run_sync_from_worker_returns_unrun_on_shutdown",
     run_sync_from_a_worker_returns_unrun_when_shutdown_comes_first},
    {"context_after_shutdown_nothing_runs_nothing_waits", after_shutdown_run_sync_returns_at_once_and_run_drops_its_function},
    {"context_throwing_run_sync_releases_caller", a_throwing_run_sync_function_releases_its_caller},
    {"context_run_sync_rt_value_or_exception", run_sync_rt_hands_back_the_value_or_throws_the_exception},
    {"context_run_sync_rt_shutdown_throws", run_sync_rt_after_or_during_shutdown_throws_instead_of_waiting},
    {"context_escaping_exception_reported_drain_goes_on",
     an_exception_escaping_a_posted_function_is_reported_and_the_drain_goes_on},
};

class executor_edge_cases : public ::testing::TestWithParam<edge_case> {};

TEST_P(executor_edge_cases, holds) { GetParam().run(); }

// The last argument names each instance after its row instead of its index, so a single case can
// be selected by name.
INSTANTIATE_TEST_SUITE_P(executors, executor_edge_cases, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<edge_case>& info) { return std::string(info.param.name); });

}  // namespace
