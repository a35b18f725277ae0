#pragma once
// The list of settings cards that a step screen publishes as its `settings`: a child of the
// screen, empty until something fills it (the stand-ins' lists are filled by tests).

#include <QObject>

#include "ui/bindings/qt_vector.h"

namespace qor3_qml_cpp {

template <class Card>
class settings_cards {
public:
    explicit settings_cards(QObject* screen) : list_(new qt_vector<Card>(screen)) {}

    qt_vector<Card>* get() const { return list_; }

private:
    qt_vector<Card>* list_;
};

}  // namespace qor3_qml_cpp
