/*
 * Turns named properties into settings rows, one handler per kind of value, and appends them to
 * the list behind rows_. A handler first makes a storage that holds the translated label, and for
 * a selector its choices, and follows the source texts. It builds the row on that storage and
 * gives both to place, which ties the row to its enabled property and makes it the storage's
 * owner.
 */
#include "ui/bindings/type_erased_bind_handler_impl.h"

#include <QPointer>
#include <utility>

#include "ui/qml_types/string_helper.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_slider.h"
#include "ui/widgets/qpi_static_text.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qpi_textbox.h"

namespace qor3_qml_cpp {

namespace {

std::vector<QString> translated(const std::vector<std::string>& texts) {
    std::vector<QString> out;
    out.reserve(texts.size());
    for (const auto& t : texts) out.push_back(string_helper::get_translation(std::string_view(t)));
    return out;
}

}  // namespace

std::shared_ptr<type_erased_bind_handler_impl::label_storage> type_erased_bind_handler_impl::label_storage::make(
    name_t& name) {
    auto storage = std::make_shared<label_storage>();
    storage->take(name.get());
    // The monitor belongs to the name and may outlast the row. Holding the storage weakly keeps it
    // from living on with the name; once the row has released it, lock gives null and the new text
    // is ignored.
    name.add_monitor([weak = std::weak_ptr<label_storage>(storage)](std::string text) {
        if (auto s = weak.lock()) s->take(text);
    });
    return storage;
}

void type_erased_bind_handler_impl::label_storage::take(const std::string& text) {
    label.set(string_helper::get_translation(std::string_view(text)));
}

std::shared_ptr<type_erased_bind_handler_impl::labels_storage> type_erased_bind_handler_impl::labels_storage::make(
    name_t& name, qor::basic_property<std::vector<std::string>>& from) {
    auto storage = std::make_shared<labels_storage>();
    storage->take(name.get());
    name.add_monitor([weak = std::weak_ptr<labels_storage>(storage)](std::string text) {
        if (auto s = weak.lock()) s->take(text);
    });
    labels_from(storage, from);
    return storage;
}

void type_erased_bind_handler_impl::labels_storage::labels_from(const std::shared_ptr<labels_storage>& storage,
                                                                qor::basic_property<std::vector<std::string>>& from) {
    // The current choices are filled in before the monitor is added, so a selector built on this
    // storage starts with its full list.
    storage->labels.set(translated(from.get()));
    from.add_monitor([weak = std::weak_ptr<labels_storage>(storage)](std::vector<std::string> texts) {
        if (auto s = weak.lock()) s->labels.set(translated(texts));
    });
}

void type_erased_bind_handler_impl::handle_enabled(enabled_t& enabled, QPropertyInterfaceBase* row) {
    enabled.add_monitor([row = QPointer<QPropertyInterfaceBase>(row)](bool on) {
        if (row) row->set_enabled(on);
    });
    // The monitor reports later changes, so the present state is applied here.
    row->set_enabled(enabled.get());
}

void type_erased_bind_handler_impl::place(enabled_t& enabled, QPropertyInterfaceBase* row,
                                          std::shared_ptr<void> storage) {
    // Ownership is taken before anything else, so the row is freed if a later step throws.
    std::unique_ptr<QPropertyInterfaceBase> owned(row);
    handle_enabled(enabled, row);
    // The row was built on the label in this storage, so it keeps the storage for as long as it
    // lives.
    row->one_time_set_storage(std::move(storage));
    rows_->push_back(std::move(owned));
}

void type_erased_bind_handler_impl::handle_text(name_t& name, enabled_t& enabled,
                                                qor::basic_property<std::string>& value,
                                                qor::value_descriptor_t<unsigned long> const& allowed_length) {
    auto storage = label_storage::make(name);
    // storage is passed as a copy and not moved: the order in which arguments are evaluated is
    // unspecified, and a move could empty the pointer before storage->label is read. The other
    // handlers do the same.
    place(enabled, new QPITextbox(storage->label, value, allowed_length), storage);
}

void type_erased_bind_handler_impl::handle_bool(name_t& name, enabled_t& enabled, qor::basic_property<bool>& value) {
    auto storage = label_storage::make(name);
    place(enabled, new QPIBoolType(storage->label, value, QString()), storage);
}

void type_erased_bind_handler_impl::handle_selector(name_t& name, enabled_t& enabled,
                                                    qor::basic_property<int>& index,
                                                    qor::basic_property<std::vector<std::string>>& labels) {
    auto storage = labels_storage::make(name, labels);
    // index selects a position in the list, so it has to count in the order of the source labels,
    // which translation keeps.
    place(enabled, new QPIStringListSelector(storage->label, index, storage->labels, QString()), storage);
}

void type_erased_bind_handler_impl::handle_real(name_t& name, enabled_t& enabled, qor::basic_property<double>& value,
                                                qor::basic_property<qor::value_descriptor_t<double>>& range,
                                                std::function<std::string(double)> to_text) {
    auto storage = label_storage::make(name);
    place(enabled, new QPISlider(storage->label, value, range, std::move(to_text)), storage);
}

void type_erased_bind_handler_impl::handle_real(name_t& name, enabled_t& enabled, qor::basic_property<double>& value,
                                                qor::basic_property<qor::value_descriptor_t<double>>& range) {
    handle_real(name, enabled, value, range, &QPISlider::default_format_value);
}

void type_erased_bind_handler_impl::handle_static_text(name_t& name, enabled_t& enabled) {
    auto storage = label_storage::make(name);
    place(enabled, new QPIStaticText(storage->label), storage);
}

}  // namespace qor3_qml_cpp
