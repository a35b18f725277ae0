/*
 * Turns a microphone's number codes into a name, a picture and a manufacturer. The demo kind
 * settles all three; otherwise model and brand are looked up independently, and an unknown code
 * leaves its texts unassigned.
 */
#include "ui/qml_types/qt_microphone_handle.h"

#include <cstdint>

namespace qor3_qml_cpp {

namespace {

// A value of kind, not of model: model 3 is a "Type B" below.
constexpr std::int32_t demo_kind = 3;

}  // namespace

qt_microphone_handle::qt_microphone_handle(qor::microphone_info info) : QObject(nullptr) {
    if (info.kind == demo_kind) {
        name_ = tr("Demo");
        image_src_ = QStringLiteral("microphone_default.png");
        manufacturer_ = tr("Verrin");
        return;
    }
    // Compared unsigned, so a negative code is as unknown as a large one.
    switch (static_cast<std::uint32_t>(info.model)) {
        case 0:
            name_ = tr("Type A");
            image_src_ = QStringLiteral("microphone_type_a.png");
            break;
        case 1:
            name_ = tr("Type B");
            image_src_ = QStringLiteral("microphone_type_b.png");
            break;
        case 2:
            name_ = tr("Type C");
            image_src_ = QStringLiteral("microphone_type_c.png");
            break;
        case 3:
            // Shares its name with model 1 but shows the default picture.
            name_ = tr("Type B");
            image_src_ = QStringLiteral("microphone_default.png");
            break;
        default:
            break;
    }
    // Not BRAND's numbering: Verrin is 0 here and 3 there, so the code cannot be cast.
    switch (info.brand) {
        case 0:
            manufacturer_ = tr("Verrin");
            break;
        case 1:
            manufacturer_ = tr("Holmund");
            break;
        case 2:
            manufacturer_ = tr("Selcourt");
            break;
        default:
            break;
    }
}

}  // namespace qor3_qml_cpp
