#pragma once
// Collects what Qt's debug and warning output receives while an instance exists.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <mutex>

namespace qor::test {

class qt_messages {
public:
    qt_messages();
    ~qt_messages();
    qt_messages(const qt_messages&) = delete;
    qt_messages& operator=(const qt_messages&) = delete;

    QStringList all() const;
    // Whether a message of this type contains the text.
    bool contains(QtMsgType type, const QString& text) const;

private:
    static void handler(QtMsgType type, const QMessageLogContext& where, const QString& text);

    mutable std::mutex mutex_;
    QList<QPair<QtMsgType, QString>> messages_;
    QtMessageHandler previous_ = nullptr;
};

}  // namespace qor::test
