#include "simulator/device_shim_vhk.h"

#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "foundation/crc32.h"
#include "shim_test_helpers.h"
#include "simulator/receiver_demo_models.h"

namespace qor::device_shim {
namespace {

using test::exchange;

enum class variant { earlier, processor, compact };

std::unique_ptr<device_shim_vhk> make_receiver(variant v, const std::string& content = "{}") {
    return std::make_unique<device_shim_vhk>("", std::istringstream(content), v != variant::earlier,
                                             v == variant::compact);
}

// What the device should hold in its staging area, kept by the test beside the device: its
// check value goes through the bytes of the words, least significant first.
struct staging_model {
    std::vector<std::uint32_t> words = std::vector<std::uint32_t>(1024, 0u);

    std::string check() const {
        std::vector<unsigned char> bytes;
        for (const std::uint32_t w : words) {
            for (int shift = 0; shift < 32; shift += 8) {
                bytes.push_back(static_cast<unsigned char>((w >> shift) & 0xFFu));
            }
        }
        return fmt::format("{:08X}", crc32_uint8(bytes.data(), bytes.size()));
    }
};

// A "QORBLK" command: the offset, then 32 words first, first + 1, ...; the word at `bad` (when
// below 32) is spoiled by a character that is not hexadecimal.
std::string block(unsigned offset, std::uint32_t first, unsigned bad = 32) {
    std::string text = fmt::format("QORBLK{:04X}", offset);
    for (unsigned i = 0; i < 32; ++i) {
        std::string word = fmt::format("{:08X}", first + i);
        if (i == bad) {
            word[3] = 'G';
        }
        text += word;
    }
    return text + ";";
}

void write_words(staging_model& m, unsigned offset, std::uint32_t first, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        m.words[offset + i] = first + i;
    }
}

struct exchange_row {
    variant device;
    std::string sent;
    std::string answer;
};

TEST(device_shim_vhk, answers_the_receiver_command_sets) {
    staging_model zero;
    const std::string fresh = zero.check();
    staging_model first;  // after the first block at offset 0
    write_words(first, 0, 0x01020304u, 32);
    staging_model top = first;  // after a block that ends at the last word
    write_words(top, 992, 0xA0000000u, 32);
    staging_model partly = top;  // after a block refused at its sixth word
    write_words(partly, 64, 0x00C0FFEEu, 5);

    // Each row by itself, in this order, on one device per variant.
    const std::vector<exchange_row> rows = {
        {variant::processor, "Z1QORVAL?;", "Z1QORVAL0;"},
        {variant::earlier, "QORVAL?;", "QORVAL1;"},
        // The image upload clears and sets the valid flag; only a '1' first clears it.
        {variant::processor, "PRGF0C0FFEE;", ";"},
        {variant::processor, "Z1QORVAL?;PRGF0?;", "Z1QORVAL1;PRGF01;"},
        {variant::processor, "PRGS00abc;", ";"},
        {variant::processor, "Z1QORVAL?;PRGS0?;", "Z1QORVAL1;PRGS00abc;"},
        {variant::processor, "PRGS01;", ";"},
        {variant::processor, "Z1QORVAL?;", "Z1QORVAL0;"},
        {variant::processor, "PRGB0ABCDEF;PRGB0?;", ";PRGB0ABCDEF;"},
        {variant::earlier, "PRGS01;", "!PRGS01;"},
        {variant::earlier, "PRGS00;", "!PRGS00;"},
        {variant::earlier, "PRGF01;", "!PRGF01;"},
        {variant::earlier, "QORVAL?;", "QORVAL1;"},
        // Level and distance of the height-2 and height-3 speakers.
        {variant::processor, "LCSP1G-3.0;LCSP1G?;", ";LCSP1G-3.0;"},
        {variant::processor, "LPSP4J350;LPSP4J?;", ";LPSP4J350;"},
        {variant::compact, "LCSP1G-3.0;", ";"},
        {variant::compact, "LCSP3I?;LPSP2H?;", "LCSP3I0;LPSP2H0;"},
        // Input names: plain text, except hexadecimal text on the compact receiver.
        {variant::compact, "IS1IN?;IS10IN?;", "IS1IN496E7075742031;IS10IN496E707574203A;"},
        {variant::processor, "IS1IN?;IS10IN?;", "IS1INInput 1;IS10INInput 10;"},
        {variant::earlier, "IS1IN?;IS10IN?;", "IS1INInput 1;IS10INInput 10;"},
        {variant::processor, "GCDN?;IDS?;", "GCDN44656D6F5F50726F636573736F72;IDS00.99;"},
        {variant::compact, "GCDN?;IDS?;Z1BAL?;", "GCDN44656D6F5F436F6D70616374;IDS00.88;Z1BAL3.5;"},
        {variant::earlier, "GCDN?;IDS?;", "!GCDN?;IDS42.0.0;"},
        // The longest key wins over its prefix.
        {variant::earlier, "QORCLS0?;QORCLS7?;QORCLS?;", "QORCLS00;QORCLS0;QORCLS0;"},
        // Block transfer: a fresh staging area and page hold zeros.
        {variant::earlier, "QORBCK?;", "QORBCK" + fresh + ";"},
        {variant::processor, "QORBCK?;", "QORBCK" + fresh + ";"},
        {variant::earlier, "QORFCK00000013?;", "QORFCK00000013" + fresh + ";"},
        {variant::earlier, "QORBWR00000014;", "!QORBWR00000014;"},
        {variant::earlier, "QORBWR00000013;", ";"},
        {variant::earlier, "QORBWR0000013;", "!QORBWR0000013;"},
        {variant::earlier, "QORBWR0000001G;", "!QORBWR0000001G;"},
        {variant::earlier, "QORBWR?;", "QORBWR00000013;"},
        {variant::earlier, "QORFCK0000001G?;", "!QORFCK0000001G?;"},
        {variant::earlier, "QORFCK00000014?;", "!QORFCK00000014?;"},
        {variant::earlier, "QORFCK0000003?;", "!QORFCK0000003?;"},
        {variant::earlier, block(0, 0x01020304u), ";"},
        {variant::earlier, "QORBCK?;QORBLK?;", "QORBCK" + first.check() + ";QORBLK;"},
        {variant::earlier, "QORFCK00000003?;", "QORFCK00000003" + fresh + ";"},
        {variant::earlier, "QORBWR00000003;", ";"},
        {variant::earlier, "QORFCK00000003?;", "QORFCK00000003" + first.check() + ";"},
        {variant::earlier, "QORFCK00000013?;", "QORFCK00000013" + fresh + ";"},
        // A block reaching past the last word is refused before it writes anything; one that
        // ends at the last word is taken.
        {variant::earlier, block(993, 0xB0000000u), "!" + block(993, 0xB0000000u)},
        {variant::earlier, block(0xFFFF, 0xB0000000u), "!" + block(0xFFFF, 0xB0000000u)},
        {variant::earlier, "QORBCK?;", "QORBCK" + first.check() + ";"},
        {variant::earlier, block(992, 0xA0000000u), ";"},
        {variant::earlier, "QORBCK?;", "QORBCK" + top.check() + ";"},
        // A bad group refuses the block; the words before it stay written.
        {variant::earlier, block(64, 0x00C0FFEEu, 5), "!" + block(64, 0x00C0FFEEu, 5)},
        {variant::earlier, "QORBCK?;", "QORBCK" + partly.check() + ";"},
        {variant::earlier, "QORBLK0040;", "!QORBLK0040;"},
        {variant::earlier, block(64, 0x1u).substr(0, 265) + ";", "!" + block(64, 0x1u).substr(0, 265) + ";"},
        {variant::earlier, "QORBCK?;", "QORBCK" + partly.check() + ";"},
        {variant::earlier, "QORFCK00000003?;", "QORFCK00000003" + first.check() + ";"},
    };
    std::array<std::unique_ptr<device_shim_vhk>, 3> devices = {
        make_receiver(variant::earlier), make_receiver(variant::processor), make_receiver(variant::compact)};
    for (const auto& row : rows) {
        auto& device = *devices[static_cast<std::size_t>(row.device)];
        EXPECT_EQ(exchange(device, row.sent, row.answer), row.answer)
            << "device " << static_cast<int>(row.device) << " sent " << row.sent;
    }
}

TEST(device_shim_vhk, variants_announce_their_family_models) {
    struct row {
        variant device;
        const char* friendly;
        std::string_view model;
        const char* valid_key;
        const char* valid_value;
    };
    const row rows[] = {
        {variant::earlier, "Demo_Receiver", EARLIER_RECEIVER_MODEL_CODES[EARLIER_RECEIVER_DEMO_TYPE], "QORVAL", "1"},
        {variant::processor, "Demo_Processor", CURRENT_RECEIVER_MODEL_CODES[CURRENT_PROCESSOR_DEMO_INDEX], "Z1QORVAL",
         "0"},
        {variant::compact, "Demo_Compact", CURRENT_RECEIVER_MODEL_CODES[COMPACT_RECEIVER_DEMO_INDEX], "Z1QORVAL", "0"},
    };
    for (const auto& r : rows) {
        auto device = make_receiver(r.device);
        EXPECT_EQ(device->friendly_name(), r.friendly);
        EXPECT_EQ(device->model_code(), r.model);
        EXPECT_EQ(device->serial_number(), "DEMO");
        EXPECT_EQ(device->read_value("__brand_name"), "Verrin");
        EXPECT_EQ(device->read_value("IDF"), r.friendly);
        EXPECT_EQ(device->read_value(r.valid_key), r.valid_value);
        const auto s = device->state_snapshot();
        for (const auto& [key, value] : s.items()) {
            EXPECT_TRUE(value.is_string()) << key;
        }
        // Per profile: level and distance for the twenty speaker codes 0 to J.
        const bool current = r.device != variant::earlier;
        for (int p = 1; p <= 4; ++p) {
            for (const char code : std::string_view("0123456789ABCDEFGHIJ")) {
                EXPECT_EQ(s.contains(fmt::format("LCSP{}{}", p, code)), current) << p << code;
                EXPECT_EQ(s.contains(fmt::format("LPSP{}{}", p, code)), current) << p << code;
            }
        }
        EXPECT_EQ(s.contains("Z1BAL"), r.device == variant::compact);
    }
}

TEST(device_shim_vhk, reset_puts_the_volatile_keys_back_and_keeps_the_blocks) {
    struct row {
        variant device;
        std::vector<std::string> volatile_keys;
    };
    const row rows[] = {
        {variant::earlier, {"QORREQ", "QORENS", "QORMEN", "QORPRC", "QORCRP", "QORCLS"}},
        {variant::processor, {"CTRL0", "QORENS", "Z1QORMEN", "Z1QORPRC", "Z1QORCRP", "Z1QORCLS"}},
    };
    for (const auto& r : rows) {
        auto device = make_receiver(r.device);
        std::string sets;
        std::string accepted;
        for (const auto& key : r.volatile_keys) {
            sets += key + "1;";
            accepted += ";";
        }
        ASSERT_EQ(exchange(*device, sets, accepted), accepted);
        const std::string committed = block(0, 7u) + "QORBWR00000002;";
        ASSERT_EQ(exchange(*device, committed, ";;"), ";;");
        const std::string before = exchange(*device, "QORFCK00000002?;", "QORFCK0000000200000000;");
        ASSERT_EQ(exchange(*device, "Z1VOL-12;", ";"), ";");

        device->reset_volatile();
        for (const auto& key : r.volatile_keys) {
            EXPECT_EQ(device->read_value(key), "0") << key;
        }
        for (const char* key : {"QORBLK", "QORBCK", "QORFCK", "QORBWR"}) {
            EXPECT_EQ(device->read_value(key), "") << key;
        }
        EXPECT_EQ(device->read_value("Z1VOL"), "-12");
        // The staging area and the pages live on.
        EXPECT_EQ(exchange(*device, "QORFCK00000002?;", before), before);
        EXPECT_NE(before, "QORFCK00000002" + staging_model().check() + ";");
    }
}

TEST(device_shim_vhk, a_saved_state_wins_over_the_defaults) {
    auto device = make_receiver(variant::processor, R"({"Z1QORVAL":"1","Z1VOL":"-5"})");
    EXPECT_EQ(exchange(*device, "Z1QORVAL?;Z1VOL?;Z2VOL?;", "Z1QORVAL1;Z1VOL-5;Z2VOL-40;"),
              "Z1QORVAL1;Z1VOL-5;Z2VOL-40;");
}

}  // namespace
}  // namespace qor::device_shim
