#pragma once
// A read-only list model over a container that belongs to someone else (who must outlive it). It
// holds no rows: each read converts the element afresh.

#include <QVariant>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "ui/qml_types/qt_vector_base.h"

namespace qor3_qml_cpp {

class qt_readonly_vector : public qt_vector_base {
    Q_OBJECT

public:
    struct holder_base {
        virtual ~holder_base() = default;
    };
    template <class Container, class Converter>
    struct cdata_holder : holder_base {
        cdata_holder(Container& c, Converter v) : container(c), convert(std::move(v)) {}
        Container& container;
        Converter convert;
    };

    qt_readonly_vector() = default;

    // `convert` turns one element of the container into the QVariant a view reads.
    template <class Container, class Converter>
    qt_readonly_vector(Container& container, Converter convert)
        : holder_(std::make_shared<cdata_holder<Container, Converter>>(container, std::move(convert))),
          count_fn_([](const holder_base& h) {
              return static_cast<int>(static_cast<const cdata_holder<Container, Converter>&>(h).container.size());
          }),
          value_fn_([](const holder_base& h, int i) -> QVariant {
              const auto& held = static_cast<const cdata_holder<Container, Converter>&>(h);
              auto value = held.convert(held.container[static_cast<std::size_t>(i)]);
              if constexpr (std::is_same_v<decltype(value), QVariant>) {
                  return value;
              } else {
                  return QVariant::fromValue(value);
              }
          }) {}

    // A list: its rows have no children of their own.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : count(); }
    int count() const override;
    // Role "value" or Qt::DisplayRole; an invalid value for any other role or a row outside the
    // container.
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return value_role_names(); }

    // The element at the index, made afresh; an invalid value outside 0 ... count - 1.
    Q_INVOKABLE QVariant at(int index) const;

    void begin_insert(int first, int last) { beginInsertRows(QModelIndex(), first, last); }
    void end_insert() { endInsertRows(); }
    void begin_remove(int first, int last) { beginRemoveRows(QModelIndex(), first, last); }
    void end_remove() { endRemoveRows(); }

    // Announces that `replace` puts new content of `new_count` elements into the held container,
    // which held `old_count`: the rows that appear or go, and a change of the rows both have.
    template <class Replace>
    void update(int old_count, int new_count, Replace&& replace) {
        if (old_count == new_count) {
            replace();
            changed(count());
        } else if (old_count < new_count) {
            begin_insert(old_count, new_count - 1);
            replace();
            changed(old_count);
            end_insert();
        } else {
            begin_remove(new_count, old_count - 1);
            replace();
            changed(new_count);
            end_remove();
        }
    }

private:
    // Rows 0 ... rows - 1 changed in the role "value"; nothing when rows is 0.
    void changed(int rows);

    std::shared_ptr<holder_base> holder_;
    int (*count_fn_)(const holder_base&) = nullptr;
    QVariant (*value_fn_)(const holder_base&, int) = nullptr;
};

}  // namespace qor3_qml_cpp
