#pragma once
// The device properties over a command code: read with a query, written with a setter, the
// answer parsed by a reply checker into the last known value.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/command.h"
#include "device/command_generator.h"
#include "device/target_property.h"
#include "foundation/version.h"

namespace qor {

class base_basic_property_impl : public target_property {
public:
    // (property, expected, reply) -> accepted. `expected` is the text just written, empty for
    // a plain read; `reply` is the answer without its code. An accepted reply is assigned.
    using checker_t = std::function<bool(base_basic_property_impl& property, std::string_view expected,
                                         std::string_view reply)>;

    // Replaces the last known value (implementations may transform it first).
    virtual void assign(property_value v) = 0;

    static const checker_t boolean_checker;
    static const checker_t string_checker;
    static const checker_t int_checker;
    static const checker_t double_checker;
    static const checker_t version_checker;
    // Accepts every reply and changes nothing.
    static const checker_t accept_all_checker;
};

class basic_property_impl : public base_basic_property_impl {
public:
    // `name` must stay alive as long as the property (families pass string literals).
    // Properties named "check_passcode" or "passcode" start sensitive.
    basic_property_impl(std::string_view name, std::string_view code, checker_t checker,
                        std::vector<std::shared_ptr<command>>&& before = {},
                        std::vector<std::shared_ptr<command>>&& after = {});

    // The before commands, the query of the code, the after commands.
    std::unique_ptr<command_generator> check_value() override;
    // Writes as_cmd_string(v) after the code. Characters that could end or split the request
    // (';', '?', control characters) are stripped, or refused with command_value_refused when
    // the property is sensitive, before any command is built.
    std::unique_ptr<command_generator> set_value(property_value v) override;
    property_value const& get_value() override { return value; }
    std::string_view get_name() override { return name; }
    bool try_handle(std::string_view line) override;
    void assign(property_value v) override { value = std::move(v); }
    // The text written after the code.
    virtual std::string as_cmd_string(property_value const& v);

    std::string_view name;
    property_value value = invalid_property{};
    std::string code;
    checker_t checker;
    std::vector<std::shared_ptr<command>> before;
    std::vector<std::shared_ptr<command>> after;

protected:
    // The written text after the sanitising rule above.
    std::string command_value(property_value const& v);
};

// Formats a text, double, int or bool value with a one-argument pattern such as "{:.1f}";
// every other alternative gives an empty text.
class formated_basic_property_impl : public basic_property_impl {
public:
    formated_basic_property_impl(std::string&& format, std::string_view name, std::string_view code,
                                 checker_t checker, std::vector<std::shared_ptr<command>>&& before = {},
                                 std::vector<std::shared_ptr<command>>&& after = {});
    std::string as_cmd_string(property_value const& v) override;

    std::string format;
};

template <class T>
class custom_formated_basic_property_impl : public basic_property_impl {
public:
    custom_formated_basic_property_impl(std::string_view name, std::string_view code, checker_t checker,
                                        std::vector<std::shared_ptr<command>>&& before,
                                        std::vector<std::shared_ptr<command>>&& after,
                                        std::function<std::string(T)> formatter)
        : basic_property_impl(name, code, std::move(checker), std::move(before), std::move(after)),
          formatter(std::move(formatter)) {}

    std::string as_cmd_string(property_value const& v) override {
        if (const T* x = std::get_if<T>(&v)) {
            return formatter(*x);
        }
        return {};
    }

    std::function<std::string(T)> formatter;
};

// Read only: set_value gives null, nothing is sent and nothing changes.
class readonly_property_impl : public basic_property_impl {
public:
    using basic_property_impl::basic_property_impl;
    std::unique_ptr<command_generator> set_value(property_value) override { return nullptr; }
};

// A device text that travels as hexadecimal pairs; undecodable text becomes "Error".
class utf8_encoded_readonly_property : public readonly_property_impl {
public:
    using readonly_property_impl::readonly_property_impl;
    // Requires a text value (std::bad_variant_access otherwise).
    void assign(property_value v) override;
};

// The lowest version of several units of one device, one query code per unit.
class synced_version_t_property_impl : public base_basic_property_impl {
public:
    synced_version_t_property_impl(std::string_view name, std::vector<std::string>&& codes);

    std::unique_ptr<command_generator> check_value() override;
    std::unique_ptr<command_generator> set_value(property_value) override { return nullptr; }
    property_value const& get_value() override { return value; }
    std::string_view get_name() override { return name; }
    bool try_handle(std::string_view) override { return false; }
    // Requires a version_t (std::bad_variant_access otherwise); sets current and value.
    void assign(property_value v) override;

    std::string_view name;
    std::vector<version_t> versions;
    version_t current;
    property_value value = invalid_property{};
    std::vector<std::string> codes;
};

// A write-only action: "<code><value>;", no reply awaited.
class command_property : public target_property {
public:
    command_property(std::string_view name, std::string_view code);

    std::unique_ptr<command_generator> check_value() override;
    // The value's text form follows the code, sanitised as for basic_property_impl.
    std::unique_ptr<command_generator> set_value(property_value v) override;
    property_value const& get_value() override { return value; }
    std::string_view get_name() override { return name; }
    bool try_handle(std::string_view) override { return false; }

    std::string_view name;
    property_value value = std::monostate{};
    std::string code;
};

// A sequence of whole requests, each confirmed by an answer to the query before the next.
class query_property : public target_property {
public:
    query_property(std::string_view name, std::vector<std::string>&& commands, std::string query);

    std::unique_ptr<command_generator> check_value() override;
    std::unique_ptr<command_generator> set_value(property_value v) override;
    property_value const& get_value() override { return value; }
    std::string_view get_name() override { return name; }
    bool try_handle(std::string_view) override { return false; }

    std::string_view name;
    property_value value = std::monostate{};
    std::vector<std::string> commands;
    std::string query;
};

// A value held by the application, never sent to the device.
class static_property_impl : public target_property {
public:
    static_property_impl(std::string_view name, property_value&& value, bool is_mutable);

    std::unique_ptr<command_generator> check_value() override { return nullptr; }
    std::unique_ptr<command_generator> set_value(property_value v) override;
    property_value const& get_value() override { return value; }
    std::string_view get_name() override { return name; }
    bool try_handle(std::string_view) override { return false; }

    std::string_view name;
    property_value value;
    bool is_mutable;
};

std::shared_ptr<static_property_impl> make_static_property_impl(std::string_view name, property_value&& value,
                                                                bool is_mutable);

// The families' shorthands for a value the program holds, by value type.
std::shared_ptr<static_property_impl> make_static_property(std::string_view name, bool value, bool is_mutable);
std::shared_ptr<static_property_impl> make_static_property(std::string_view name, int value, bool is_mutable);
std::shared_ptr<static_property_impl> make_static_property(std::string_view name, double value, bool is_mutable);
std::shared_ptr<static_property_impl> make_static_property(std::string_view name, std::vector<int> value,
                                                           bool is_mutable);
std::shared_ptr<static_property_impl> make_static_property(std::string_view name, std::vector<std::string> value,
                                                           bool is_mutable);

// A device flag that is only read: the query of `code`, its reply checked as a boolean.
// `name` must outlive the property, as for basic_property_impl.
std::shared_ptr<readonly_property_impl> make_readonly_boolean_property(std::string_view name, std::string_view code);

}  // namespace qor
