#pragma once
// A selection that the device numbers from N and the program holds as a list index from 0, such
// as a receiver's input: the cached value is the device's number minus N, and a written value
// goes out plus N. Everything else (query, reply check, setter, name) is the device property's.

#include <string>
#include <string_view>
#include <variant>

#include "device/basic_property_impl.h"

namespace qor {

template <class T, int N>
class ofsset_selection : public basic_property_impl {
public:
    // `name` must outlive the property, as for basic_property_impl.
    ofsset_selection(std::string_view name, std::string_view code, bool must_succeed)
        : basic_property_impl(name, code, base_basic_property_impl::int_checker) {
        set_must_succeed(must_succeed);
    }

    // Requires a T (std::bad_variant_access otherwise, and nothing is cached). No clamping: a
    // device that answers 0 caches -1.
    void assign(property_value v) override {
        basic_property_impl::assign(property_value{static_cast<T>(std::get<T>(v) - N)});
    }

    // Requires a T (std::bad_variant_access otherwise, before any command is built).
    std::string as_cmd_string(property_value const& v) override {
        return basic_property_impl::as_cmd_string(property_value{static_cast<T>(std::get<T>(v) + N)});
    }
};

}  // namespace qor
