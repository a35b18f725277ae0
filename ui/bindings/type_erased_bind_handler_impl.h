#pragma once
// Turns a device family's customisation rows (qor::type_erased_binding) into settings rows: one
// row per binding, appended in visiting order, with its label translated and kept translated, and
// its enabled flag following the binding's.

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/basic_property.h"
#include "foundation/type_erased_binding.h"
#include "ui/widgets/qproperty_interface_base.h"

namespace qor3_qml_cpp {

using row_vector = std::vector<std::unique_ptr<QPropertyInterfaceBase>>;

class type_erased_bind_handler_impl : public qor::type_erased_bind_handler {
public:
    // The translated label of one row.
    struct label_storage {
        // Follows later labels of the binding; a text that translates to the label shown already
        // is not announced.
        static std::shared_ptr<label_storage> make(name_t& name);

        qor::stored_basic_property<QString> label;

    protected:
        void take(const std::string& text);
    };

    // The label and the translated choice texts of a selector.
    struct labels_storage : label_storage {
        static std::shared_ptr<labels_storage> make(name_t& name, qor::basic_property<std::vector<std::string>>& from);
        // The texts now and whenever the binding's list changes; announced only when they differ.
        static void labels_from(const std::shared_ptr<labels_storage>& storage,
                                qor::basic_property<std::vector<std::string>>& from);

        qor::stored_basic_property<std::vector<QString>> labels;
    };

    explicit type_erased_bind_handler_impl(row_vector* rows) : rows_(rows) {}

    void handle_text(name_t& name, enabled_t& enabled, qor::basic_property<std::string>& value,
                     qor::value_descriptor_t<unsigned long> const& allowed_length) override;
    void handle_bool(name_t& name, enabled_t& enabled, qor::basic_property<bool>& value) override;
    void handle_selector(name_t& name, enabled_t& enabled, qor::basic_property<int>& index,
                         qor::basic_property<std::vector<std::string>>& labels) override;
    void handle_real(name_t& name, enabled_t& enabled, qor::basic_property<double>& value,
                     qor::basic_property<qor::value_descriptor_t<double>>& range,
                     std::function<std::string(double)> to_text) override;
    void handle_real(name_t& name, enabled_t& enabled, qor::basic_property<double>& value,
                     qor::basic_property<qor::value_descriptor_t<double>>& range) override;
    void handle_static_text(name_t& name, enabled_t& enabled) override;

    // The row is enabled as the binding says, now and after every change.
    static void handle_enabled(enabled_t& enabled, QPropertyInterfaceBase* row);

private:
    void place(enabled_t& enabled, QPropertyInterfaceBase* row, std::shared_ptr<void> storage);

    row_vector* rows_;
};

// One row per binding, in order. If a binding throws, the rows made so far go and the exception
// passes on.
template <class It>
row_vector rows_from_bindings(It first, It last) {
    row_vector rows;
    type_erased_bind_handler_impl handler(&rows);
    for (; first != last; ++first) (*first)->accept(handler);
    return rows;
}

}  // namespace qor3_qml_cpp
