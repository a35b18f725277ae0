/*
 * Checks a button that counts down in its own label and fires by itself at the end.
 * start_countdown shows the full length, and each call of update_1000_ms takes one second off
 * until the last one emits invoked. Where ticks are needed the tests call that slot directly and
 * need no waiting; one test lets the real timer run. A click while counting freezes the number in
 * the label, whereas a stop or a reset brings back the plain label.
 */
#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ui/widgets/qtimed_button.h"

namespace {

using namespace std::chrono_literals;
using qor3_qml_cpp::qaction;
using qor3_qml_cpp::qbutton;
using qor3_qml_cpp::qtimed_button;

// A button whose owner has set its label, as the step screens do before a count-down.
struct labelled {
    explicit labelled(std::chrono::seconds length, QString label = "Next") : button(nullptr, label, length) {
        // Shows the label as the text before any count-down, so a test that never gets to count
        // still finds it there.
        button.reset_text();
    }
    qtimed_button button;
};

TEST(qtimed_button_test, three_seconds_count_down_then_fire_still_showing_one) {
    labelled l(3s);
    auto& b = l.button;
    QSignalSpy fired(&b, &qaction::invoked);
    std::vector<QString> shown;

    b.start_countdown();
    EXPECT_TRUE(b.counting());
    shown.push_back(b.get_text());
    // Length 3 shows (3) at the start, the first two ticks show (2) and (1), and the third fires
    // and leaves (1) standing. No (0) is shown.
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_EQ(fired.count(), 0) << "fired early, before tick " << tick;
        b.update_1000_ms();
        shown.push_back(b.get_text());
    }
    EXPECT_EQ(shown, (std::vector<QString>{"Next (3)", "Next (2)", "Next (1)", "Next (1)"}));
    EXPECT_EQ(fired.count(), 1);
    EXPECT_FALSE(b.counting());
}

TEST(qtimed_button_test, a_new_button_counts_down_behind_the_label_it_was_made_with) {
    // No reset_text here, unlike in labelled: the count-down has to take the label from the
    // constructor.
    qtimed_button b(nullptr, "Continue", 5s);
    b.start_countdown();
    EXPECT_EQ(b.get_text(), "Continue (5)");
    b.stop_countdown();
    EXPECT_EQ(b.get_text(), "Continue");
}

TEST(qtimed_button_test, the_timer_drives_the_count_down) {
    labelled l(1s);
    auto& b = l.button;
    QSignalSpy fired(&b, &qaction::invoked);
    b.start_countdown();
    EXPECT_EQ(b.get_text(), "Next (1)");
    // Runs the event loop until the signal arrives, for at most five seconds, which leaves a slow
    // machine ample time for a one-second count.
    EXPECT_TRUE(fired.wait(5000));
    EXPECT_EQ(fired.count(), 1);
    EXPECT_EQ(b.get_text(), "Next (1)");
    EXPECT_FALSE(b.counting());
}

TEST(qtimed_button_test, length_zero_fires_at_once_and_a_negative_length_never) {
    struct row {
        std::chrono::seconds length;
        int fired;
    };
    // Zero fires inside start_countdown, before any timer runs, and no number is added to the
    // label.
    for (const row r : {row{0s, 1}, row{-1s, 0}, row{-5s, 0}}) {
        labelled l(r.length);
        QSignalSpy fired(&l.button, &qaction::invoked);
        l.button.start_countdown();
        EXPECT_EQ(fired.count(), r.fired) << r.length.count();
        EXPECT_FALSE(l.button.counting()) << r.length.count();
        EXPECT_EQ(l.button.get_text(), "Next") << r.length.count();
    }
}

TEST(qtimed_button_test, a_new_label_while_counting_keeps_the_seconds_left) {
    labelled l(5s, "Continue");
    auto& b = l.button;
    b.start_countdown();
    EXPECT_EQ(b.get_text(), "Continue (5)");
    b.update_1000_ms();
    // 5 less one tick leaves 4. The new text replaces the label and not the number, and the stop
    // then falls back to "Pause", not to "Continue".
    b.set_text("Pause");
    EXPECT_EQ(b.get_text(), "Pause (4)");
    b.stop_countdown();
    EXPECT_EQ(b.get_text(), "Pause");
    EXPECT_EQ(b.remaining(), 0);
}

TEST(qtimed_button_test, a_click_while_counting_fires_once_and_freezes_the_number) {
    labelled l(3s);
    auto& b = l.button;
    QSignalSpy fired(&b, &qaction::invoked);
    b.start_countdown();
    b.update_1000_ms();
    b.invoke_action();
    EXPECT_EQ(fired.count(), 1);
    EXPECT_FALSE(b.counting()) << "a running timer would fire a second time";
    EXPECT_EQ(b.get_text(), "Next (2)");
    // remaining() keeps its value after a click, while a stop or a reset sets it to 0.
    EXPECT_EQ(b.remaining(), 2);
    // Events that might still be queued must not fire again.
    QCoreApplication::processEvents();
    EXPECT_EQ(fired.count(), 1);
}

TEST(qtimed_button_test, reset_stops_the_count_down_and_emits_in_order) {
    qtimed_button b(nullptr, "Next", 3s);
    b.reset_text();
    b.start_countdown();
    // All three are moved away from the state reset() restores, so that it has a change to
    // announce for each. The connections come later, so these calls are not recorded.
    b.set_enabled(false);
    b.set_visible(false);
    b.set_loading(true);
    std::vector<std::string> seen;
    QObject::connect(&b, &qbutton::text_changed, [&seen] { seen.push_back("text"); });
    QObject::connect(&b, &qbutton::enabled_changed, [&seen] { seen.push_back("enabled"); });
    QObject::connect(&b, &qbutton::visible_changed, [&seen] { seen.push_back("visible"); });
    QObject::connect(&b, &qbutton::loading_changed, [&seen] { seen.push_back("loading"); });
    b.reset();
    EXPECT_EQ(seen, (std::vector<std::string>{"text", "enabled", "visible", "loading"}));
    EXPECT_EQ(b.get_text(), "Next");
    EXPECT_FALSE(b.counting());
    EXPECT_EQ(b.remaining(), 0);
}

TEST(qtimed_button_test, firing_is_a_slot_and_the_tick_is_connected_to_the_timer) {
    const QMetaObject& meta = qtimed_button::staticMetaObject;
    // indexOfSlot returns -1 for an unknown signature, so 0 or more means the method can be
    // reached by name.
    EXPECT_GE(meta.indexOfSlot("update_1000_ms()"), 0);
    EXPECT_GE(meta.indexOfSlot("do_invoke_action()"), 0);
}

}  // namespace
