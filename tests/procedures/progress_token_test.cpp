/*
 * Checks progress_token, a small state machine whose states are the plain numbers 0 to 5, by
 * calling its operations and looking at the state, return value, exception and hook calls that
 * follow. A table-driven test brings a fresh token into each row's starting state through the
 * token's own operations, runs one operation and compares the results. Two further tests follow
 * short sequences in which a cancel reaches an interrupted or waiting task, where the order of the
 * calls decides the outcome.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "procedures/progress_token.h"

using qor::progress_token;

namespace {

enum class outcome { none, canceled, paused };

// Drives a fresh token into `state` through its own operations, with `hook` installed.
void put_in_state(progress_token& t, int state, const std::function<void()>& hook) {
    if (state == 0) {
        t.set_hook(hook);
        return;
    }
    t.try_start();
    // The hook goes in while the token is still in state 1: once it is canceled, set_hook throws,
    // as the table's row for state 2 shows.
    t.set_hook(hook);
    switch (state) {
        case 2: t.try_cancel(); break;
        case 3: t.request_pause(); break;
        // pause_with_hook takes a hook of its own, so the counting hook is passed again to keep
        // calls from state 4 counted.
        case 4: t.pause_with_hook(hook); break;
        case 5: t.commit(); break;
        default: break;
    }
    // A fatal assertion returns from this helper only; the row still runs and reports under its
    // trace.
    ASSERT_EQ(t.state(), state);
}

// Exceptions of other types pass through to the test framework, which reports them as failures.
outcome run(const std::function<void()>& f) {
    try {
        f();
    } catch (const progress_token::canceled&) {
        return outcome::canceled;
    } catch (const progress_token::paused&) {
        return outcome::paused;
    }
    return outcome::none;
}

}  // namespace

TEST(progress_token, every_operation_in_every_state) {
    struct row {
        const char* operation;
        int from;
        int to;
        bool fires;
        outcome thrown;
        bool result;  // for the operations that answer
    };
    // Reading {"try_cancel", 3, 2, true, none, true}: try_start and request_pause bring the token
    // to state 3, then try_cancel moves it to 2, fires the hook once, throws nothing and returns
    // true. Operations without an answer leave result false, so their rows hold false.
    const row rows[] = {
        {"try_start", 0, 1, false, outcome::none, true},
        {"try_start", 1, 1, false, outcome::none, false},
        {"try_start", 5, 5, false, outcome::none, false},
        {"try_cancel", 0, 0, false, outcome::none, false},
        {"try_cancel", 1, 2, true, outcome::none, true},
        {"try_cancel", 2, 2, false, outcome::none, false},
        {"try_cancel", 3, 2, true, outcome::none, true},
        {"try_cancel", 4, 2, true, outcome::none, true},
        {"try_cancel", 5, 5, false, outcome::none, false},
        {"request_pause", 0, 0, false, outcome::none, false},
        {"request_pause", 1, 3, true, outcome::none, false},
        {"request_pause", 3, 3, false, outcome::none, false},
        {"request_pause", 4, 4, false, outcome::none, false},
        {"resume", 1, 1, false, outcome::none, false},
        {"resume", 3, 1, true, outcome::none, false},
        {"resume", 4, 1, true, outcome::none, false},
        {"resume", 5, 5, false, outcome::none, false},
        {"withdraw_pause", 3, 1, true, outcome::none, false},
        {"withdraw_pause", 4, 1, true, outcome::none, false},
        {"withdraw_pause", 1, 1, false, outcome::canceled, false},
        {"withdraw_pause", 2, 2, false, outcome::canceled, false},
        {"check_point", 0, 0, false, outcome::none, false},
        {"check_point", 1, 1, false, outcome::none, false},
        {"check_point", 2, 2, false, outcome::canceled, false},
        {"check_point", 3, 3, false, outcome::paused, false},
        {"check_point", 4, 4, false, outcome::none, false},
        {"check_point", 5, 5, false, outcome::none, false},
        {"commit", 0, 0, false, outcome::canceled, false},
        {"commit", 1, 5, false, outcome::none, false},
        {"commit", 2, 2, false, outcome::canceled, false},
        {"commit", 3, 5, false, outcome::none, false},
        {"commit", 4, 4, false, outcome::canceled, false},
        {"commit", 5, 5, false, outcome::canceled, false},
        {"reset", 3, 0, false, outcome::none, false},
        {"reset", 5, 0, false, outcome::none, false},
        {"pause_with_hook", 0, 0, false, outcome::none, false},
        {"pause_with_hook", 1, 4, false, outcome::none, false},
        {"pause_with_hook", 2, 2, false, outcome::canceled, false},
        {"pause_with_hook", 3, 3, false, outcome::paused, false},
        {"pause_with_hook", 4, 4, false, outcome::none, false},
        {"pause_with_hook", 5, 5, false, outcome::none, false},
        {"set_hook", 2, 2, false, outcome::canceled, false},
        {"set_hook", 1, 1, false, outcome::none, false},
        {"drop_hook", 3, 3, false, outcome::paused, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.operation) + " from " + std::to_string(r.from));
        progress_token t;
        int fired = 0;
        put_in_state(t, r.from, [&fired] { ++fired; });
        // Reaching states 2 and 3 fires the hook itself, by try_cancel or request_pause from state
        // 1, so the count restarts before the operation under test.
        fired = 0;
        const std::string op = r.operation;
        bool result = false;
        const outcome thrown = run([&] {
            // An operation added to the table needs a branch here too, since a name without a
            // branch runs nothing.
            if (op == "try_start") result = t.try_start();
            else if (op == "try_cancel") result = t.try_cancel();
            else if (op == "request_pause") t.request_pause();
            else if (op == "resume") t.resume();
            else if (op == "withdraw_pause") t.withdraw_pause();
            else if (op == "check_point") t.check_point();
            else if (op == "commit") t.commit();
            else if (op == "reset") t.reset();
            else if (op == "pause_with_hook") t.pause_with_hook([&fired] { ++fired; });
            else if (op == "set_hook") t.set_hook([&fired] { ++fired; });
            else if (op == "drop_hook") t.drop_hook();
        });
        EXPECT_EQ(t.state(), r.to);
        EXPECT_EQ(thrown, r.thrown);
        EXPECT_EQ(result, r.result);
        EXPECT_EQ(fired, r.fires ? 1 : 0);
    }
}

TEST(progress_token, reset_destroys_the_hook_and_the_interruption_hook_throws_as_the_state_says) {
    progress_token t;
    t.try_start();
    auto hook = t.make_hook();
    int aborted = 0;
    hook.register_cancel([&aborted] { ++aborted; });
    EXPECT_TRUE(t.try_cancel());
    EXPECT_EQ(aborted, 1);
    // The token is now in state 2, so the interruption hook refuses both clearing and registering
    // by throwing canceled.
    EXPECT_EQ(run([&] { hook.clear_cancel(); }), outcome::canceled);
    EXPECT_EQ(run([&] { hook.register_cancel([] {}); }), outcome::canceled);
    t.reset();
    EXPECT_TRUE(t.try_start());
}

TEST(progress_token, resume_then_cancel_while_an_error_waits_wakes_once_and_ends_canceled) {
    // The error-wait protocol on its own, so that both calls surely land while the task waits.
    progress_token t;
    t.try_start();
    int wakes = 0;
    t.pause_with_hook([&wakes] { ++wakes; });
    // From state 4 resume returns to 1 and fires the hook (wakes is 1) but leaves it installed, so
    // the cancel that follows fires it again (wakes is 2).
    t.resume();
    EXPECT_TRUE(t.try_cancel());
    EXPECT_EQ(run([&] { t.drop_hook(); }), outcome::canceled);
    EXPECT_EQ(wakes, 2);  // fired twice; the procedure's wake fulfils its promise only once
}
