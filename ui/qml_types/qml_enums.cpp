/*
 * Makes the shared enumerations known to QML and checks at compile time that three of them carry
 * the core's numbers. The checks produce no code, and a mismatch stops the build. At run time
 * declareQML_enums() passes each holder to register_enum(), under the enumeration's plain name.
 */
#include "ui/qml_types/qml_enums.h"

#include <QtQml>
#include <string_view>

#include "device/brand.h"
#include "foundation/speaker_id.h"
#include "foundation/measurement_info.h"

namespace qor3_qml_cpp {

namespace {

// QML has to import exactly this name, with the version given in register_enum().
constexpr const char* URI = "com.back_end_uri";

// Holder needs Q_GADGET and Q_ENUM, since QML finds the keys through its static meta-object. It is
// registered as uncreatable because views need the keys and no object.
template <class Holder>
void register_enum(const char* name) {
    qmlRegisterUncreatableType<Holder>(URI, 1, 0, name, QStringLiteral("enum"));
}

// The same number means the same brand, placement or region on both sides; a value added to one
// side alone fails the build here.
template <class Ui, class Core>
constexpr bool same(Ui ui, Core core) {
    // Both sides are widened to one integer type, because two different scoped enumerations cannot
    // be compared directly.
    return static_cast<long long>(ui) == static_cast<long long>(core);
}

using B = BRAND_WRAPPER::BRAND;
// HOLMUND, for instance, has to be 2 on both sides; renumbering one of them alone stops the build.
static_assert(same(B::ALL, qor::Brand::ALL) && same(B::SELCOURT, qor::Brand::SELCOURT) &&
              same(B::HOLMUND, qor::Brand::HOLMUND) && same(B::VERRIN, qor::Brand::VERRIN));

using R = REGION_OF_ROOM_WRAPPER::REGION_OF_ROOM;
using CR = qor::region_of_room;
// INVALID is compared like the real regions, so that "no region" also survives a cast between the
// sides.
static_assert(same(R::AUDIO_DEVICE, CR::AUDIO_DEVICE) && same(R::FRONT, CR::FRONT) && same(R::CEILING, CR::CEILING) &&
              same(R::BACK_LEFT, CR::BACK_LEFT) && same(R::BACK_RIGHT, CR::BACK_RIGHT) && same(R::INVALID, CR::INVALID));

using S = SPEAKER_ID_WRAPPER::SPEAKER_ID;
using CS = qor::Speaker_ID;
// The key has to be spelled alike in both enumerations. It also serves as the message, so a failed
// build names the placement. A new placement needs its own line below to be compared.
#define QOR_SAME_SPEAKER(key) static_assert(same(S::key, CS::key), #key);
QOR_SAME_SPEAKER(NONE)
QOR_SAME_SPEAKER(CENTER)
QOR_SAME_SPEAKER(SUBWOOFER_LEFT)
QOR_SAME_SPEAKER(SUBWOOFER_RIGHT)
QOR_SAME_SPEAKER(FRONT_LEFT)
QOR_SAME_SPEAKER(FRONT_RIGHT)
QOR_SAME_SPEAKER(SURROUND_LEFT)
QOR_SAME_SPEAKER(SURROUND_RIGHT)
QOR_SAME_SPEAKER(SURROUND_LEFT_SHIFTED)
QOR_SAME_SPEAKER(SURROUND_RIGHT_SHIFTED)
QOR_SAME_SPEAKER(BACK_LEFT)
QOR_SAME_SPEAKER(BACK_RIGHT)
QOR_SAME_SPEAKER(HEIGHT_FRONT_LEFT)
QOR_SAME_SPEAKER(HEIGHT_FRONT_RIGHT)
QOR_SAME_SPEAKER(HEIGHT_SURROUND_LEFT)
QOR_SAME_SPEAKER(HEIGHT_SURROUND_RIGHT)
QOR_SAME_SPEAKER(HEIGHT_SURROUND_LEFT_SHIFTED)
QOR_SAME_SPEAKER(HEIGHT_SURROUND_RIGHT_SHIFTED)
QOR_SAME_SPEAKER(HEIGHT_BACK_LEFT)
QOR_SAME_SPEAKER(HEIGHT_BACK_RIGHT)
QOR_SAME_SPEAKER(CEILING_FRONT_LEFT)
QOR_SAME_SPEAKER(CEILING_FRONT_RIGHT)
QOR_SAME_SPEAKER(CEILING_SURROUND_LEFT)
QOR_SAME_SPEAKER(CEILING_SURROUND_RIGHT)
QOR_SAME_SPEAKER(CEILING_BACK_LEFT)
QOR_SAME_SPEAKER(CEILING_BACK_RIGHT)
QOR_SAME_SPEAKER(WALL_FRONT_LEFT)
QOR_SAME_SPEAKER(WALL_FRONT_RIGHT)
QOR_SAME_SPEAKER(WALL_BACK_LEFT)
QOR_SAME_SPEAKER(WALL_BACK_RIGHT)
QOR_SAME_SPEAKER(FRONT_WIDE_LEFT)
QOR_SAME_SPEAKER(FRONT_WIDE_RIGHT)
QOR_SAME_SPEAKER(SUBWOOFER_BACK_LEFT)
QOR_SAME_SPEAKER(SUBWOOFER_BACK_RIGHT)
#undef QOR_SAME_SPEAKER

}  // namespace

// Has to run before QML that imports the module is loaded. A new holder needs a line here, or its
// name stays unknown to the views.
void declareQML_enums() {
    register_enum<APP_STATE_WRAPPER>("APP_STATE");
    register_enum<RUN_QOR_STATE_WRAPPER>("RUN_QOR_STATE");
    register_enum<QUICK_MEASURE_STATE_WRAPPER>("QUICK_MEASURE_STATE");
    register_enum<RESET_EQUALIZATION_STATE_WRAPPER>("RESET_EQUALIZATION_STATE");
    register_enum<FIRMWARE_UPDATE_STATE_WRAPPER>("FIRMWARE_UPDATE_STATE");
    register_enum<PAIRING_TOOL_STATE_WRAPPER>("PAIRING_TOOL_STATE");
    register_enum<DATA_TERMINAL_STATE_WRAPPER>("DATA_TERMINAL_STATE");
    register_enum<PI_TYPE_WRAPPER>("PI_TYPE");
    register_enum<REGION_OF_ROOM_WRAPPER>("REGION_OF_ROOM");
    register_enum<BRAND_WRAPPER>("BRAND");
    register_enum<SPEAKER_ID_WRAPPER>("SPEAKER_ID");
    register_enum<MICROPHONE_TYPE_WRAPPER>("MICROPHONE_TYPE");
}

}  // namespace qor3_qml_cpp
