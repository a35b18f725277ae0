#pragma once
// Presents a value chosen from a list as an index into that list, so that a list widget can work
// with plain integers. The index and the value follow each other; a value that is not in the list
// reads as an index equal to the list's size.

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "foundation/basic_property.h"

namespace qor {

template <class E>
class basic_property_shim : public stored_basic_property<int> {
public:
    basic_property_shim(basic_property<E>& source, stored_basic_property<std::vector<E>>& choices)
        : stored_basic_property<int>(0), source_(source), choices_(choices) {
        bind_values();
    }

    // The choices as the shim last saw them.
    const std::vector<E>& table() const noexcept { return table_; }

private:
    void bind_values() {
        // A new choice list is taken as it is; the index is recomputed at the next change.
        choices_.add_monitor([this](std::vector<E> list) { table_ = std::move(list); });
        table_ = choices_.get();
        add_monitor([this](int index) { set_index(index); });
        source_.add_monitor([this](E value) { set_index_of_value(value); });
        const int initial = index_of(source_.get());
        if (initial != get()) publish_index(initial);
    }

    // Index to value: the tests for a difference keep the two sides from calling each other
    // forever.
    void set_index(int index) {
        if (following_source_) {  // the value is where this index came from
            following_source_ = false;  // later monitors may set a new index of their own
            return;
        }
        if (index < 0 || static_cast<std::size_t>(index) >= table_.size()) {
            throw std::out_of_range("basic_property_shim: index outside the choices");
        }
        const E chosen = table_[static_cast<std::size_t>(index)];
        source_.set(chosen);
    }

    void set_index_of_value(const E& value) {
        const int index = index_of(value);
        if (index != get()) publish_index(index);
    }

    // Stores an index that follows the source's value and tells the shim's monitors. The shim's
    // own index-to-value monitor stays out of it: the value is already right, and for a value
    // missing from the list (index = size) it would otherwise throw at whoever changed the value.
    void publish_index(int index) {
        following_source_ = true;
        try {
            set(index);
        } catch (...) {
            following_source_ = false;
            throw;
        }
        following_source_ = false;
    }

    int index_of(const E& value) const {
        auto it = std::find(table_.begin(), table_.end(), value);
        return static_cast<int>(it - table_.begin());
    }

    basic_property<E>& source_;
    stored_basic_property<std::vector<E>>& choices_;
    std::vector<E> table_;
    bool following_source_ = false;
};

}  // namespace qor
