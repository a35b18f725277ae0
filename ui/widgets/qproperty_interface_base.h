#pragma once
// The base of the settings rows that QML lists show. A row mirrors observable core values for
// QML and writes QML's edits back into them; it never owns those values, except through the
// storage a binder hands it, which it keeps alive exactly as long as itself.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

#include "foundation/basic_property.h"
#include "ui/qml_types/qml_enums.h"

namespace qor3_qml_cpp {

class QPropertyInterfaceBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::PI_TYPE_WRAPPER::PI_TYPE type READ get_type CONSTANT)
    Q_PROPERTY(QString label READ get_label NOTIFY label_changed)
    Q_PROPERTY(QString tool_tip READ get_tool_tip CONSTANT)
    Q_PROPERTY(bool enabled READ get_enabled NOTIFY enabled_changed)
    Q_PROPERTY(bool visible READ get_visible NOTIFY visible_changed)

public:
    using PI_TYPE = PI_TYPE_WRAPPER::PI_TYPE;

    QPropertyInterfaceBase(PI_TYPE type, qor::basic_property<QString>& label, QString tool_tip);
    ~QPropertyInterfaceBase() override;

    // Keeps the given object (the binder's storage of the observed values) alive with the row,
    // releasing what it kept before.
    void one_time_set_storage(std::shared_ptr<void> storage) { storage_ = std::move(storage); }

    PI_TYPE get_type() const { return type_; }
    QString get_label() const { return label_; }
    QString get_tool_tip() const { return tool_tip_; }
    bool get_enabled() const { return enabled_; }
    bool get_visible() const { return visible_; }

    void set_enabled(bool enabled);
    void set_visible(bool visible);

signals:
    void label_changed();
    void enabled_changed();
    void visible_changed();

protected:
    // Adds a monitor to an observed value. Monitors are never taken off a value, so each one
    // checks that its row still exists: a value that outlives its row then calls nothing.
    template <class T, class F>
    void watch(qor::basic_property<T>& source, F&& on_change) {
        source.add_monitor(guarded<T>(std::forward<F>(on_change)));
    }

    template <class T, class F>
    T watch_and_get(qor::basic_property<T>& source, F&& on_change) {
        return source.add_monitor_and_get(guarded<T>(std::forward<F>(on_change)));
    }

    template <class T, class F>
    std::function<void(T)> guarded(F&& on_change) {
        return [alive = alive_, fn = std::forward<F>(on_change)](T value) mutable {
            if (*alive) {
                fn(std::move(value));
            }
        };
    }

private:
    PI_TYPE type_;
    bool enabled_ = true;
    bool visible_ = true;
    qor::basic_property<QString>& label_source_;
    QString label_;
    QString tool_tip_;
    std::shared_ptr<void> storage_;
    // Shared with every monitor of this row; false once the row is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qor3_qml_cpp
