#pragma once
// A list model that owns QObject rows of type T. Rows taken out of the list stay children of the
// model until it is destroyed, so a view that still holds one (a delegate being torn down, a
// binding evaluated before the removal) never reads a destroyed object.

#include <QDebug>
#include <QVariant>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "ui/qml_types/qt_vector_base.h"

namespace qor3_qml_cpp {

template <class T>
class qt_vector : public qt_vector_base {
public:
    using rows_t = std::vector<std::unique_ptr<T>>;

    explicit qt_vector(QObject* parent = nullptr) : qt_vector_base(parent) {}
    ~qt_vector() override {
        while (!rows_.empty()) {
            rows_.pop_back();
        }
    }

    // A list: its rows have no children of their own.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : count(); }
    int count() const override { return static_cast<int>(rows_.size()); }

    QVariant data(const QModelIndex& index, int role) const override {
        if ((role == value_role || role == Qt::DisplayRole) && index.isValid() && index.model() == this &&
            index.row() < count()) {
            return QVariant::fromValue(rows_[static_cast<std::size_t>(index.row())].get());
        }
        qDebug().nospace() << "data access on qt_vector with unsupported role: " << role;
        return {};
    }

    QHash<int, QByteArray> roleNames() const override { return value_role_names(); }

    void push_back(std::unique_ptr<T> row) {
        if (!row) {
            return;
        }
        const int n = count();
        beginInsertRows(QModelIndex(), n, n);
        row->setParent(this);
        rows_.push_back(std::move(row));
        endInsertRows();
    }

    template <class... Args>
    void emplace_back(Args&&... args) {
        push_back(std::make_unique<T>(std::forward<Args>(args)...));
    }

    // One new row made from each source value, inserted in order before the row at `position`.
    // A position outside 0 ... count or an empty range changes nothing.
    template <class It>
    void insert(int position, It first, It last) {
        const auto k = static_cast<int>(std::distance(first, last));
        if (k <= 0 || position < 0 || position > count()) {
            return;
        }
        rows_t made;
        made.reserve(static_cast<std::size_t>(k));
        for (auto it = first; it != last; ++it) {
            made.push_back(std::make_unique<T>(*it));
        }
        beginInsertRows(QModelIndex(), position, position + k - 1);
        for (auto& row : made) {
            row->setParent(this);
        }
        rows_.insert(rows_.begin() + position, std::make_move_iterator(made.begin()),
                     std::make_move_iterator(made.end()));
        endInsertRows();
    }

    // Takes the rows [first, last) out of the list; they stay children of the model. A range
    // outside the rows or an empty one changes nothing.
    void erase(int first, int last) {
        if (first < 0 || last > count() || first >= last) {
            return;
        }
        beginRemoveRows(QModelIndex(), first, last - 1);
        for (int i = first; i < last; ++i) {
            (void)rows_[static_cast<std::size_t>(i)].release();
        }
        rows_.erase(rows_.begin() + first, rows_.begin() + last);
        endRemoveRows();
    }

    void clear() {
        if (count() > 0) {
            erase(0, count());
        }
    }

    // Replaces the content without announcing an insertion: the owner either fills a model that
    // no view shows yet or signals afterwards that its model is to be taken afresh.
    void assign(rows_t&& rows) {
        clear();
        rows_.reserve(rows.size());
        for (auto& row : rows) {
            if (row) {
                row->setParent(this);
                rows_.push_back(std::move(row));
            }
        }
        rows.clear();
    }

    T* operator[](std::size_t i) const { return rows_[i].get(); }
    T* at(std::size_t i) const { return rows_.at(i).get(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

private:
    rows_t rows_;
};

}  // namespace qor3_qml_cpp
