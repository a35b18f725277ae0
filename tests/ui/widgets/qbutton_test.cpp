/*
 * Checks the state of a qbutton and the action it fires. The setters must signal just when a value
 * changes, and reset must bring back the constructor's text and the starting flags under the same
 * rule. The action part connects a member function, fires it through invoke_action and then
 * disconnects it, with the invoked signal as the path between button and listener.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widgets/qbutton.h"
#include "ui/widgets/qtimed_button.h"

namespace {

using qor3_qml_cpp::qaction;
using qor3_qml_cpp::qbutton;

// Records the notify signals of a button in the order they come.
std::vector<std::string>* watch(qbutton& b, std::vector<std::string>& seen) {
    // The lambdas hold seen by reference, so the vector must outlive the button or at least its
    // last signal.
    QObject::connect(&b, &qbutton::text_changed, [&seen] { seen.push_back("text"); });
    QObject::connect(&b, &qbutton::enabled_changed, [&seen] { seen.push_back("enabled"); });
    QObject::connect(&b, &qbutton::visible_changed, [&seen] { seen.push_back("visible"); });
    QObject::connect(&b, &qbutton::loading_changed, [&seen] { seen.push_back("loading"); });
    return &seen;
}

TEST(qbutton_test, starts_enabled_visible_not_loading_with_its_text) {
    qbutton b(nullptr, "Next");
    EXPECT_EQ(b.get_text(), "Next");
    EXPECT_TRUE(b.get_enabled());
    EXPECT_TRUE(b.get_visible());
    EXPECT_FALSE(b.get_loading());
    // The view reads these through the meta-object.
    EXPECT_EQ(b.property("text").toString(), "Next");
    EXPECT_TRUE(b.property("enabled").toBool());
}

TEST(qbutton_test, setting_a_value_emits_only_when_it_changes) {
    struct row {
        const char* name;
        // With change false the setter writes the button's starting value, with true a different
        // one. Loading starts false, so its lambda passes the flag on without inverting it.
        void (*set)(qbutton&, bool change);
        const char* signal;
    };
    const row rows[] = {
        {"text", [](qbutton& b, bool c) { b.set_text(c ? "Other" : "Next"); }, SIGNAL(text_changed())},
        {"enabled", [](qbutton& b, bool c) { b.set_enabled(!c); }, SIGNAL(enabled_changed())},
        {"visible", [](qbutton& b, bool c) { b.set_visible(!c); }, SIGNAL(visible_changed())},
        {"loading", [](qbutton& b, bool c) { b.set_loading(c); }, SIGNAL(loading_changed())},
    };
    for (const auto& r : rows) {
        // A fresh button for each row keeps one setter's changes out of the next count.
        qbutton b(nullptr, "Next");
        QSignalSpy spy(&b, r.signal);
        r.set(b, false);
        EXPECT_EQ(spy.count(), 0) << r.name << " set to its current value";
        r.set(b, true);
        EXPECT_EQ(spy.count(), 1) << r.name << " changed";
        r.set(b, true);
        EXPECT_EQ(spy.count(), 1) << r.name << " set again to the same value";
    }
}

TEST(qbutton_test, reset_restores_text_then_flags_in_order) {
    qbutton b(nullptr, "Next");
    b.set_text("Wait");
    b.set_enabled(false);
    b.set_visible(false);
    b.set_loading(true);
    std::vector<std::string> seen;
    watch(b, seen);
    b.reset();
    // The four values all differed from the start, so this also fixes the order of the signals.
    EXPECT_EQ(seen, (std::vector<std::string>{"text", "enabled", "visible", "loading"}));
    EXPECT_EQ(b.get_text(), "Next");
    EXPECT_TRUE(b.get_enabled());
    EXPECT_TRUE(b.get_visible());
    EXPECT_FALSE(b.get_loading());

    seen.clear();
    b.set_loading(true);
    // Forgets the signal from set_loading, so that what follows comes from reset alone.
    seen.clear();
    b.reset();
    EXPECT_EQ(seen, (std::vector<std::string>{"loading"})) << "only what differs is signalled";
}

TEST(qbutton_test, connect_action_calls_with_copied_arguments_and_disconnect_drops_every_listener) {
    struct target {
        std::vector<int> got;
        void step(int n) { got.push_back(n); }
    } t;
    qbutton b(nullptr, "Next");
    int n = 4;
    // The argument is copied when connecting: n becomes 9 before the action fires, yet step
    // receives 4.
    b.connect_action(&target::step, &t, n);
    n = 9;
    b.invoke_action();
    EXPECT_EQ(t.got, (std::vector<int>{4}));

    bool other = false;
    QObject::connect(&b, &qaction::invoked, [&other] { other = true; });
    // This also removes the lambda connected straight to invoked, not just the listener added by
    // connect_action.
    b.disconnect_action();
    // The spy is itself a listener, so it has to be created after the disconnect or it would be
    // dropped too.
    QSignalSpy spy(&b, &qaction::invoked);
    b.invoke_action();
    EXPECT_EQ(spy.count(), 1) << "the action still fires";
    EXPECT_EQ(t.got.size(), 1u);
    EXPECT_FALSE(other);
}

TEST(qbutton_test, invoke_action_is_callable_from_qml) {
    qbutton b(nullptr, "Next");
    QSignalSpy spy(&b, &qaction::invoked);
    // invokeMethod finds the method by name and returns false unless it is a slot or marked
    // invokable.
    ASSERT_TRUE(QMetaObject::invokeMethod(&b, "invoke_action"));
    EXPECT_EQ(spy.count(), 1);
}

}  // namespace
