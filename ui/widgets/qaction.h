#pragma once
// The base of everything a view can click whose outcome the native side decides: the view calls
// invoke_action(), the owner listens to invoked().

#include <QObject>

#include <functional>

namespace qor3_qml_cpp {

class qaction : public QObject {
    Q_OBJECT
public:
    explicit qaction(QObject* parent = nullptr);

    Q_INVOKABLE void invoke_action();

    // Calls f(args...) when the action fires. The arguments are copied; the action is the context
    // object and the connection is direct, so the handler runs inside the click.
    template <typename F, typename... Args>
    QMetaObject::Connection connect_action(F f, Args... args) {
        return QObject::connect(this, &qaction::invoked, this,
                                [f, args...]() { std::invoke(f, args...); }, Qt::DirectConnection);
    }

    // Every connection whose sender is this action, whatever its signal or receiver.
    void disconnect_action();

signals:
    void invoked();

protected:
    virtual void do_invoke_action();
};

}  // namespace qor3_qml_cpp
