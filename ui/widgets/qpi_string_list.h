#pragma once
// Rows that choose one text of a list by its index: a drop-down, and a slider over the texts.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ui/widgets/qproperty_interface_base.h"

namespace qor3_qml_cpp {

class QPIStringListBase : public QPropertyInterfaceBase {
    Q_OBJECT
    Q_PROPERTY(int index READ index WRITE set_index NOTIFY index_changed)
    Q_PROPERTY(QStringList values READ values NOTIFY values_changed)
    Q_PROPERTY(int min READ min CONSTANT)
    Q_PROPERTY(int max READ max NOTIFY values_changed)
    Q_PROPERTY(int step READ step CONSTANT)
public:
    QPIStringListBase(PI_TYPE type, qor::basic_property<QString>& label, qor::basic_property<int>& index,
                      qor::basic_property<std::vector<QString>>& values, QString tool_tip);

    int index() const { return index_source_.get(); }
    // Writes and notifies only a different index; no bounds check: the views offer valid ones.
    virtual void set_index(int index);
    QStringList values() const { return values_; }
    int min() const { return 0; }
    // The number of texts.
    virtual int max() const;
    int step() const { return 1; }

    void monitor(std::function<void()> on_change);

signals:
    void index_changed();
    void values_changed();

private:
    void do_cvalues_init(const std::vector<QString>& values);

    qor::basic_property<int>& index_source_;
    qor::basic_property<std::vector<QString>>& values_source_;
    QStringList values_;
};

class QPIStringListSelector : public QPIStringListBase {
    Q_OBJECT
public:
    QPIStringListSelector(qor::basic_property<QString>& label, qor::basic_property<int>& index,
                          qor::basic_property<std::vector<QString>>& values, QString tool_tip);
};

class QPIStringListSlider : public QPIStringListBase {
    Q_OBJECT
    Q_PROPERTY(QString formatted_label READ get_formatted_label NOTIFY label_changed)
public:
    QPIStringListSlider(qor::basic_property<QString>& label, qor::basic_property<int>& index,
                        qor::basic_property<std::vector<QString>>& values);

    // As the base, then always announces the formatted label.
    void set_index(int index) override;
    // The last index: a slider over n texts runs from 0 to n - 1.
    int max() const override;
    // The label, ": " and the text at the index; nothing after ": " for an index outside the list.
    QString get_formatted_label() const;

signals:
    // The formatted label's own signal, apart from the base's label_changed().
    void label_changed();
};

}  // namespace qor3_qml_cpp
