#pragma once
// The common base of the list models that QML views show: one role, "value" (Qt::UserRole + 1),
// which delegates read as modelData, and the row count readable as `count`.

#include <QAbstractListModel>
#include <QHash>
#include <QByteArray>

namespace qor3_qml_cpp {

class qt_vector_base : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)

public:
    static constexpr int value_role = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    virtual int count() const = 0;

protected:
    // {257: "value"}, built once.
    static QHash<int, QByteArray> value_role_names();
};

}  // namespace qor3_qml_cpp
