/*
 * Keeps a slider row in step with a source value and its range. A move in the view goes through
 * set_value() to the source, whose watcher calls take_value(); the copy is updated there and not
 * in set_value(), so view edits and outside changes take the same path. A constructor must take
 * the value before it remembers the shown text, since that text is formatted from the copy.
 */
#include "ui/widgets/qpi_slider.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <utility>

namespace qor3_qml_cpp {

QPISliderBase::QPISliderBase(qor::basic_property<QString>& label, format_t format)
    : QPropertyInterfaceBase(PI_TYPE::SLIDER, label, QString()), format_(std::move(format)) {}

QString QPISliderBase::get_formatted_label() const {
    return get_label() + QStringLiteral(": ") + QString::fromStdString(format_(value_));
}

void QPISliderBase::remember_shown_text() { shown_text_ = format_(value_); }

void QPISliderBase::take_value(double value) {
    // NaN equals nothing, itself included, so a report involving NaN counts as a change and is
    // announced.
    if (value != value_ || std::isnan(value) || std::isnan(value_)) {
        value_ = value;
        shown_text_ = format_(value_);
        emit value_changed();
        return;
    }
    // The same number can read otherwise once the formatter's outside state has changed (a
    // distance of 0 after a change of unit): the source rewrites it, and the label follows.
    std::string text = format_(value_);
    if (text != shown_text_) {
        shown_text_ = std::move(text);
        emit value_changed();
    }
}

void QPISliderBase::take_range(double min, double max, double step) {
    min_ = min;
    max_ = max;
    step_ = step;
    emit range_changed();
}

QPISlider::QPISlider(qor::basic_property<QString>& label, qor::basic_property<double>& value,
                     qor::basic_property<qor::value_descriptor_t<double>>& range, format_t format)
    : QPISliderBase(label, std::move(format)), value_source_(value), range_source_(range) {
    value_ = watch_and_get(value_source_, [this](double v) { take_value(v); });
    // Calls the formatter, so it must hold a callable. Without this step shown_text_ would start
    // empty, and a first report of an equal value could be announced as a change.
    remember_shown_text();
    const auto r = watch_and_get(range_source_, [this](qor::value_descriptor_t<double> d) {
        take_range(d.minimum, d.maximum, d.step);
    });
    take_range(r.minimum, r.maximum, r.step);
}

void QPISlider::set_value(double value) {
    // Stops the echo when the view writes back the value it was just given. NaN passes this test
    // and goes on to the source.
    if (value == value_) {
        return;
    }
    value_source_.set(value);
}

std::string QPISlider::default_format_value(double value) { return fmt::format("{}", value); }

QPISliderUnsigned::QPISliderUnsigned(qor::basic_property<QString>& label, qor::basic_property<unsigned>& value,
                                     qor::basic_property<qor::value_descriptor_t<unsigned>>& range, format_t format)
    : QPISliderBase(label, std::move(format)), value_source_(value), range_source_(range) {
    // A double holds a 32-bit unsigned value exactly, so comparing the copies loses nothing.
    value_ = watch_and_get(value_source_, [this](unsigned v) { take_value(static_cast<double>(v)); });
    remember_shown_text();
    const auto r = watch_and_get(range_source_, [this](qor::value_descriptor_t<unsigned> d) {
        take_range(d.minimum, d.maximum, d.step);
    });
    take_range(r.minimum, r.maximum, r.step);
}

void QPISliderUnsigned::set_value(double value) {
    if (value == value_) {
        return;
    }
    // Converting NaN or a double beyond 64 bits to an integer is undefined; such a value from
    // the view means nothing, so it changes nothing.
    constexpr double bound = 9223372036854775808.0;  // 2^63
    if (!(value > -bound && value < bound)) {
        return;
    }
    // The cast drops the fraction toward zero: 3.7 becomes 3 and -0.5 becomes 0. Going through 64
    // bits keeps the conversion defined beyond the range of unsigned, where the low 32 bits
    // remain: 4294967301 gives 5.
    const auto whole = static_cast<std::int64_t>(value);
    const auto low = static_cast<unsigned>(static_cast<std::uint64_t>(whole) & 0xFFFFFFFFULL);
    value_source_.set(low);
}

void QPISliderUnsigned::monitor(std::function<void()> on_change) {
    watch(value_source_, [fn = std::move(on_change)](unsigned) { fn(); });
}

std::string QPISliderUnsigned::default_format_value(double value) { return fmt::format("{}", value); }

}  // namespace qor3_qml_cpp
