#pragma once
// Slider rows over a double or an unsigned value with its range. The row keeps a double copy
// of the value, so that an unchanged value never reaches QML again unless it reads otherwise.

#include <QString>
#include <functional>
#include <string>

#include "ui/widgets/qproperty_interface_base.h"

namespace qor3_qml_cpp {

// What the two slider rows share: the copy of the value, the range and the label with the value.
class QPISliderBase : public QPropertyInterfaceBase {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE set_value NOTIFY value_changed)
    Q_PROPERTY(double min READ min NOTIFY range_changed)
    Q_PROPERTY(double max READ max NOTIFY range_changed)
    Q_PROPERTY(double step READ step NOTIFY range_changed)
    Q_PROPERTY(QString formatted_label READ get_formatted_label NOTIFY value_changed)
public:
    using format_t = std::function<std::string(double)>;

    double value() const { return value_; }
    virtual void set_value(double value) = 0;
    double min() const { return min_; }
    double max() const { return max_; }
    double step() const { return step_; }
    // The label, ": " and the formatted value.
    QString get_formatted_label() const;

signals:
    void value_changed();
    void range_changed();

protected:
    QPISliderBase(qor::basic_property<QString>& label, format_t format);

    // From the source's monitor: a different value (or NaN on either side) replaces the copy; an
    // equal value is announced only when its formatted text has changed.
    void take_value(double value);
    // The formatted text of the value as the constructor took it.
    void remember_shown_text();
    // From the range's monitor: always announced, even for an equal range.
    void take_range(double min, double max, double step);

    double value_ = 0;

private:
    double min_ = 0;
    double max_ = 0;
    double step_ = 0;
    format_t format_;
    // The formatted value last announced.
    std::string shown_text_;
};

class QPISlider : public QPISliderBase {
    Q_OBJECT
public:
    QPISlider(qor::basic_property<QString>& label, qor::basic_property<double>& value,
              qor::basic_property<qor::value_descriptor_t<double>>& range, format_t format);

    // Nothing for the value shown or the value held; else the source takes it and notifies.
    void set_value(double value) override;

    // The shortest text that reads back as the same double: 5, 2.5, 0.1.
    static std::string default_format_value(double value);

private:
    qor::basic_property<double>& value_source_;
    qor::basic_property<qor::value_descriptor_t<double>>& range_source_;
};

class QPISliderUnsigned : public QPISliderBase {
    Q_OBJECT
public:
    QPISliderUnsigned(qor::basic_property<QString>& label, qor::basic_property<unsigned>& value,
                      qor::basic_property<qor::value_descriptor_t<unsigned>>& range, format_t format);

    // Truncates toward zero; nothing for the value shown or the whole number held. The row does
    // not clamp: the view's slider keeps the value in range.
    void set_value(double value) override;
    void monitor(std::function<void()> on_change);

    static std::string default_format_value(double value);

private:
    qor::basic_property<unsigned>& value_source_;
    qor::basic_property<qor::value_descriptor_t<unsigned>>& range_source_;
};

}  // namespace qor3_qml_cpp
