/*
 * Checks sound card scanning and microphone enumeration against made-up cards, except for the last
 * test, which asks the running system. The fixture's tests fill one shared fake_sound_cards, then
 * either scan such a fake directly with scan_sound_cards or reach it through an enumerator whose
 * recorders get the same cards in their options. A result of enumerate is then handed to
 * make_handle together with its position in the list, and the handle must agree with the listed
 * entry.
 */
#include <memory>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "pals/common/audio/audio_capture_exception.h"
#include "pals/common/audio/capture_enumerator.h"
#include "pals/linux/audio/audio_recorder_impl.h"
#include "pals/linux/audio/capture_enumerator_linux.h"
#include "pals/linux/audio/sound_card_scan.h"
#include "support/fakes/fake_capture_backend.h"
#include "support/fakes/fake_sound_cards.h"

namespace {

using namespace qor::mini_pals::acap;
using qor::test::fake_sound_cards;

fake_sound_cards::usb_card usb(unsigned index, const std::string& id, uint16_t vid, uint16_t pid,
                              const std::string& product) {
    fake_sound_cards::usb_card card;
    card.index = index;
    card.id = id;
    card.vendor_id = vid;
    card.product_id = pid;
    card.product = product;
    return card;
}

class microphone_enumeration_test : public ::testing::Test {
protected:
    // The lambda copies options, since the local is gone by the time a recorder is made. The copy
    // shares ownership of cards, so each recorder looks at the very object the test fills, with a
    // fake backend of its own.
    std::unique_ptr<capture_enumerator_linux> enumerator() {
        audio_recorder_options options;
        options.sound_cards = cards;
        return std::make_unique<capture_enumerator_linux>([options] {
            return std::make_shared<audio_recorder_impl>(
                std::make_shared<qor::test::fake_capture_backend>(),
                capture_permission::make_system(), options);
        });
    }

    std::shared_ptr<fake_sound_cards> cards = std::make_shared<fake_sound_cards>();
};

TEST_F(microphone_enumeration_test, scan_reads_ids_and_names_from_alsa_and_udev) {
    fake_sound_cards& tree = *cards;
    tree.add_builtin_card(0, "PCH", "HDA Intel PCH");
    auto mic = usb(1, "Mic", 0x1B35, 0x1005, "QOR USB Mic");
    mic.manufacturer = "QOR";
    tree.add_usb_card(mic);
    auto second = usb(2, "M2", 0x1B35, 0x100F, "Verrin Measurement");
    second.serial = "VM-0042";
    tree.add_usb_card(second);
    auto speaker = usb(10, "Speaker", 0x1B35, 0x1006, "USB Speaker");
    // A card that cannot record is still returned by the scan, with has_capture false; dropping it
    // is left to whoever uses the result.
    speaker.capture = false;
    tree.add_usb_card(speaker);

    const auto scanned = scan_sound_cards(tree);
    ASSERT_EQ(scanned.size(), 4u);
    // The result runs in numeric order of the card index: 0, 1, 2, 10. Sorting the indexes as text
    // would put 10 before 2.
    EXPECT_EQ(scanned[0].index, 0u);
    EXPECT_EQ(scanned[0].name, "HDA Intel PCH");
    // A card that is not on USB has no vendor id, which shows as 0.
    EXPECT_EQ(scanned[0].vendor_id, 0);
    EXPECT_TRUE(scanned[0].has_capture);
    EXPECT_EQ(scanned[1].name, "QOR USB Mic");
    EXPECT_EQ(scanned[1].manufacturer, "QOR");
    EXPECT_EQ(scanned[1].id, "Mic");
    EXPECT_EQ(scanned[1].vendor_id, 0x1B35);
    EXPECT_EQ(scanned[1].product_id, 0x1005);
    EXPECT_EQ(scanned[2].vendor_id, 0x1B35);
    EXPECT_EQ(scanned[2].product_id, 0x100F);
    EXPECT_EQ(scanned[2].name, "Verrin Measurement");
    EXPECT_EQ(scanned[2].serial, "VM-0042");
    EXPECT_EQ(scanned[1].device_path, "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0");
    EXPECT_EQ(scanned[0].device_path, "/sys/devices/pci0000:00/0000:00:1f.3");
    EXPECT_EQ(scanned[3].index, 10u);
    EXPECT_FALSE(scanned[3].has_capture);
}

// The name comes from the first source that has one: the USB product string, then the ALSA name,
// then the card id. In the row without any names, the id "Mic" given to usb() is what remains.
TEST_F(microphone_enumeration_test, names_and_ids_fall_back_when_udev_says_less) {
    struct row {
        const char* what;
        std::optional<card_device> device;
        const char* alsa_name;
        std::string name;
        uint16_t vendor_id, product_id;
    };
    const usb_attributes no_strings{"1b35", "1005", "", "", ""};
    // Only the vendor id is unreadable here, yet the row expects 0 for both: the ids count as a
    // pair, and a good "1005" is not kept alone.
    const usb_attributes bad_ids{"zz35", "1005", "", "Mic X", ""};
    const row rows[] = {
        {"unknown to udev", std::nullopt, "USB Mic", "USB Mic", 0, 0},
        {"not on USB", card_device{"/sys/devices/platform/snd", std::nullopt}, "Onboard", "Onboard", 0, 0},
        {"no product string", card_device{"/sys/x", no_strings}, "USB Mic", "USB Mic", 0x1B35, 0x1005},
        {"no names at all", card_device{"/sys/x", no_strings}, "", "Mic", 0x1B35, 0x1005},
        {"ids that are not hexadecimal", card_device{"/sys/x", bad_ids}, "USB Mic", "Mic X", 0, 0},
    };
    for (const row& r : rows) {
        fake_sound_cards source;
        // The ids 0x1111 and 0x2222 appear in no expected row. set_device replaces what udev says
        // about card 4, so seeing them in a result would mean the replacement was not used.
        source.add_usb_card(usb(4, "Mic", 0x1111, 0x2222, r.alsa_name));
        source.set_device(4, r.device);
        const auto scanned = scan_sound_cards(source);
        ASSERT_EQ(scanned.size(), 1u) << r.what;
        EXPECT_EQ(scanned[0].name, r.name) << r.what;
        EXPECT_EQ(scanned[0].vendor_id, r.vendor_id) << r.what;
        EXPECT_EQ(scanned[0].product_id, r.product_id) << r.what;
        // A card unknown to udev has an empty device path.
        EXPECT_EQ(scanned[0].device_path, r.device ? r.device->path : "") << r.what;
    }
}

TEST_F(microphone_enumeration_test, finds_the_listed_usb_microphone_only) {
    fake_sound_cards& tree = *cards;
    tree.add_builtin_card(0, "PCH", "HDA Intel PCH");
    tree.add_usb_card(usb(1, "Webcam", 0x046D, 0x0825, "HD Webcam C270"));
    tree.add_usb_card(usb(2, "Mic", 0x1B35, 0x1005, "QOR USB Mic"));
    auto en = enumerator();
    const auto infos = en->enumerate(false);
    ASSERT_EQ(infos.size(), 1u);
    // The microphone is card 2 but its device id is 3, and the handle below must carry the same 3.
    // The built-in card and the webcam leave no entry.
    EXPECT_EQ(infos[0], (qor::microphone_info{0, 3, 0, 0x1B35, 0x1005}));
    auto handle = en->make_handle(0, infos[0], "/cal/1234_5678.cal", "1234_5678.cal");
    EXPECT_EQ(handle->name, "QOR USB Mic");
    EXPECT_EQ(handle->vendor_id, 0x1B35u);
    EXPECT_EQ(handle->product_id, 0x1005u);
    EXPECT_EQ(handle->device_id, 3u);
    // The uid joins the name and both ids, written as lower-case hexadecimal without a prefix:
    // 0x1B35 becomes 1b35.
    EXPECT_EQ(handle->model_uid, "QOR USB Mic:1b35:1005");
    EXPECT_EQ(handle->calibration_file_name, "1234_5678.cal");
    EXPECT_EQ(qor::microphone_info_from_handle(*handle), infos[0]);
    EXPECT_NE(handle->recorder, nullptr);
    // The list has one entry, so index 1 is out of range even though the info passed along is a
    // valid one.
    EXPECT_THROW(en->make_handle(1, infos[0], "", ""), std::out_of_range);
}

TEST_F(microphone_enumeration_test, demo_mode_gives_the_demo_microphone) {
    auto en = enumerator();
    const auto infos = en->enumerate(true);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0], (qor::microphone_info{3, 1, 0, 0, 0}));
    EXPECT_EQ(en->make_handle(0, infos[0], "", "")->name, "Demo");
}

TEST_F(microphone_enumeration_test, without_sound_support_the_list_is_empty) {
    auto en = enumerator();  // a system without sound cards
    EXPECT_TRUE(en->enumerate(false).empty());
    // With an empty list even index 0 is out of range, so the default info is no way to a handle.
    EXPECT_THROW(en->make_handle(0, {}, "", ""), std::out_of_range);
}

TEST(system_microphone_enumeration_test, this_machine_without_a_microphone_lists_none) {
    // The real enumerator on the running system; the build machines have no USB microphone.
    auto en = capture_enumerator::build_enumerator({"QOR"});
    EXPECT_TRUE(en->enumerate(false).empty());
}

}  // namespace
