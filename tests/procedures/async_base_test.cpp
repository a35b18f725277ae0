/*
 * Checks how asynchronous procedures start, pause, cancel, fail and end, using small procedures
 * whose task runs steps supplied by the test. start puts the task on the pool, the steps run
 * there, and the outcome goes through the dispatcher to a callback that writes it in the journal.
 * Promises hold a task at a known point so that the order of events is certain, and draining the
 * dispatcher before a check brings out callbacks that should not have come. The dispatch functions
 * are also tested by themselves.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <atomic>
#include <future>
#include <thread>

#include "procedures/async_base.h"
#include "support/fakes/test_dispatcher.h"
#include "support/tool_test_support.h"

using namespace std::chrono_literals;

namespace {

qor::mini_pals::logging::LocalLogger SAMPLE("SAMPLE");

class sample_proc : public qor::async_pauseable {
public:
    // The numbers are what the journal shows: failed is written as "error 0" and internal_error as
    // "error 1".
    enum class err_t { failed = 0, internal_error = 1 };
    virtual void start(std::function<void(int)> on_done) = 0;
};

// What the callbacks saw, in order, on the dispatcher thread.
using journal = qor::test::tool_journal;

// A procedure whose task runs the test's steps, then commits and delivers 42.
class sample_proc_impl : public qor::async_pauseable_base<sample_proc> {
public:
    using step = std::function<void(sample_proc_impl&)>;

    sample_proc_impl(std::shared_ptr<qor::connection_holder> holder, journal& j)
        : async_pauseable_base(std::move(holder)), journal_(j) {
        // The callbacks may run after the procedure is gone, so they hold the journal, not this.
        on_canceled = [&j] { j.add("canceled"); };
        on_error = [&j](err_t e) { j.add("error " + std::to_string(static_cast<int>(e))); };
    }
    // The stop belongs in this destructor, not just in a base: the task uses steps, after_commit
    // and on_done_, and these are gone before a base destructor runs.
    ~sample_proc_impl() override { stop_for_destruction(SAMPLE, "sample_proc_impl"); }

    void start(std::function<void(int)> on_done) override {
        on_done_ = std::move(on_done);
        // run_guarded takes the work and a handler for unexpected exceptions. A std::logic_error
        // from a step skips the commit and the result and is reported as internal_error, while a
        // cancel or pause seen at a check point ends in its own callback.
        start_async_task([this] {
            run_guarded(
                SAMPLE,
                [this] {
                    for (auto& s : steps) {
                        s(*this);
                    }
                    // From here on cancel() returns false and the result is delivered; the
                    // after_commit steps let a test stop the task at just this point.
                    token.commit();
                    for (auto& s : after_commit) {
                        s(*this);
                    }
                    end_completed(on_done_, 42);
                },
                [this](const std::string&) { dispatch_async(dispatcher, on_error, err_t::internal_error); });
        });
    }

    // Called from a step, this holds the task in the paused state after the error is reported,
    // until resume() lets it return or cancel() ends the run.
    void fail() { report_error(err_t::failed); }
    void check() { token.check_point(); }
    // Optional, because without on_paused a pause request ends in on_canceled. The capture binds
    // to the journal itself, so the callback does not need the procedure to be alive.
    void set_paused_callback() { on_paused = [&j = journal_] { j.add("paused"); }; }
    int state() const { return token.state(); }

    std::vector<step> steps;
    std::vector<step> after_commit;

private:
    journal& journal_;
    std::function<void(int)> on_done_;
};

class async_base_test : public ::testing::Test {
protected:
    // The holder keeps a plain pointer to the fixture's dispatcher, so a procedure made with it
    // must not outlive the fixture.
    std::shared_ptr<qor::connection_holder> holder() {
        auto h = std::make_shared<qor::connection_holder>();
        h->dispatcher = &dispatcher;
        return h;
    }
    // Has no time limit of its own, so the condition must be one that is sure to come true.
    void wait_for(const std::function<bool()>& condition) {
        while (!condition()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    std::function<void(int)> done_callback() {
        return [this](int v) { events.add("done " + std::to_string(v)); };
    }

    qor::test::test_dispatcher dispatcher;
    journal events;
};

}  // namespace

TEST_F(async_base_test, cancel_before_start_is_false_and_a_start_then_runs) {
    sample_proc_impl p(holder(), events);
    // With no task there is nothing to cancel, and the call must leave no mark that would stop the
    // start that follows.
    EXPECT_FALSE(p.cancel());
    p.start(done_callback());
    wait_for([&] { return events.get().size() == 1; });
    EXPECT_EQ(events.get(), std::vector<std::string>{"done 42"});
}

TEST_F(async_base_test, a_second_start_while_active_is_ignored) {
    sample_proc_impl p(holder(), events);
    std::promise<void> go;
    // The first task waits at this gate until both starts have been made, so the second surely
    // meets an active procedure.
    auto gate = go.get_future().share();
    std::atomic<int> runs{0};
    p.steps.push_back([&](sample_proc_impl&) {
        ++runs;
        gate.wait();
    });
    p.start(done_callback());
    p.start(done_callback());
    go.set_value();
    wait_for([&] { return !events.get().empty(); });
    // A wrongly accepted second run could still have its result on the way; draining brings it out
    // before the counts are checked.
    dispatcher.drain();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(events.get().size(), 1u);
}

TEST_F(async_base_test, error_wait_then_resume_retries_and_cancel_ends_it) {
    struct row {
        const char* what;
        std::function<void(sample_proc_impl&)> answer;
        std::vector<std::string> expected;
    };
    // After resume the failing step returns and the task goes on to its commit; the step is not
    // run again, or a second "error 0" would stand in the journal. After cancel no result follows.
    const std::vector<row> rows = {
        {"resume", [](sample_proc_impl& p) { p.resume(); }, {"error 0", "done 42"}},
        {"cancel", [](sample_proc_impl& p) { EXPECT_TRUE(p.cancel()); }, {"error 0", "canceled"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        journal j;
        sample_proc_impl p(holder(), j);
        p.steps.push_back([](sample_proc_impl& s) { s.fail(); });
        p.start([&j](int v) { j.add("done " + std::to_string(v)); });
        wait_for([&] { return j.get().size() == 1; });
        // By the time the error reaches its callback the task must already count as paused, so
        // that an answer given from there is not lost.
        EXPECT_EQ(p.state(), qor::progress_token::paused_state);
        p.pause();  // a pause while waiting changes nothing
        EXPECT_EQ(p.state(), qor::progress_token::paused_state);
        r.answer(p);
        wait_for([&] { return j.get().size() == 2; });
        dispatcher.drain();
        EXPECT_EQ(j.get(), r.expected);
    }
}

TEST_F(async_base_test, cancel_after_commit_is_false_and_the_result_still_comes) {
    sample_proc_impl p(holder(), events);
    // One promise tells the test that the commit is done, the other keeps the task from finishing
    // until cancel() has been tried.
    std::promise<void> committed, go;
    auto gate = go.get_future().share();
    p.after_commit.push_back([&](sample_proc_impl&) {
        committed.set_value();
        gate.wait();
    });
    p.start(done_callback());
    committed.get_future().wait();
    EXPECT_FALSE(p.cancel());
    go.set_value();
    wait_for([&] { return !events.get().empty(); });
    EXPECT_EQ(events.get(), std::vector<std::string>{"done 42"});
}

TEST_F(async_base_test, a_pause_request_ends_with_on_paused_or_else_on_canceled) {
    for (bool with_paused : {true, false}) {
        SCOPED_TRACE(with_paused);
        journal j;
        sample_proc_impl p(holder(), j);
        if (with_paused) {
            p.set_paused_callback();
        }
        std::promise<void> running, go;
        auto gate = go.get_future().share();
        p.steps.push_back([&](sample_proc_impl& s) {
            running.set_value();
            gate.wait();
            s.check();
        });
        p.start([&j](int) { j.add("done"); });
        running.get_future().wait();
        // The pause is requested while the task is held at the gate, so the check point after it
        // is certain to see the request.
        p.pause();
        go.set_value();
        wait_for([&] { return !j.get().empty(); });
        EXPECT_EQ(j.get(), std::vector<std::string>{with_paused ? "paused" : "canceled"});
        // Even with on_paused set, this pause ends the run: the state is idle, not paused as it is
        // while an error waits for an answer.
        EXPECT_EQ(p.state(), qor::progress_token::idle);
    }
}

TEST_F(async_base_test, a_restart_from_inside_the_result_callback_is_taken) {
    auto p = std::make_unique<sample_proc_impl>(holder(), events);
    std::atomic<int> done{0};
    // Captures itself by reference in order to start again. Calls one and two restart the
    // procedure and the third does not, which works only if the procedure already accepts a start
    // while its result callback is running.
    std::function<void(int)> again = [&](int) {
        if (++done < 3) {
            p->start(again);
        }
    };
    p->start(again);
    wait_for([&] { return done.load() == 3; });
    dispatcher.drain();
    EXPECT_EQ(done.load(), 3);
}

TEST_F(async_base_test, an_unexpected_exception_reports_the_general_error_and_the_pool_lives_on) {
    sample_proc_impl p(holder(), events);
    p.steps.push_back([](sample_proc_impl&) { throw std::logic_error("finder broke"); });
    p.start(done_callback());
    wait_for([&] { return !events.get().empty(); });
    EXPECT_EQ(events.get(), std::vector<std::string>{"error 1"});
    EXPECT_EQ(p.state(), qor::progress_token::idle);
    // Without this the second run would throw again; an empty list takes it straight to the
    // commit, on the same pool.
    p.steps.clear();
    p.start(done_callback());
    wait_for([&] { return events.get().size() == 2; });
    EXPECT_EQ(events.get().back(), "done 42");
}

TEST_F(async_base_test, destroying_a_running_procedure_cancels_it_and_waits) {
    std::atomic<bool> ended{false};
    {
        sample_proc_impl p(holder(), events);
        std::promise<void> running;
        p.steps.push_back([&](sample_proc_impl& s) {
            running.set_value();
            // Only the check point can end this loop: it throws once the destructor has asked for
            // the cancel, and the destructor waits for that.
            for (;;) {
                s.check();
                std::this_thread::sleep_for(1ms);
            }
        });
        p.steps.push_back([&](sample_proc_impl&) {});
        p.start(done_callback());
        running.get_future().wait();
        // A task that ends leaves the flag behind for the check below.
        p.after_commit.push_back([&](sample_proc_impl&) { ended = true; });
    }
    dispatcher.drain();
    EXPECT_EQ(events.get(), std::vector<std::string>{"canceled"});
    // The task never got as far as the commit, so the step that sets the flag did not run.
    EXPECT_FALSE(ended.load());
}

namespace {

class unconnected_proc : public qor::async_proc {
public:
    virtual void start(std::function<void()> f) = 0;
};

class unconnected_proc_impl : public qor::async_base<unconnected_proc> {
public:
    // Takes the dispatcher and the number of threads directly, for a procedure that has no
    // connection to hold.
    unconnected_proc_impl(qor::dispatcher_t* d, std::size_t threads) : async_base(d, threads) {}
    ~unconnected_proc_impl() override { stop_for_destruction(SAMPLE, "unconnected_proc_impl"); }
    void start(std::function<void()> f) override {
        start_async_task([this, f] {
            f();
            // This task calls none of the helpers that end a run, so it returns the token to idle
            // itself.
            token.reset();
        });
    }
};

}  // namespace

TEST_F(async_base_test, a_pool_of_no_threads_runs_the_task_inside_the_start) {
    unconnected_proc_impl p(&dispatcher, 0);
    std::thread::id where;
    p.start([&where] { where = std::this_thread::get_id(); });
    // There is no waiting before this check: with no pool threads, the task has run by the time
    // start returns.
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST(dispatch, move_only_arguments_travel_and_sync_waits) {
    qor::test::test_dispatcher d;
    // Tells the dispatcher that the exception thrown further down is wanted; otherwise it would
    // count as a failure of this test.
    d.expect_callback_errors();
    std::promise<int> got;
    // A unique_ptr cannot be copied, so this compiles only if the argument is moved all the way to
    // the callback.
    qor::dispatch_async(&d, [&got](std::unique_ptr<int> v) { got.set_value(*v); }, std::make_unique<int>(7));
    EXPECT_EQ(got.get_future().get(), 7);
    int seen = 0;
    qor::dispatch_sync(&d, [&seen](int v) { seen = v; }, 5);
    // Read without further waiting, since dispatch_sync returns only after the callback has run.
    EXPECT_EQ(seen, 5);
    qor::dispatch_async(&d, [] { throw std::runtime_error("from a callback"); });
    d.drain();
    EXPECT_EQ(d.errors(), std::vector<std::string>{"from a callback"});
}

TEST(dispatch, a_callback_that_throws_fails_the_test_that_caused_it) {
    // The failure is raised on the dispatcher's thread, so the form that watches all threads is
    // needed. The dispatcher lives inside the block because the macro's statement cannot use the
    // test's local variables.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
        {
            qor::test::test_dispatcher d;
            qor::dispatch_async(&d, [] { throw std::runtime_error("thrown by a callback"); });
            d.drain();
        },
        "thrown by a callback");
}

namespace {

// A procedure that is started once more from inside its own destruction, as a caller on another
// thread holding a plain pointer may do while the last owner lets go.
class started_while_destroyed : public sample_proc_impl {
public:
    started_while_destroyed(std::shared_ptr<qor::connection_holder> holder, journal& j, bool& accepted)
        : sample_proc_impl(std::move(holder), j), accepted_(accepted) {}
    // Runs before the base destructor, which then calls stop_for_destruction a second time, so
    // that call has to bear being repeated.
    ~started_while_destroyed() override {
        stop_for_destruction(SAMPLE, "started_while_destroyed");
        accepted_ = start_async_task([] {});
    }

private:
    // A reference, so that the answer can be read after the object is gone.
    bool& accepted_;
};

}  // namespace

// accepted begins as true, so only a refusal by start_async_task can make it false.
TEST_F(async_base_test, a_start_once_destruction_has_begun_is_refused) {
    bool accepted = true;
    { started_while_destroyed p(holder(), events, accepted); }
    EXPECT_FALSE(accepted);
    // The refused start posted nothing and left no task behind.
    dispatcher.drain();
    EXPECT_TRUE(events.get().empty());
}
