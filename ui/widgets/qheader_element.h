#pragma once
// One clickable element of the wizard's step bar: its label, whether it stands for the current
// step (or profile) and whether its step may be entered. It never changes after it is made.

#include <QString>

#include "ui/widgets/qaction.h"

namespace qor3_qml_cpp {

class qheader_element : public qaction {
    Q_OBJECT
    Q_PROPERTY(QString text READ get_text CONSTANT)
    Q_PROPERTY(bool active READ get_active CONSTANT)
    Q_PROPERTY(bool completed READ get_completed CONSTANT)
public:
    qheader_element(QObject* parent, QString text, bool active, bool completed);

    QString get_text() const { return text_; }
    bool get_active() const { return active_; }
    bool get_completed() const { return completed_; }

private:
    QString text_;
    bool active_ = false;
    bool completed_ = false;
};

}  // namespace qor3_qml_cpp
