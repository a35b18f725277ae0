#pragma once
// The storages a binder hands to its rows: the binding of one editable field together with the
// row's translated label and, for a selector, the display texts of its choices. A row keeps its
// storage alive (one_time_set_storage), so the binding lives exactly as long as the row.

#include <QString>
#include <utility>
#include <vector>

#include "foundation/basic_property.h"
#include "foundation/bindings.h"

namespace qor3_qml_cpp {

template <class B>
struct basic_storage {
    // `make` returns the binding; it is built in place, so monitors added to a binding
    // elsewhere never come along.
    template <class F>
    basic_storage(F&& make, QString text) : binding(std::forward<F>(make)()), label(std::move(text)) {}
    basic_storage(const basic_storage&) = delete;
    basic_storage& operator=(const basic_storage&) = delete;

    B binding;
    qor::stored_basic_property<QString> label;
};

template <class E>
struct mapping_storage {
    template <class F>
    mapping_storage(F&& make, QString text) : binding(std::forward<F>(make)()), label(std::move(text)) {}
    mapping_storage(const mapping_storage&) = delete;
    mapping_storage& operator=(const mapping_storage&) = delete;

    // The display texts of the binding's choices, in choice order, now and whenever the choice
    // list changes; the texts are replaced (and announced) only when they differ.
    template <class Format>
    static void names_from(qor::stored_basic_property<std::vector<QString>>& names, qor::selector_binding<E>& from,
                           Format format) {
        auto texts_of = [format](const std::vector<E>& choices) {
            std::vector<QString> texts;
            texts.reserve(choices.size());
            for (const E& c : choices) {
                texts.push_back(format(c));
            }
            return texts;
        };
        names.set(texts_of(from.choices.get()));
        from.choices.add_monitor([&names, texts_of](std::vector<E> choices) { names.set(texts_of(choices)); });
    }

    qor::selector_binding<E> binding;
    qor::stored_basic_property<std::vector<QString>> names;
    qor::stored_basic_property<QString> label;
};

}  // namespace qor3_qml_cpp
