/*
 * Runs a table of device names and USB vendor and product ids through the classifier and compares
 * the whole result, where an empty optional means the device is not recognised.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "pals/common/audio/mic_info_from_vid_pid.h"

namespace {

using qor::microphone_info;
using qor::mini_pals::acap::mic_info_from_vid_pid;

struct mic_case {
    std::string name;
    uint16_t vid;
    uint16_t pid;
    std::optional<microphone_info> want;
};

TEST(mic_info_test, classification_table) {
    // The ids decide first and the name only refines some results: 0x1B35 with 0x1005 gives a
    // third value of 0 or 1 depending on the name, while 0x24F3 with 0x1003 gives 2 for both names
    // tried. Both ids being zero is a case of its own, but a zero product id under 0x1B35 is not
    // recognised.
    const mic_case cases[] = {
        {"Demo", 0, 0, microphone_info{3, 1, 0, 0, 0}},
        {"Demo", 0x1B35, 0, std::nullopt},
        {"Demo", 0x1B35, 0x1006, microphone_info{0, 1, 0, 0x1B35, 0x1006}},
        {"QOR USB Mic", 0x1B35, 0x1005, microphone_info{0, 3, 0, 0x1B35, 0x1005}},
        {"Verrin M2", 0x1B35, 0x1005, microphone_info{0, 3, 0, 0x1B35, 0x1005}},
        {"USB Mic", 0x1B35, 0x1005, microphone_info{0, 3, 1, 0x1B35, 0x1005}},
        {"qor mic", 0x1B35, 0x1000, microphone_info{0, 0, 1, 0x1B35, 0x1000}},
        {"QOR", 0x1B35, 0x1003, microphone_info{0, 0, 0, 0x1B35, 0x1003}},
        {"Anything", 0x1B35, 0x1001, microphone_info{0, 0, 0, 0x1B35, 0x1001}},
        {"Anything", 0x1B35, 0x1004, microphone_info{0, 0, 0, 0x1B35, 0x1004}},
        {"Anything", 0x1B35, 0x100F, microphone_info{0, 1, 0, 0x1B35, 0x100F}},
        {"Anything", 0x1B35, 0x1019, microphone_info{0, 2, 0, 0x1B35, 0x1019}},
        {"QOR", 0x24F3, 0x1003, microphone_info{0, 0, 2, 0x24F3, 0x1003}},
        {"Anything", 0x24F3, 0x1003, microphone_info{0, 0, 2, 0x24F3, 0x1003}},
        {"Anything", 0x24F3, 0x1005, std::nullopt},
        {"Anything", 0x1B35, 0x1002, std::nullopt},
        {"Webcam", 0x046D, 0x0825, std::nullopt},
    };
    for (const auto& c : cases) {
        // The name and the ids in hexadecimal tell which row failed, as the loop sets no trace.
        EXPECT_EQ(mic_info_from_vid_pid(c.name, c.vid, c.pid), c.want)
            << c.name << " " << std::hex << c.vid << ":" << c.pid;
    }
}

}  // namespace
