/*
 * Ties a row to an index and a list of texts. The index is read from its source on demand, while
 * the texts are copied into a QStringList at construction and again when the source reports a
 * list. The slider adds a formatted label that joins the label with the text at the index.
 */
#include "ui/widgets/qpi_string_list.h"

#include <utility>

namespace qor3_qml_cpp {

QPIStringListBase::QPIStringListBase(PI_TYPE type, qor::basic_property<QString>& label,
                                     qor::basic_property<int>& index,
                                     qor::basic_property<std::vector<QString>>& values, QString tool_tip)
    : QPropertyInterfaceBase(type, label, std::move(tool_tip)), index_source_(index), values_source_(values) {
    watch(index_source_, [this](int) { emit index_changed(); });
    do_cvalues_init(watch_and_get(values_source_, [this](std::vector<QString> list) {
        // The copy is replaced before the signal, so handlers of values_changed() read the new
        // texts and the new max().
        do_cvalues_init(list);
        emit values_changed();
    }));
}

void QPIStringListBase::do_cvalues_init(const std::vector<QString>& values) {
    values_.clear();
    values_.reserve(static_cast<int>(values.size()));
    for (const auto& v : values) {
        values_.append(v);
    }
}

void QPIStringListBase::set_index(int index) { index_source_.set(index); }

int QPIStringListBase::max() const { return values_.size(); }

void QPIStringListBase::monitor(std::function<void()> on_change) {
    watch(index_source_, [fn = std::move(on_change)](int) { fn(); });
}

QPIStringListSelector::QPIStringListSelector(qor::basic_property<QString>& label, qor::basic_property<int>& index,
                                             qor::basic_property<std::vector<QString>>& values, QString tool_tip)
    : QPIStringListBase(PI_TYPE::STRING_LIST_SELECTOR, label, index, values, std::move(tool_tip)) {}

QPIStringListSlider::QPIStringListSlider(qor::basic_property<QString>& label, qor::basic_property<int>& index,
                                         qor::basic_property<std::vector<QString>>& values)
    : QPIStringListBase(PI_TYPE::STRING_LIST_SLIDER, label, index, values, QString()) {
    // Covers index changes made outside the row, which do not pass through set_index().
    watch(index, [this](int) { emit label_changed(); });
}

void QPIStringListSlider::set_index(int index) {
    QPIStringListBase::set_index(index);
    emit label_changed();
}

// Three texts give 2, and an empty list gives -1.
int QPIStringListSlider::max() const { return values().size() - 1; }

QString QPIStringListSlider::get_formatted_label() const {
    const int i = index();
    const QStringList texts = values();
    // set_index() checks no bounds, and a shorter list may arrive while the index stays, so the
    // index is tested before the lookup.
    const QString text = (i >= 0 && i < texts.size()) ? texts[i] : QString();
    return get_label() + QStringLiteral(": ") + text;
}

}  // namespace qor3_qml_cpp
