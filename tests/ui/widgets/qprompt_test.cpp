/*
 * Drives a prompt through display, click, discard and Escape without a view, and checks its texts,
 * signals and actions. A display sets the texts and binds one action to each button; invoke_action
 * then runs that action and closes the prompt within the same call, so results are checked right
 * after it. Each display replaces the texts, the bindings and the Escape choice of the one before.
 * Closing leaves the bindings in place, as the clicks on an already closed prompt show.
 */
#include <QSignalSpy>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widgets/qprompt.h"

namespace {

using qor3_qml_cpp::qbutton;
using qor3_qml_cpp::qprompt;

// Collects the Qt debug lines while it lives.
class message_log {
public:
    // The list is shared by all instances, so it is emptied here to drop what an earlier test
    // collected. While the handler is installed, messages do not reach the previous one.
    message_log() {
        lines().clear();
        previous_ = qInstallMessageHandler(&message_log::handle);
    }
    // Puts back the handler found at construction, so nested logs would have to end in reverse
    // order, as scopes do.
    ~message_log() { qInstallMessageHandler(previous_); }
    // Qt takes a plain function pointer without user data, so the handler cannot reach an instance
    // and the lines have to be static.
    static std::vector<QString>& lines() {
        static std::vector<QString> l;
        return l;
    }

private:
    // The message type is ignored, so warnings are collected as well. A test that expects exactly
    // one line therefore also fails on an unexpected warning.
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) { lines().push_back(text); }
    QtMessageHandler previous_;
};

TEST(qprompt_test, before_the_first_display_it_is_hidden_with_placeholder_texts) {
    qprompt p;
    EXPECT_FALSE(p.get_active());
    EXPECT_EQ(p.get_title(), "<title>");
    EXPECT_EQ(p.get_message(), "<message>");
    // Fresh buttons are visible and enabled although they have no text yet; it is a display with
    // fewer buttons that hides the unused ones. As children of the prompt they are deleted with
    // it.
    for (qbutton* b : {p.get_primary_button(), p.get_secondary_button(), p.get_tertiary_button()}) {
        EXPECT_TRUE(b->get_text().isEmpty());
        EXPECT_TRUE(b->get_visible());
        EXPECT_TRUE(b->get_enabled());
        EXPECT_EQ(b->parent(), &p);
    }
    EXPECT_EQ(p.parent(), nullptr);
}

TEST(qprompt_test, each_button_runs_its_own_action_once_and_closes_the_prompt) {
    // The getter is kept as a member pointer, so the same steps can run for each of the three
    // buttons on a prompt of its own.
    struct row {
        qbutton* (qprompt::*button)();
        std::string ran;
        const char* line;
    };
    const row rows[] = {{&qprompt::get_primary_button, "yes", "qprompt: primary click"},
                        {&qprompt::get_secondary_button, "no", "qprompt: secondary click"},
                        {&qprompt::get_tertiary_button, "cancel", "qprompt: tertiary click"}};
    for (const auto& r : rows) {
        qprompt p;
        std::vector<std::string> ran;
        p.display_async("Save", "Would you like to save your changes?", "Yes", [&] { ran.push_back("yes"); }, "No",
                        [&] { ran.push_back("no"); }, "Cancel", [&] { ran.push_back("cancel"); });
        EXPECT_TRUE(p.get_active());
        // Created after the display, so the spy and the log below see only what the click causes.
        QSignalSpy active(&p, &qprompt::active_changed);
        message_log log;
        (p.*r.button)()->invoke_action();
        // Comparing the whole vector shows both that the right action ran and that the other two
        // did not.
        EXPECT_EQ(ran, std::vector<std::string>{r.ran});
        EXPECT_FALSE(p.get_active());
        EXPECT_EQ(active.count(), 1);
        EXPECT_EQ(message_log::lines(), std::vector<QString>{r.line});
        // The connection stays until the next display, so a second click runs the action again.
        (p.*r.button)()->invoke_action();
        EXPECT_EQ(ran.size(), 2u) << r.ran;
        EXPECT_EQ(active.count(), 1) << "closing an inactive prompt emits nothing";
    }
}

// Opening emits active_changed once, and the second display finds the prompt already open, so it
// emits content_changed alone.
TEST(qprompt_test, a_second_prompt_replaces_the_first_in_place) {
    qprompt p;
    QSignalSpy active(&p, &qprompt::active_changed);
    QSignalSpy content(&p, &qprompt::content_changed);
    int first = 0;
    int second = 0;
    p.display_async("One", "first", "OK", [&] { ++first; });
    EXPECT_EQ(active.count(), 1);
    EXPECT_EQ(content.count(), 1);
    p.display_async("Two", "second", "Retry", [&] { ++second; });
    EXPECT_EQ(active.count(), 1) << "the view stays open";
    EXPECT_EQ(content.count(), 2);
    EXPECT_EQ(p.get_title(), "Two");
    EXPECT_EQ(p.get_primary_button()->get_text(), "Retry");
    p.get_primary_button()->invoke_action();
    EXPECT_EQ(first, 0) << "the replaced prompt's action must be gone";
    EXPECT_EQ(second, 1);
    // One emission from the first display and one from the closing click.
    EXPECT_EQ(active.count(), 2);
}

TEST(qprompt_test, an_action_displaying_a_prompt_directly_leaves_it_closed) {
    qprompt p;
    bool follow_up_ran = false;
    p.display_async("One", "first", "OK", [&] {
        // The display rebinds the button while its first action is still running. The outer click
        // closes the prompt after the action returns, so the follow-up's texts and action end up
        // on a closed prompt. A follow-up that should be seen has to be displayed after the click
        // has finished.
        p.display_async("Two", "follow-up", "OK", [&] { follow_up_ran = true; });
    });
    p.get_primary_button()->invoke_action();
    EXPECT_FALSE(p.get_active());
    EXPECT_EQ(p.get_title(), "Two");
    EXPECT_FALSE(follow_up_ran);
    // The follow-up's action is the one bound now.
    p.get_primary_button()->invoke_action();
    EXPECT_TRUE(follow_up_ran);
}

TEST(qprompt_test, one_button_after_three_hides_the_other_two) {
    qprompt p;
    p.display_async("Save", "?", "Yes", [] {}, "No", [] {}, "Cancel", [] {});
    EXPECT_TRUE(p.get_secondary_button()->get_visible());
    EXPECT_TRUE(p.get_tertiary_button()->get_visible());
    EXPECT_EQ(p.get_tertiary_button()->get_text(), "Cancel");
    // The short form fills in the OK label and needs no action. The other two buttons must lose
    // their old texts as well as their visibility, so "Cancel" does not linger.
    p.display_async_ok_prompt("Help", "text");
    EXPECT_EQ(p.get_primary_button()->get_text(), "OK");
    EXPECT_TRUE(p.get_primary_button()->get_visible());
    for (qbutton* b : {p.get_secondary_button(), p.get_tertiary_button()}) {
        EXPECT_FALSE(b->get_visible());
        EXPECT_TRUE(b->get_text().isEmpty());
    }
    // Hiding must not stick: a later display with three buttons has to show them again.
    p.display_async("Save", "?", "Yes", [] {}, "No", [] {}, "Cancel", [] {});
    EXPECT_TRUE(p.get_secondary_button()->get_visible());
    EXPECT_TRUE(p.get_tertiary_button()->get_visible());
}

TEST(qprompt_test, discard_closes_without_an_action_and_is_silent_when_inactive) {
    qprompt p;
    QSignalSpy active(&p, &qprompt::active_changed);
    p.discard();
    EXPECT_EQ(active.count(), 0);
    bool ran = false;
    p.display_async("One", "first", "OK", [&] { ran = true; });
    p.discard();
    EXPECT_FALSE(p.get_active());
    // One emission for opening and one for the discard; the first discard, on an inactive prompt,
    // added none.
    EXPECT_EQ(active.count(), 2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(p.get_primary_button()->get_text(), "OK") << "texts stay as they were";
}

TEST(qprompt_test, a_new_display_drops_every_connection_an_earlier_user_made_on_a_button) {
    qprompt p;
    p.display_async("One", "first", "OK", [] {});
    bool stale = false;
    // Connected from outside, not through the prompt. The next display clears the button's
    // connections whoever made them, so such a connection has to be made again after each display.
    QObject::connect(p.get_primary_button(), &qbutton::invoked, [&stale] { stale = true; });
    p.display_async("Two", "second", "OK", [] {});
    p.get_primary_button()->invoke_action();
    EXPECT_FALSE(stale);
}

TEST(qprompt_test, an_empty_action_does_nothing_and_still_closes) {
    qprompt p;
    // Both spellings of an empty action are used. Calling an empty std::function throws, so the
    // prompt has to check before it calls; the labelled button still exists and still closes.
    p.display_async("One", "first", "OK", nullptr, "Other", {});
    p.get_secondary_button()->invoke_action();
    EXPECT_FALSE(p.get_active());
    p.display_async_ok_prompt("Two", "second", nullptr);
    p.get_primary_button()->invoke_action();
    EXPECT_FALSE(p.get_active());
}

// QML reads properties by name, so these lookups fail if a property is renamed even where the
// getters still compile.
TEST(qprompt_test, the_view_sees_its_properties_through_the_meta_object) {
    qprompt p;
    p.display_async("Title", "Body", "OK", [] {});
    EXPECT_TRUE(p.property("active").toBool());
    EXPECT_EQ(p.property("title").toString(), "Title");
    EXPECT_EQ(p.property("message").toString(), "Body");
    EXPECT_EQ(p.property("primary_button").value<qbutton*>(), p.get_primary_button());
}

TEST(qprompt_test, escape_presses_the_button_named_for_it_and_nothing_else) {
    using escape = qprompt::escape_button;
    const struct {
        escape which;
        const char* pressed;  // "" for none
    } cases[] = {{escape::none, ""}, {escape::primary, "primary"}, {escape::secondary, "secondary"},
                 {escape::tertiary, "tertiary"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        qprompt p;
        std::string pressed;
        p.display_async("Closing", "Save?", "Yes", [&pressed] { pressed += "primary"; }, "No",
                        [&pressed] { pressed += "secondary"; }, "Cancel", [&pressed] { pressed += "tertiary"; });
        // Set after the display, because a display resets the choice to none.
        p.set_escape_button(c.which);
        p.press_escape();
        EXPECT_EQ(pressed, c.pressed);
        // Escape closes the prompt only by pressing a button, so with none chosen it stays open.
        EXPECT_EQ(p.get_active(), c.which == escape::none);
        // Closed, Escape presses nothing more.
        p.discard();
        // In the none case it was the discard that closed the prompt; in the others the press had
        // already done so. In both, the recorded text must not grow.
        p.press_escape();
        EXPECT_EQ(pressed, c.pressed);
    }
}

TEST(qprompt_test, each_new_prompt_starts_with_escape_ignored_unless_its_ok_only_closes) {
    qprompt p;
    int cancelled = 0;
    int ok = 0;
    p.display_async("Error", "Lost", "Retry", [] {}, "Cancel", [&cancelled] { ++cancelled; });
    // The choice names a button position, not an action. If it survived the next display, Escape
    // would press that prompt's No.
    p.set_escape_button(qprompt::escape_button::secondary);
    // Replaced before an answer: the next prompt has no Cancel of its own.
    p.display_async("Attention", "Turn it on", "Yes", [] {}, "No", [] {});
    EXPECT_EQ(p.get_escape_button(), qprompt::escape_button::none);
    p.press_escape();
    EXPECT_TRUE(p.get_active());
    EXPECT_EQ(cancelled, 0);

    // An OK with an action of its own is no Close button.
    p.display_async_ok_prompt("File Corrupted", "Back to the start", [&ok] { ++ok; });
    EXPECT_EQ(p.get_escape_button(), qprompt::escape_button::none);
    p.press_escape();
    EXPECT_TRUE(p.get_active());
    EXPECT_EQ(ok, 0);

    // A help text's OK only closes it.
    p.display_async_ok_prompt("Review Help", "Review displays the correction.");
    // Chosen by the display itself, without set_escape_button, because this OK was given no
    // action.
    EXPECT_EQ(p.get_escape_button(), qprompt::escape_button::primary);
    p.press_escape();
    EXPECT_FALSE(p.get_active());
}

}  // namespace
