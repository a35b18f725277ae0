/*
 * Checks two QObject wrappers around a device's texts. The handle shares a device object and asks
 * it at each read, while the identity object carries its own strings; they also differ in how they
 * decode bytes and in how they signal changes. The tests alter a fake device, or swap it through
 * set_cpp, and then compare the texts read and the signals counted by spies. The last test covers
 * the line that joins brand and model, both as a plain function and as a property of each wrapper.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/qml_types/brand_and_model.h"
#include "ui/qml_types/qt_device_handle.h"
#include "ui/qml_types/qt_device_information.h"

namespace {

using qor3_qml_cpp::qt_device_handle;
using qor3_qml_cpp::qt_device_information;

// The strings are public so that a test can change them while a handle shares the device. Two
// fresh fakes have equal texts, which the set_cpp test relies on to swap the object without
// changing a text.
struct fake_device final : qor::dev_info_t {
    std::string friendly = "Living room";
    std::string model = "Receiver 4";
    std::string brand = "Verrin";
    std::string serial = "SN100";
    std::string where = "192.168.1.20";

    std::string friendly_name() const override { return friendly; }
    std::string model_name() const override { return model; }
    std::string brand_name() const override { return brand; }
    std::string serial_number() const override { return serial; }
    std::string path() const override { return where; }
    bool is_demo() const override { return false; }
    bool supports_firmware_update() const override { return false; }
    bool supports_pairing() const override { return false; }
    bool supports_correction() const override { return true; }
};

// Attach it after the handle has its first device, so that counting starts from zero for the later
// swaps.
struct spies {
    explicit spies(qt_device_handle& h)
        : friendly(&h, &qt_device_handle::friendly_name_changed),
          model(&h, &qt_device_handle::model_name_changed),
          brand(&h, &qt_device_handle::brand_name_changed),
          serial(&h, &qt_device_handle::serial_number_changed),
          path(&h, &qt_device_handle::path_changed) {}
    // One digit per signal, in the order friendly, model, brand, serial, path: "00010" is one
    // serial number change. The counts add up over the test and are not reset, and each must stay
    // below ten to remain one digit.
    std::string counts() const {
        return std::to_string(friendly.count()) + std::to_string(model.count()) + std::to_string(brand.count()) +
               std::to_string(serial.count()) + std::to_string(path.count());
    }
    QSignalSpy friendly, model, brand, serial, path;
};

TEST(qt_device_handle_test, bytes_above_127_read_as_latin1_here_and_as_utf8_in_the_identity) {
    // "Salón" as a device would announce it in Latin-1, and the same bytes in a document identity.
    const std::string latin1_bytes = "Sal\xF3n";
    // The letter ó is the two bytes C3 B3 in UTF-8. Read as Latin-1 they become the two characters
    // U+00C3 and U+00B3, which the expectation below spells in UTF-8 as C3 83 C2 B3. The n after
    // the escape is no hex digit, so it ends the escape; a letter from a to f there would be
    // swallowed by it.
    const std::string utf8_bytes = "Sal\xC3\xB3n";
    auto device = std::make_shared<fake_device>();
    device->friendly = utf8_bytes;
    qt_device_handle handle(device);
    EXPECT_EQ(handle.friendly_name(), QString::fromUtf8("Sal\xC3\x83\xC2\xB3n")) << "each byte is one character";
    device->friendly = latin1_bytes;
    EXPECT_EQ(handle.friendly_name(), QString::fromUtf8("Sal\xC3\xB3n"));

    qt_device_information info(qor::device_information{utf8_bytes, "m", "b", "s"});
    EXPECT_EQ(info.friendly_name(), QString::fromUtf8("Sal\xC3\xB3n"));
    EXPECT_EQ(info.property("friendly_name").toString(), QString::fromUtf8("Sal\xC3\xB3n"));
}

// The device changes behind the handle without set_cpp, so a handle that cached its texts would
// still answer "Receiver 4".
TEST(qt_device_handle_test, readers_ask_the_device_at_each_call) {
    auto device = std::make_shared<fake_device>();
    qt_device_handle handle(device);
    EXPECT_EQ(handle.model_name(), "Receiver 4");
    device->model = "Receiver 5";
    EXPECT_EQ(handle.model_name(), "Receiver 5");
    EXPECT_EQ(handle.property("path").toString(), "192.168.1.20");
    EXPECT_EQ(handle.cpp(), device);
}

TEST(qt_device_handle_test, set_cpp_signals_only_the_texts_that_changed) {
    auto device = std::make_shared<fake_device>();
    qt_device_handle handle(device);
    spies s(handle);

    // Another object with equal texts: the handle must take the new pointer even though it has
    // nothing to signal.
    auto same = std::make_shared<fake_device>();
    handle.set_cpp(same);
    EXPECT_EQ(s.counts(), "00000") << "equal texts emit nothing";
    EXPECT_EQ(handle.cpp(), same);

    auto news = std::make_shared<fake_device>();
    news->serial = "SN200";
    handle.set_cpp(news);
    EXPECT_EQ(s.counts(), "00010") << "a new serial number alone";

    auto partly_empty = std::make_shared<fake_device>();
    // Repeats the serial number of the device before it, because the fake's default SN100 would
    // count as one more change. Brand and path alone become empty, which takes the counts from
    // 00010 to 00111.
    partly_empty->serial = "SN200";
    partly_empty->brand.clear();
    partly_empty->where.clear();
    handle.set_cpp(partly_empty);
    EXPECT_EQ(s.counts(), "00111");

    handle.set_cpp(nullptr);
    // Brand and path were already empty, so just friendly name, model and serial number add one
    // each: 00111 becomes 11121.
    EXPECT_EQ(s.counts(), "11121") << "no device empties the texts that were not empty";
    EXPECT_TRUE(handle.friendly_name().isEmpty());
    EXPECT_TRUE(handle.path().isEmpty());
}

TEST(qt_device_handle_test, a_handle_without_a_device_reads_empty_texts) {
    qt_device_handle handle(nullptr);
    for (const char* name : {"friendly_name", "model_name", "brand_name", "serial_number", "path"}) {
        EXPECT_TRUE(handle.property(name).toString().isEmpty()) << name;
    }
}

TEST(qt_device_handle_test, the_identity_has_one_change_signal_for_all_four_texts) {
    qt_device_information info;
    EXPECT_TRUE(info.model_name().isEmpty());
    const QMetaObject& meta = qt_device_information::staticMetaObject;
    for (const char* name : {"friendly_name", "model_name", "brand_name", "serial_number"}) {
        // An unknown name gives index -1 and an invalid property without a notify signal, so the
        // assertion below also catches a missing property.
        const QMetaProperty p = meta.property(meta.indexOfProperty(name));
        ASSERT_TRUE(p.hasNotifySignal()) << name;
        EXPECT_EQ(QByteArray(p.notifySignal().name()), "changed") << name;
    }
    QSignalSpy changed(&info, &qt_device_information::changed);
    // Writing the public field emits nothing by itself, so the writer has to emit changed()
    // afterwards.
    info.identity = {"Den", "Model", "Holmund", "42"};
    emit info.changed();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(info.brand_name(), "Holmund");
}

TEST(qt_device_handle_test, the_brand_is_written_once_in_the_model_line) {
    struct case_t {
        const char* brand;
        const char* model;
        const char* shown;
    };
    // The brand is left out when the model starts with it as a whole word: "Selcourt C12" stays as
    // it is, while "Selcourtine 5" gets the brand in front. With either text empty, the other
    // stands alone without a stray space.
    const case_t cases[] = {
        {"Selcourt", "Selcourt C12", "Selcourt C12"},  // the registry's model names hold the brand
        {"Holmund", "Holmund M10", "Holmund M10"},
        {"Verrin", "Receiver 4", "Verrin Receiver 4"},
        {"Selcourt", "Selcourtine 5", "Selcourt Selcourtine 5"},  // a word that only begins alike
        {"Selcourt", "Selcourt", "Selcourt"},
        {"", "Receiver 4", "Receiver 4"},
        {"Verrin", "", "Verrin"},
    };
    for (const case_t& c : cases) {
        EXPECT_EQ(qor3_qml_cpp::brand_and_model(c.brand, c.model), c.shown) << c.brand << " / " << c.model;
    }

    auto device = std::make_shared<fake_device>();
    device->brand = "Selcourt";
    device->model = "Selcourt C12";
    qt_device_handle handle(device);
    EXPECT_EQ(handle.property("brand_and_model").toString(), "Selcourt C12");
    QSignalSpy named(&handle, &qt_device_handle::brand_and_model_changed);
    auto other = std::make_shared<fake_device>();
    other->brand = "Selcourt";
    other->model = "Selcourt C15";
    handle.set_cpp(other);
    EXPECT_EQ(named.count(), 1);
    // Setting the same device again leaves the joined line at "Selcourt C15", so the count stays
    // at the one signal from the change from C12.
    handle.set_cpp(other);
    EXPECT_EQ(named.count(), 1) << "nothing changed";
    qt_device_information info(qor::device_information{"Den", "Holmund T12", "Holmund", "42"});
    EXPECT_EQ(info.property("brand_and_model").toString(), "Holmund T12");
}

}  // namespace
