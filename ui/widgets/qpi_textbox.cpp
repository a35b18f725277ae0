/*
 * Holds a QString copy of a UTF-8 source string for an editable row. A text from the view is
 * stored first and then written to the source; a report from the source overwrites the copy and
 * announces it.
 */
#include "ui/widgets/qpi_textbox.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace qor3_qml_cpp {

QPITextbox::QPITextbox(qor::basic_property<QString>& label, qor::basic_property<std::string>& value,
                       qor::value_descriptor_t<unsigned long> descriptor)
    : QPropertyInterfaceBase(PI_TYPE::TEXT_BOX, label, QString()), value_source_(value), descriptor_(descriptor) {
    value_ = QString::fromStdString(watch_and_get(value_source_, [this](std::string text) {
        value_ = QString::fromStdString(text);
        emit value_changed();
    }));
}

void QPITextbox::set_value(QString value) {
    value_ = std::move(value);
    value_source_.set(value_.toStdString());
}

int QPITextbox::max_length() const {
    // A descriptor meaning "no limit" must not wrap into a negative length.
    constexpr auto most = static_cast<unsigned long>(std::numeric_limits<int>::max());
    // A maximum of 40 stays 40, while 4294967295 becomes 2147483647 instead of -1.
    return static_cast<int>(std::min(descriptor_.maximum, most));
}

QString QPITextbox::placeholder() const { return tr("Enter a value"); }

void QPITextbox::monitor(std::function<void()> on_change) {
    watch(value_source_, [fn = std::move(on_change)](std::string) { fn(); });
}

}  // namespace qor3_qml_cpp
