/*
 * Cleans device names and formats upload times, then checks the exact command text that results.
 * The filters are called directly first; after that raw names go through the command builders,
 * whose setter, getter and description must already hold the filtered form. The time tests pass a
 * fixed instant to the `_at` variants, and need the fixture to pin the time zone because the text
 * is rendered in local time. The variants that read the current time can only be checked by
 * length.
 */
#include "device/name_filters.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

#include "device/name_commands.h"

namespace qor {
namespace {

using namespace std::string_literals;

TEST(name_filters, first_form) {
    struct row {
        std::string in;
        std::size_t max;
        std::string out;
    };
    // The order is: drop `;`, `?` and control bytes, then compare the length with max. A name that
    // fits only loses its trailing spaces, and leading ones stay. A longer name loses all its
    // spaces and is then cut. The trailing space counts here: "Home Cinema 12 B " is 17 bytes, so
    // it becomes "HomeCinema12B" and is not trimmed to 16. The control-byte literal is split after
    // `\x7f` because the hex escape would otherwise swallow the following `f`.
    const std::vector<row> rows = {
        {"Den  ", 16, "Den"},
        {"My Living Room Speaker", 16, "MyLivingRoomSpea"},
        {"Home Cinema 12 B", 16, "Home Cinema 12 B"},
        {"  Den", 16, "  Den"},
        {"Home Cinema 12 B ", 16, "HomeCinema12B"},
        {"", 16, ""},
        {"     ", 16, ""},
        {"Den;ERS1", 16, "DenERS1"},
        {"a?b;c\r\nd\te\x7f"s + "f\x01g"s + '\0' + "h"s, 16, "abcdefgh"},
        // The unsafe characters go before the length rule, so they cost no room.
        {"Sixteen-byte-nam;", 16, "Sixteen-byte-nam"},
        {"Room ;;;;;;;;;;;;;;", 16, "Room"},
        {"Caf\xc3\xa9 Noir", 16, "Caf\xc3\xa9 Noir"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(filter_string_name(r.in, r.max), r.out) << r.in;
    }
}

TEST(name_filters, second_and_hex_forms) {
    // The second form is stricter: `#`, `:` and bytes outside ASCII go too, while `-`, `/` and `.`
    // stay.
    EXPECT_EQ(filter_string_name_v2("Hall #2: Left", 16), "Hall 2 Left");
    EXPECT_EQ(filter_string_name_v2("#?;:!", 16), "");
    EXPECT_EQ(filter_string_name_v2("Caf\xc3\xa9-1/2.x", 16), "Caf-1/2.x");
    EXPECT_EQ(filter_string_name_v2("A very long name for a room", 16), "Averylongnamefor");
    EXPECT_EQ(filter_string_name_v3("AB", 32), "4142");
    // Hex digits cannot clash with the `;` that ends a command, so this form encodes the separator
    // as 3B and drops nothing.
    EXPECT_EQ(filter_string_name_v3("a;\n\xff", 32), "613B0AFF");
    const std::string forty(40, 'z');
    std::string forty_hex;
    for (int i = 0; i < 32; ++i) {
        forty_hex += "7A";
    }
    // The limit counts input bytes, not digits: 32 of the 41 bytes are used, giving 64 digits, and
    // the final `\x01` is never reached.
    EXPECT_EQ(filter_string_name_v3(forty + "\x01", 32), forty_hex);
    EXPECT_EQ(filter_string_name_v3(forty, 32).size(), 64u);
}

TEST(name_commands, name_commands) {
    using mode = basic_command::validate_mode;
    {
        auto c = form_qor_name_command("NAM", "Den  ", mode::both);
        EXPECT_EQ(c.setter().text, "NAMDen;");
        EXPECT_EQ(c.getter().text, "NAM?;");
        EXPECT_EQ(c.description(), "Setting the QOR name to Den");
        EXPECT_EQ(c.setter().delay, std::chrono::milliseconds(5000));
        EXPECT_TRUE(c.setter().expect_reply);
    }
    EXPECT_EQ(form_qor_name_command("NAM", "Den;ERS1", mode::both).setter().text, "NAMDenERS1;");
    // The embedded `;?` would end the command early and start a second one; with both removed, the
    // rest is plain name text.
    EXPECT_EQ(form_qor_name_command("NAM", "Den;?NAM Kitchen", mode::both).setter().text, "NAMDenNAM Kitchen;");
    EXPECT_EQ(form_qor_name_command_v2("NAM", "Hall #2: Left", mode::getter_only).setter().text, "NAMHall 2 Left;");
    // With getter_only the setter is still sent, but no reply to it is awaited.
    EXPECT_FALSE(form_qor_name_command_v2("NAM", "x", mode::getter_only).setter().expect_reply);
    auto hex = form_qor_name_command_v3("GCDN", "AB", mode::both);
    EXPECT_EQ(hex.setter().text, "GCDN4142;");
    EXPECT_EQ(hex.description(), "Setting the QOR name to 4142");
}

class local_time_test : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        had_tz = tz != nullptr;
        // Copied into a string because the later setenv may invalidate the pointer that getenv
        // returned.
        if (had_tz) old_tz = tz;
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    void TearDown() override {
        // An absent TZ is removed again, since an empty one is not the same as none.
        if (had_tz) {
            setenv("TZ", old_tz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library keeps its own copy of the zone, so it has to reread the restored value.
        tzset();
    }
    bool had_tz = false;
    std::string old_tz;
};

TEST_F(local_time_test, upload_time_commands) {
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so 11 is December. timegm reads the fields as
    // UTC, which matches the pinned zone.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 15;
    when.tm_hour = 1;
    when.tm_min = 39;
    const std::time_t t = timegm(&when);
    using mode = basic_command::validate_mode;
    auto first = form_upload_time_command_at("UPT", mode::both, t);
    EXPECT_EQ(first.setter().text, "UPT15/12/26 01:39;");
    EXPECT_EQ(first.getter().text, "UPT?;");
    EXPECT_EQ(first.description(), "Setting upload time to 15/12/26 01:39");
    EXPECT_EQ(form_upload_time_command_v2_at("UPT", mode::both, t).setter().text, "UPT15/12/26 01.39;");
    auto third = form_upload_time_command_v3_at("UPT", mode::both, t);
    // This is the hex of the dotted form, not of the one with a colon: 31 35 2F is "15/", and the
    // 2E between the hour and the minutes is a dot. Fourteen characters make 28 digits.
    EXPECT_EQ(third.setter().text, "UPT31352F31322F32362030312E3339;");
    EXPECT_EQ(third.setter().text.size(), 3u + 28u + 1u);

    // The current time: only its shape can be checked.
    EXPECT_EQ(form_upload_time_command("UPT", mode::both).setter().text.size(), 3u + 14u + 1u);
    EXPECT_EQ(form_upload_time_command_v2("UPT", mode::both).setter().text.size(), 3u + 14u + 1u);
    EXPECT_EQ(form_upload_time_command_v3("UPT", mode::both).setter().text.size(), 3u + 28u + 1u);

    // The year of this instant does not fit in a tm, so the conversion fails and must surface as
    // an exception, not as a garbled command.
    const std::time_t far = std::numeric_limits<std::time_t>::max();
    try {
        form_upload_time_command_at("UPT", mode::both, far);
        ADD_FAILURE() << "no error";
    } catch (const fmt::format_error& e) {
        EXPECT_STREQ(e.what(), "time_t value out of range");
    }
}

}  // namespace
}  // namespace qor
