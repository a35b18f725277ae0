#pragma once
// One entry of a pop-up menu: a text and the action it fires.

#include <QString>

#include "ui/widgets/qaction.h"

namespace qor3_qml_cpp {

class qmenu_item : public qaction {
    Q_OBJECT
    Q_PROPERTY(QString text READ get_text CONSTANT)
public:
    qmenu_item(QObject* parent, QString text);

    QString get_text() const { return text_; }

private:
    QString text_;
};

}  // namespace qor3_qml_cpp
