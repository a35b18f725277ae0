/*
 * Collects Qt's messages through the process-wide message handler and hands out copies of their
 * texts under a lock.
 */
#include "support/windows/qt_messages.h"

namespace qor::test {

namespace {
// The handler is a plain function without a user argument, so it reaches the instance through this
// pointer.
qt_messages* current = nullptr;
}

qt_messages::qt_messages() {
    current = this;
    previous_ = qInstallMessageHandler(&qt_messages::handler);
}

qt_messages::~qt_messages() {
    qInstallMessageHandler(previous_);
    current = nullptr;
}

// Messages are kept here and not passed on to previous_, so they do not reach the handler that was
// installed before.
void qt_messages::handler(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (current) {
        std::lock_guard lock(current->mutex_);
        current->messages_.append({type, text});
    }
}

QStringList qt_messages::all() const {
    std::lock_guard lock(mutex_);
    QStringList texts;
    for (const auto& m : messages_) {
        texts << m.second;
    }
    return texts;
}

bool qt_messages::contains(QtMsgType type, const QString& text) const {
    std::lock_guard lock(mutex_);
    for (const auto& m : messages_) {
        if (m.first == type && m.second.contains(text)) {
            return true;
        }
    }
    return false;
}

}  // namespace qor::test
