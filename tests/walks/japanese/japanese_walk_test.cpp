// The professional steps in Japanese in the real window (the driver is japanese_walk.cpp): every
// help title and text the walk reads is written in kana or kanji.

#include <gtest/gtest.h>

#include <string>

#include "walk_runner.h"

namespace {

// Holds a kana or a kanji (UTF-8 decoded by hand: three-byte sequences cover both).
bool japanese(const std::string& text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if ((b0 & 0xF0) != 0xE0) continue;
        const unsigned u = ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                           (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
        if ((u >= 0x3040 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff)) return true;
    }
    return false;
}

TEST(japanese_walk, the_professional_steps_help_speaks_japanese) {
    qor::test::walk_runner runner;
    const qor::test::walk_result r = runner.run("japanese_professional_road");
    qor::test::expect_clean_end(r);
    for (const char* step : {"speaker_profiles", "speaker_selection", "levels", "targets"}) {
        SCOPED_TRACE(step);
        const std::string p(step);
        for (const std::string& fact : {p + "_help_title", p + "_help_message"}) {
            ASSERT_TRUE(r.has(fact)) << fact;
            EXPECT_TRUE(japanese(r[fact])) << fact << ": " << r[fact];
        }
    }
}

}  // namespace
