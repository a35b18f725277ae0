#pragma once
// Customisation rows of a device family or measurement context, described without naming the
// user interface: each row hands its properties to a visitor, which turns them into its own rows.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/basic_property.h"
#include "foundation/basic_property_shim.h"

namespace qor {

class type_erased_bind_handler {
public:
    virtual ~type_erased_bind_handler() = default;

    using name_t = basic_property<std::string>;
    using enabled_t = basic_property<bool>;

    virtual void handle_text(name_t& name, enabled_t& enabled, basic_property<std::string>& value,
                             value_descriptor_t<unsigned long> const& allowed_length) = 0;
    virtual void handle_bool(name_t& name, enabled_t& enabled, basic_property<bool>& value) = 0;
    virtual void handle_selector(name_t& name, enabled_t& enabled, basic_property<int>& index,
                                 basic_property<std::vector<std::string>>& labels) = 0;
    virtual void handle_real(name_t& name, enabled_t& enabled, basic_property<double>& value,
                             basic_property<value_descriptor_t<double>>& range,
                             std::function<std::string(double)> to_text) = 0;
    // The value shown in its default text form.
    virtual void handle_real(name_t& name, enabled_t& enabled, basic_property<double>& value,
                             basic_property<value_descriptor_t<double>>& range) = 0;
    // A label without a value.
    virtual void handle_static_text(name_t& name, enabled_t& enabled) = 0;
};

class type_erased_binding {
public:
    virtual ~type_erased_binding() = default;
    virtual void accept(type_erased_bind_handler& handler) = 0;
};

// The row's label and whether it can be edited, common to every kind.
struct type_erased_binding_header {
    type_erased_binding_header(std::string label, bool can_edit) : name(std::move(label)), enabled(can_edit) {}

    stored_basic_property<std::string> name;
    stored_basic_property<bool> enabled;
};

class basic_text_type_erased_binding : public type_erased_binding, public type_erased_binding_header {
public:
    basic_text_type_erased_binding(std::string label, std::string* field, value_descriptor_t<unsigned long> length,
                                   bool can_edit = true)
        : type_erased_binding_header(std::move(label), can_edit), value(field), allowed_length(length) {}

    void accept(type_erased_bind_handler& handler) override {
        handler.handle_text(name, enabled, value, allowed_length);
    }

    basic_property<std::string> value;
    value_descriptor_t<unsigned long> allowed_length;
};

class basic_bool_type_erased_binding : public type_erased_binding, public type_erased_binding_header {
public:
    basic_bool_type_erased_binding(std::string label, bool* field, bool can_edit = true)
        : type_erased_binding_header(std::move(label), can_edit), value(field) {}

    void accept(type_erased_bind_handler& handler) override { handler.handle_bool(name, enabled, value); }

    basic_property<bool> value;
};

// A value chosen from a list, shown with one label per allowed value.
template <class T>
class basic_ranged_type_erased_binding : public type_erased_binding, public type_erased_binding_header {
public:
    basic_ranged_type_erased_binding(std::string label, T* field, std::vector<T> allowed,
                                     std::vector<std::string> value_labels, bool can_edit = true)
        : type_erased_binding_header(std::move(label), can_edit),
          value(field),
          choices(std::move(allowed)),
          index(value, choices),
          labels(std::move(value_labels)) {}

    void accept(type_erased_bind_handler& handler) override {
        handler.handle_selector(name, enabled, index, labels);
    }

    basic_property<T> value;
    stored_basic_property<std::vector<T>> choices;
    basic_property_shim<T> index;
    stored_basic_property<std::vector<std::string>> labels;
};

class basic_real_t_type_erased_binding : public type_erased_binding, public type_erased_binding_header {
public:
    basic_real_t_type_erased_binding(std::string label, double* field, value_descriptor_t<double> r,
                                     std::function<std::string(double)> text, bool can_edit = true)
        : type_erased_binding_header(std::move(label), can_edit), value(field), range(r), to_text(std::move(text)) {}

    void accept(type_erased_bind_handler& handler) override {
        handler.handle_real(name, enabled, value, range, to_text);
    }

    // Moves the value to a new range: the range's monitors hear of it only when it differs; the
    // value is written and its monitors run in every case, so that whoever follows the value
    // sees it re-expressed even when the number stays the same.
    void set_range_and_value(double v, value_descriptor_t<double> const& r) {
        if (!(range.get() == r)) range.set_and_notify(r);
        if (!value.set(v)) value.notify();
    }

    basic_property<double> value;
    stored_basic_property<value_descriptor_t<double>> range;
    std::function<std::string(double)> to_text;
};

}  // namespace qor
