// The shared enumerations as the views read them, and as native code and the core number them.

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QMetaType>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <memory>

#include "device/brand.h"
#include "foundation/speaker_id.h"
#include "foundation/measurement_info.h"
#include "ui/qml_types/qml_enums.h"
#include "ui/qml_types/qt_vector_base.h"
#include "ui/shell/qml_type_registration.h"

namespace {

using namespace qor3_qml_cpp;

// The enumerations are declared before the component loads, since the QML file resolves them by
// name. The engine outlives the created object because locals are destroyed in reverse order.
TEST(qml_enums, views_read_the_values_by_enumeration_and_key) {
    declareQML_enums();
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl::fromLocalFile(QOR_UI_TEST_QML_DIR "/enum_values.qml"));
    std::unique_ptr<QObject> values(component.create());
    // create() returns null when the QML file fails to load, so the test stops here with the
    // component's errors instead of dereferencing it.
    ASSERT_TRUE(values) << component.errorString().toStdString();

    EXPECT_EQ(values->property("launch").toInt(), 1);
    EXPECT_EQ(values->property("configuration").toInt(), 6);
    EXPECT_EQ(values->property("starts_at_discovery").toList(),
              (QVariantList{true, true, true, true, true}));
    EXPECT_EQ(values->property("quick_measure").toInt(), 3);
    EXPECT_EQ(values->property("string_list_slider").toInt(), 7);
    EXPECT_EQ(values->property("back_right_region").toInt(), static_cast<int>(qor::region_of_room::BACK_RIGHT));
    // The literal pins the number itself and the next line pins it to the core's enumerator, so
    // renumbering both sides alike still fails.
    EXPECT_EQ(values->property("verrin").toInt(), 3);
    EXPECT_EQ(values->property("verrin").toInt(), static_cast<int>(qor::Brand::VERRIN));
    EXPECT_EQ(values->property("subwoofer_back_right").toInt(), 33);
    EXPECT_EQ(values->property("subwoofer_back_right").toInt(), static_cast<int>(qor::Speaker_ID::SUBWOOFER_BACK_RIGHT));
    EXPECT_EQ(values->property("factory_calibrated").toInt(), 2);
}

TEST(qml_enums, the_meta_objects_list_every_key_in_order_with_the_start_aliases_last) {
    const QMetaEnum quick = QMetaEnum::fromType<QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE>();
    // Keys are counted, not distinct values, so an alias such as START adds to the count although
    // it repeats the value 0.
    ASSERT_EQ(quick.keyCount(), 5);
    EXPECT_STREQ(quick.key(4), "START");
    EXPECT_EQ(quick.value(4), 0);
    EXPECT_EQ(QMetaEnum::fromType<APP_STATE_WRAPPER::APP_STATE>().keyCount(), 11);
    EXPECT_EQ(QMetaEnum::fromType<RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE>().keyCount(), 16);
    const QMetaEnum speakers = QMetaEnum::fromType<SPEAKER_ID_WRAPPER::SPEAKER_ID>();
    ASSERT_EQ(speakers.keyCount(), 34);
    for (int i = 0; i < speakers.keyCount(); ++i) {
        // The value has to equal the key's index, so the 34 keys run from 0 to 33 without gaps or
        // aliases.
        EXPECT_EQ(speakers.value(i), i) << speakers.key(i);
    }
    EXPECT_EQ(speakers.keyToValue("SUBWOOFER"), -1) << "the core's placements have no plain SUBWOOFER";
}

// The lookups use short names without the namespace or wrapper class. A name nobody registered
// gives UnknownType, which matches no qMetaTypeId, so the registration call has to come first.
TEST(qml_enums, brand_and_speaker_id_are_known_meta_type_names) {
    register_back_end_types();
    EXPECT_EQ(QMetaType::type("BRAND"), qMetaTypeId<BRAND_WRAPPER::BRAND>());
    EXPECT_EQ(QMetaType::type("SPEAKER_ID"), qMetaTypeId<SPEAKER_ID_WRAPPER::SPEAKER_ID>());
    EXPECT_NE(QMetaType::type("SPEAKER_ID"), QMetaType::UnknownType);
    EXPECT_EQ(QMetaType::type("qt_vector_base*"), qMetaTypeId<qt_vector_base*>());
}

}  // namespace
