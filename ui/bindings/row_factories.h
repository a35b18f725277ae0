#pragma once
// Rows made the one way every binder makes them: the binding and label go into a shared storage,
// the row is built on the storage's properties and keeps the storage alive. Bindings cannot move,
// so a factory takes a function that returns the binding and builds it in its storage; monitors
// added to some other binding never come along.

#include <QString>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "foundation/bindings.h"
#include "ui/bindings/binding_storage.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_slider.h"
#include "ui/widgets/qpi_static_text.h"
#include "ui/widgets/qpi_string_list.h"

namespace qor3_qml_cpp {

// The row for the caller to place, the binding for its handlers, notify closures and monitors,
// and the storage that holds the binding (for handlers that must know whether the row is gone).
template <class Row, class Storage>
struct made_row {
    Row* row;
    decltype(Storage::binding)* binding;
    std::weak_ptr<Storage> storage;
};

template <class B, class Row, class MakeRow, class MakeBinding>
made_row<Row, basic_storage<B>> make_row(const QString& label, MakeBinding&& make, MakeRow&& build_row) {
    auto storage = std::make_shared<basic_storage<B>>(std::forward<MakeBinding>(make), label);
    Row* row = build_row(*storage);
    row->one_time_set_storage(storage);
    return {row, &storage->binding, storage};
}

// make() returns a qor::range_binding<double>.
template <class MakeBinding>
made_row<QPISlider, basic_storage<qor::range_binding<double>>> make_slider_row(const QString& label,
                                                                               MakeBinding&& make) {
    return make_row<qor::range_binding<double>, QPISlider>(label, std::forward<MakeBinding>(make), [](auto& s) {
        return new QPISlider(s.label, s.binding.value, s.binding.range, &QPISlider::default_format_value);
    });
}

// make() returns a qor::range_binding<unsigned int>.
template <class MakeBinding>
made_row<QPISliderUnsigned, basic_storage<qor::range_binding<unsigned int>>> make_unsigned_slider_row(
    const QString& label, MakeBinding&& make) {
    return make_row<qor::range_binding<unsigned int>, QPISliderUnsigned>(
        label, std::forward<MakeBinding>(make), [](auto& s) {
            return new QPISliderUnsigned(s.label, s.binding.value, s.binding.range,
                                         &QPISliderUnsigned::default_format_value);
        });
}

// make() returns a qor::readonly_binding<std::string>.
template <class MakeBinding>
made_row<QPIStaticTextWithValue, basic_storage<qor::readonly_binding<std::string>>> make_text_row(
    const QString& label, MakeBinding&& make) {
    return make_row<qor::readonly_binding<std::string>, QPIStaticTextWithValue>(
        label, std::forward<MakeBinding>(make),
        [](auto& s) { return new QPIStaticTextWithValue(s.label, s.binding.value); });
}

// A selector row: the storage takes the binding make() returns, its names follow the choices
// through `format` (a callable from E to QString), and the row (QPIStringListSelector with an
// empty tool tip, or QPIStringListSlider) shows label, index and names and keeps the storage alive.
template <class Row, class E, class Make, class Format>
made_row<Row, mapping_storage<E>> make_selector_row(const QString& label, Make&& make, Format format) {
    auto storage = std::make_shared<mapping_storage<E>>(std::forward<Make>(make), label);
    mapping_storage<E>::names_from(storage->names, storage->binding, format);
    Row* row = nullptr;
    if constexpr (std::is_same_v<Row, QPIStringListSlider>) {
        row = new QPIStringListSlider(storage->label, storage->binding.index, storage->names);
    } else {
        row = new QPIStringListSelector(storage->label, storage->binding.index, storage->names, QString());
    }
    row->one_time_set_storage(storage);
    return {row, &storage->binding, storage};
}

// A switch over the bool field, with an empty tool tip. The caller places the row.
QPIBoolType* make_check_row(const QString& label, bool* field);
QPIBoolType* make_tip_check_row(const QString& label, bool* field, const QString& tool_tip);

}  // namespace qor3_qml_cpp
