#pragma once
// A named setting or reading of a device. Properties never talk to the device: they build
// the command generators that read or write the value, parse the answers and keep the last
// known value. Not synchronised: one thread at a time.

#include <cstddef>
#include <memory>
#include <string_view>

#include "device/command_generator.h"
#include "foundation/property_value.h"

namespace qor {

class target_property {
public:
    virtual ~target_property() = default;

    // The commands that read the current value (null or empty: nothing to read).
    virtual std::unique_ptr<command_generator> check_value() = 0;
    // The commands that write the value (null: the property cannot be written).
    virtual std::unique_ptr<command_generator> set_value(property_value v) = 0;
    virtual property_value const& get_value() = 0;
    virtual std::string_view get_name() = 0;
    // True when the line carried this property's value and changed it.
    virtual bool try_handle(std::string_view line) = 0;

    void set_must_succeed(bool b) { must_succeed = b; }
    // A sensitive property's value is a secret: its commands are marked sensitive, so their
    // values never reach the log, and a text value that could inject a command is refused
    // instead of being cleaned. Whoever logs get_value() of such a property prints "***".
    bool is_sensitive() const { return sensitive; }
    void set_sensitive(bool b) { sensitive = b; }

    // Selects how the command-code properties verify a write.
    bool must_succeed = true;
    bool sensitive = false;
};

// Property names travel with their terminating NUL counted in the length, as the families'
// name lists hand them out; lookup_property compares length and bytes exactly, so a name
// written without the NUL finds nothing.
template <std::size_t N>
constexpr std::string_view property_name(const char (&text)[N]) {
    return std::string_view(text, N);
}

// The property names whose values are secrets ("check_passcode", "passcode").
bool is_sensitive_property_name(std::string_view name);

}  // namespace qor
