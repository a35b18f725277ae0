#pragma once
// The settings-row kinds as the views compare them (PI_TYPE.STRING_LIST_SLIDER), until the
// application's enum registration is linked into this test.

#include <QObject>

namespace qor::test {

class PI_TYPE_WRAPPER : public QObject {
    Q_OBJECT
public:
    enum class PI_TYPE {
        STATIC_TEXT = 0,
        TEXT_BOX_RO = 1,
        BOOL_TYPE = 2,
        PILL_TYPE = 3,
        TEXT_BOX = 4,
        SLIDER = 5,
        STRING_LIST_SELECTOR = 6,
        STRING_LIST_SLIDER = 7,
    };
    Q_ENUM(PI_TYPE)
};

}  // namespace qor::test
