#include "main_window_view.h"

#include <QPointF>
#include <QQmlContext>
#include <QTest>
#include <QVariant>

#include <memory>
#include <string>

#include "ui/qml_types/qt_device_handle.h"
#include "ui/widgets/qaction.h"
#include "walk_main.h"
#include "window_steps.h"

namespace qor::test {

namespace {

// Searched in this order by current_view, which stops at the first active loader.
constexpr const char* loaders[] = {"launch_loader",         "reset_eq_loader",    "quick_measure_loader",
                                   "run_qor_loader",        "firmware_update_loader", "pairing_tool_loader",
                                   "data_terminal_loader"};

// Visible as far as the user can tell: itself and every ancestor.
bool really_visible(QQuickItem* item) { return item->isVisible() && item->opacity() > 0; }

}  // namespace

QQuickWindow* main_window() { return find_window(QStringLiteral("main_window")); }

// Hands over to the overload that also takes the window; this isn't a call to itself.
QString loader_view(const char* loader) { return qor::test::loader_view(main_window(), QString::fromLatin1(loader)); }

bool loader_shows(const char* loader, const char* file) { return loader_view(loader) == QLatin1String(file); }

QString current_view() {
    for (const char* loader : loaders) {
        QObject* l = find_object(main_window(), QString::fromLatin1(loader));
        if (l && l->property("active").toBool()) {
            return loader_view(loader);
        }
    }
    return QStringLiteral("<none>");
}

bool view_shown(const char* file) {
    return window_shown(QStringLiteral("main_window")) && current_view() == QLatin1String(file);
}

// A missing action reads as disabled, the same as one that is switched off.
bool action_enabled(const char* action) {
    QObject* a = find_object(main_window(), QString::fromLatin1(action));
    return a && a->property("enabled").toBool();
}

// Returns nothing, so a missing action shows up in the recorded fact alone.
void trigger(const char* action) {
    QObject* a = find_object(main_window(), QString::fromLatin1(action));
    if (!a) {
        fact("missing_action", QString::fromLatin1(action));
        return;
    }
    QMetaObject::invokeMethod(a, "trigger");
}

bool invoke_action(qor3_qml_cpp::qaction* action) {
    if (!action) {
        fact("missing_action", QStringLiteral("<null>"));
        return false;
    }
    action->invoke_action();
    return true;
}

std::vector<QQuickItem*> items_named(const char* name) {
    QQuickWindow* w = main_window();
    return w ? find_items(w->contentItem(), QString::fromLatin1(name)) : std::vector<QQuickItem*>{};
}

// Several items may share a name, for instance one in a hidden view, so the first one that can be
// seen is taken.
QQuickItem* visible_item(const char* name) {
    for (QQuickItem* item : items_named(name)) {
        if (really_visible(item)) {
            return item;
        }
    }
    return nullptr;
}

bool click_item(const char* name) {
    QQuickItem* item = visible_item(name);
    if (!item) {
        fact("missing_click_target", QString::fromLatin1(name));
        return false;
    }
    click(main_window(), item);
    return true;
}

// Returns a condition to be polled. It holds once the item has a size and has stayed put: the
// first poll at a new place sets the count to 0, and the next three at the same place bring it to
// 3. Moving, hiding or losing its size starts the count again. The name is kept as a pointer, so
// it has to outlive the condition.
std::function<bool()> item_settled(const char* name) {
    struct seen {
        QPointF at{-1e9, -1e9};
        int polls = 0;
    };
    // Shared, because copying a std::function copies its captures; the copies go on with one
    // count.
    auto last = std::make_shared<seen>();
    return [last, name] {
        QQuickItem* item = visible_item(name);
        if (!item || item->width() <= 0 || item->height() <= 0) {
            last->polls = 0;
            return false;
        }
        const QPointF at = item->mapToScene(QPointF(0, 0));
        if (at == last->at) {
            ++last->polls;
        } else {
            last->at = at;
            last->polls = 0;
        }
        return last->polls >= 3;
    };
}

// Waits up to 30 seconds for a matching row, since devices may be listed late. `what` serves the
// failure fact alone.
bool click_device_row(const std::function<bool(const qor3_qml_cpp::qt_device_handle&)>& match, const QString& what) {
    QQuickItem* target = nullptr;
    // The wait's own result is dropped because target tells the same: it is set just when a row
    // was found.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            for (QQuickItem* row : items_named("device_row")) {
                auto* handle = row->property("modelData").value<qor3_qml_cpp::qt_device_handle*>();
                // A delegate can receive modelData as a property of its own or through its QML
                // context, so the context is tried second.
                if (!handle) {
                    QQmlContext* ctx = qmlContext(row);
                    handle = ctx ? ctx->contextProperty("modelData").value<qor3_qml_cpp::qt_device_handle*>() : nullptr;
                }
                // The match is called for hidden rows too and may run many times during the wait,
                // so it shouldn't have side effects.
                if (handle && match(*handle) && row->isVisible()) {
                    target = row;
                    return true;
                }
            }
            return false;
        },
        30000));
    if (!target) {
        fact("missing_click_target", QStringLiteral("device_row ") + what);
        return false;
    }
    click(main_window(), target);
    return true;
}

// Without a visible item the result is an invalid QVariant, which converts to an empty string, 0
// or false.
QVariant item_property(const char* name, const char* property) {
    QQuickItem* item = visible_item(name);
    return item ? item->property(property) : QVariant();
}

bool prompt_open() {
    QObject* p = find_object(main_window(), QStringLiteral("main_prompt"));
    return p && p->property("opened").toBool();
}

namespace {

// Takes the first item of that name whether or not it is visible, so text may still be read while
// the prompt is closed.
QString prompt_text(const char* name) {
    const auto found = items_named(name);
    return found.empty() ? QStringLiteral("<none>") : found.front()->property("text").toString();
}

}  // namespace

QString prompt_title() { return prompt_text("prompt_title"); }
QString prompt_message() { return prompt_text("prompt_message"); }

QString prompt_button(const char* name) {
    const auto found = items_named(name);
    if (found.empty() || !found.front()->isVisible()) {
        return QStringLiteral("<hidden>");
    }
    auto* model = found.front()->property("model").value<QObject*>();
    return model ? model->property("text").toString() : QStringLiteral("<none>");
}

// The prefix "offer" records offer_title, offer_message, offer_primary, offer_secondary and
// offer_tertiary.
void prompt_facts(const char* prefix) {
    const std::string p(prefix);
    fact((p + "_title").c_str(), prompt_title());
    fact((p + "_message").c_str(), prompt_message());
    fact((p + "_primary").c_str(), prompt_button("prompt_primary"));
    fact((p + "_secondary").c_str(), prompt_button("prompt_secondary"));
    fact((p + "_tertiary").c_str(), prompt_button("prompt_tertiary"));
}

bool answer_prompt(const char* button) {
    const auto found = items_named(button);
    if (found.empty() || !found.front()->isVisible()) {
        fact("missing_click_target", QString::fromLatin1(button));
        return false;
    }
    click(main_window(), found.front());
    return true;
}

// Looks a button up by its label, for prompts where the same label can sit in different places.
// The first match in the order primary, secondary, tertiary is clicked.
bool click_prompt_button(const QString& text) {
    for (const char* button : {"prompt_primary", "prompt_secondary", "prompt_tertiary"}) {
        if (prompt_button(button) == text) {
            return answer_prompt(button);
        }
    }
    fact("missing_click_target", QStringLiteral("prompt button ") + text);
    return false;
}

void shoot_step(const QString& name) { shoot(main_window(), walk::shots(), name); }

}  // namespace qor::test
