#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "pals/common/audio/audio_capture_exception.h"
#include "pals/common/audio/capture_enumerator.h"
#include "pals/linux/audio/audio_recorder_impl.h"
#include "pals/linux/audio/capture_enumerator_linux.h"
#include "pals/linux/audio/sound_card_scan.h"
#include "support/fakes/fake_capture_backend.h"
#include "support/fakes/fake_sound_tree.h"
#include "support/temp_folder.h"

namespace {

using namespace qor::mini_pals::acap;
using qor::test::fake_sound_tree;

fake_sound_tree::usb_card usb(unsigned index, const std::string& id, uint16_t vid, uint16_t pid,
                              const std::string& product) {
    fake_sound_tree::usb_card card;
    card.index = index;
    card.id = id;
    card.vendor_id = vid;
    card.product_id = pid;
    card.product = product;
    return card;
}

class microphone_enumeration_test : public qor::test::temp_folder_test {
protected:
    std::unique_ptr<capture_enumerator_linux> enumerator() {
        audio_recorder_options options;
        options.root = tmp.path();
        return std::make_unique<capture_enumerator_linux>([options] {
            return std::make_shared<audio_recorder_impl>(
                std::make_shared<qor::test::fake_capture_backend>(),
                capture_permission::make_system(), options);
        });
    }
};

TEST_F(microphone_enumeration_test, scan_reads_ids_and_names_from_proc_and_sysfs) {
    fake_sound_tree tree(tmp.path());
    tree.add_builtin_card(0, "PCH", "HDA Intel PCH");
    auto mic = usb(1, "Mic", 0x1B35, 0x1005, "QOR USB Mic");
    mic.manufacturer = "QOR";
    tree.add_usb_card(mic);
    auto sysfs_only = usb(2, "M2", 0x1B35, 0x100F, "Verrin Measurement");
    sysfs_only.with_proc_usbid = false;
    tree.add_usb_card(sysfs_only);
    auto speaker = usb(10, "Speaker", 0x1B35, 0x1006, "USB Speaker");
    speaker.capture = false;
    tree.add_usb_card(speaker);

    const auto cards = scan_sound_cards(tmp.path());
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0].index, 0u);
    EXPECT_EQ(cards[0].name, "HDA Intel PCH");
    EXPECT_EQ(cards[0].vendor_id, 0);
    EXPECT_TRUE(cards[0].has_capture);
    EXPECT_EQ(cards[1].name, "QOR USB Mic");
    EXPECT_EQ(cards[1].manufacturer, "QOR");
    EXPECT_EQ(cards[1].id, "Mic");
    EXPECT_EQ(cards[1].vendor_id, 0x1B35);
    EXPECT_EQ(cards[1].product_id, 0x1005);
    EXPECT_EQ(cards[2].vendor_id, 0x1B35);
    EXPECT_EQ(cards[2].product_id, 0x100F);
    EXPECT_EQ(cards[2].name, "Verrin Measurement");
    EXPECT_EQ(cards[3].index, 10u);
    EXPECT_FALSE(cards[3].has_capture);
}

TEST_F(microphone_enumeration_test, finds_the_listed_usb_microphone_only) {
    fake_sound_tree tree(tmp.path());
    tree.add_builtin_card(0, "PCH", "HDA Intel PCH");
    tree.add_usb_card(usb(1, "Webcam", 0x046D, 0x0825, "HD Webcam C270"));
    tree.add_usb_card(usb(2, "Mic", 0x1B35, 0x1005, "QOR USB Mic"));
    auto en = enumerator();
    const auto infos = en->enumerate(false);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0], (qor::microphone_info{0, 3, 0, 0x1B35, 0x1005}));
    auto handle = en->make_handle(0, infos[0], "/cal/1234_5678.cal", "1234_5678.cal");
    EXPECT_EQ(handle->name, "QOR USB Mic");
    EXPECT_EQ(handle->vendor_id, 0x1B35u);
    EXPECT_EQ(handle->product_id, 0x1005u);
    EXPECT_EQ(handle->device_id, 3u);
    EXPECT_EQ(handle->model_uid, "QOR USB Mic:1b35:1005");
    EXPECT_EQ(handle->calibration_file_name, "1234_5678.cal");
    EXPECT_EQ(qor::microphone_info_from_handle(*handle), infos[0]);
    EXPECT_NE(handle->recorder, nullptr);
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
    auto en = enumerator();  // the temporary root has no /proc/asound at all
    EXPECT_TRUE(en->enumerate(false).empty());
    EXPECT_THROW(en->make_handle(0, {}, "", ""), std::out_of_range);
}

TEST(system_microphone_enumeration_test, this_machine_without_a_microphone_lists_none) {
    // The real enumerator on the running system; the build machines have no USB microphone.
    auto en = capture_enumerator::build_enumerator({"QOR"});
    EXPECT_TRUE(en->enumerate(false).empty());
}

}  // namespace
