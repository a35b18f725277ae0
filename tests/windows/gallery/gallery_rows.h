/*
 * Holds plain QObject models for a switch, a selector, a slider and a device name, with public
 * fields exposed as Qt properties. A write through the property system that changes a field emits
 * its NOTIFY signal, but a direct C++ assignment emits nothing, so C++ code that changes a bound
 * field has to emit the signal itself. Fields marked CONSTANT must be filled before a view binds
 * to them, because a later change is not announced.
 */
#pragma once
// Stand-ins for the settings rows that the value controls are bound to: the same properties, no
// core value behind them.

#include <QObject>
#include <QStringList>

namespace qor::test {

class switch_row : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool value MEMBER value NOTIFY value_changed)
    Q_PROPERTY(bool enabled MEMBER enabled NOTIFY enabled_changed)
    Q_PROPERTY(bool visible MEMBER visible CONSTANT)
public:
    switch_row(bool on, bool enabled) : value(on), enabled(enabled) {}
    bool value;
    bool enabled;
    bool visible = true;
signals:
    void value_changed();
    void enabled_changed();
};

class selector_row : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList values MEMBER values CONSTANT)
    Q_PROPERTY(int index MEMBER index NOTIFY index_changed)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
public:
    selector_row(QStringList values, int index) : values(std::move(values)), index(index) {}
    QStringList values;
    int index;
    bool enabled = true;
    int writes = 0;
signals:
    void index_changed();
};

class slider_row : public QObject {
    Q_OBJECT
    Q_PROPERTY(int type MEMBER type CONSTANT)
    Q_PROPERTY(double min MEMBER min CONSTANT)
    Q_PROPERTY(double max MEMBER max CONSTANT)
    Q_PROPERTY(double step MEMBER step CONSTANT)
    Q_PROPERTY(int index MEMBER index NOTIFY index_changed)
    Q_PROPERTY(double value MEMBER value NOTIFY value_changed)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
public:
    // `index` and `value` are independent: both start at 0, and neither is derived from the other
    // or checked against `min` and `max`.
    slider_row(int type, double min, double max, double step) : type(type), min(min), max(max), step(step) {}
    int type;
    double min;
    double max;
    double step;
    int index = 0;
    double value = 0;
    bool enabled = true;
signals:
    void index_changed();
    void value_changed();
};

class named_device : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString model_name MEMBER model_name CONSTANT)
public:
    explicit named_device(QString name) : model_name(std::move(name)) {}
    QString model_name;
};

}  // namespace qor::test
