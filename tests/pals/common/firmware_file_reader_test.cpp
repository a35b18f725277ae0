/*
 * Tests the reader that feeds a firmware image to its caller in pieces. open joins folder and file
 * name, returns the size and starts at the beginning; read then takes a byte count and an offset
 * into the caller's buffer, while the position in the file moves on by itself. A read that cannot
 * be filled completely returns false, whereas a file that cannot be opened throws. The files live
 * in a temporary folder supplied by the fixture.
 */
#include "pals/common/firmware_file_reader.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace qor::mini_pals {
namespace {

class firmware_file_reader : public qor::test::temp_folder_test {
protected:
    // 64 distinct bytes, every byte value of the low range included (NUL, CR, LF).
    static std::string image() {
        std::string bytes;
        for (int i = 0; i < 64; ++i) {
            // The products run up to 441 and wrap at 256, yet no value repeats, because 7 is odd
            // and i stays below 256.
            bytes.push_back(static_cast<char>(i * 7));
        }
        return bytes;
    }
};

TEST_F(firmware_file_reader, joins_folder_and_name_exactly_as_given) {
    std::filesystem::create_directory(tmp / "fw");
    // The two contents differ in length, 6 and 12 bytes, so the size returned by open tells which
    // file was found.
    qor::test::write_file(tmp / "fw" / "image.bin", "inside");
    qor::test::write_file(tmp / "fwimage.bin", "run together");

    struct join_case {
        std::string folder;
        std::string file;
        std::string expected_path;
        std::size_t expected_size;
    };
    // No separator is added: the folder without a final slash runs into the name and reaches
    // fwimage.bin beside it. The caller has to supply the slash.
    const std::vector<join_case> cases{
        {tmp.str() + "/fw/", "image.bin", tmp.str() + "/fw/image.bin", 6},
        {tmp.str() + "/fw", "image.bin", tmp.str() + "/fwimage.bin", 12},
        {tmp.str() + "/", "fw/image.bin", tmp.str() + "/fw/image.bin", 6},
        {"", tmp.str() + "/fwimage.bin", tmp.str() + "/fwimage.bin", 12},
    };
    for (const auto& c : cases) {
        auto reader = pal_firmware_file_manager::make_manager(c.folder);
        EXPECT_EQ(reader->file_path(), "");
        EXPECT_EQ(reader->open(c.file), c.expected_size) << c.expected_path;
        EXPECT_EQ(reader->file_path(), c.expected_path);
    }
}

TEST_F(firmware_file_reader, reads_on_sequentially_whatever_the_buffer_offset) {
    const std::string bytes = image();
    qor::test::write_file(tmp / "a.bin", bytes);
    auto reader = pal_firmware_file_manager::make_manager(tmp.str() + "/");
    ASSERT_EQ(reader->open("a.bin"), 64u);

    // Five bytes of room are kept in front of the data; the filler shows that a read at offset 5
    // leaves them untouched.
    std::vector<char> header(12 + 5, '#');
    ASSERT_TRUE(reader->read(header.data(), 12, 5));
    EXPECT_EQ(std::string(header.begin(), header.begin() + 5), "#####");
    EXPECT_EQ(std::string(header.begin() + 5, header.end()), bytes.substr(0, 12));

    std::vector<char> body(20);
    // The buffer offset is 0 again, but the file goes on at byte 12, where the header read
    // stopped.
    ASSERT_TRUE(reader->read(body.data(), 20, 0));
    EXPECT_EQ(std::string(body.begin(), body.end()), bytes.substr(12, 20));

    // The rest in chunks; the last chunk reaches exactly the end of the file.
    std::string rest(32, '\0');
    ASSERT_TRUE(reader->read(rest.data(), 16, 0));
    // Offset 16 only places the second chunk behind the first. In the file, 12 + 20 + 16 + 16
    // makes exactly 64.
    ASSERT_TRUE(reader->read(rest.data(), 16, 16));
    EXPECT_EQ(rest, bytes.substr(32));

    char one = 0;
    EXPECT_FALSE(reader->read(&one, 1, 0)) << "nothing left";
}

TEST_F(firmware_file_reader, short_and_empty_files_fail_the_read) {
    qor::test::write_file(tmp / "empty.bin", "");
    qor::test::write_file(tmp / "short.bin", "0123456789");
    auto reader = pal_firmware_file_manager::make_manager(tmp.str() + "/");

    // An empty file opens normally with size 0; only the read reports that there is nothing.
    ASSERT_EQ(reader->open("empty.bin"), 0u);
    char buf[32] = {};
    EXPECT_FALSE(reader->read(buf, 1, 0));

    ASSERT_EQ(reader->open("empty.bin"), 0u);
    EXPECT_FALSE(reader->read(buf, 12, 0));

    // A new open starts afresh even after a failed read.
    ASSERT_EQ(reader->open("short.bin"), 10u);
    // Ten bytes cannot fill a request for twelve, and a partial read counts as a failure.
    EXPECT_FALSE(reader->read(buf, 12, 0));
    ASSERT_EQ(reader->open("short.bin"), 10u);
    ASSERT_TRUE(reader->read(buf, 10, 0));
    EXPECT_EQ(std::string(buf, 10), "0123456789");
}

TEST_F(firmware_file_reader, missing_file_names_the_full_path_and_reader_stays_usable) {
    qor::test::write_file(tmp / "present.bin", "abc");
    auto reader = pal_firmware_file_manager::make_manager(tmp.str() + "/");
    ASSERT_EQ(reader->open("present.bin"), 3u);

    const std::string missing = tmp.str() + "/absent.bin";
    try {
        reader->open("absent.bin");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Firmware update stream (" + missing + ") could not be opened");
    }
    // The path is that of the last attempt, even though it failed, so it can be shown in a
    // message.
    EXPECT_EQ(reader->file_path(), missing);
    char buf[3];
    EXPECT_FALSE(reader->read(buf, 1, 0)) << "the earlier file was closed";

    // The failed open must leave no error state behind that would spoil the next one.
    ASSERT_EQ(reader->open("present.bin"), 3u);
    ASSERT_TRUE(reader->read(buf, 3, 0));
    EXPECT_EQ(std::string(buf, 3), "abc");
}

TEST_F(firmware_file_reader, a_folder_is_refused_not_read) {
    std::filesystem::create_directory(tmp / "fw");
    auto reader = pal_firmware_file_manager::make_manager(tmp.str() + "/");
    EXPECT_THROW(reader->open("fw"), std::runtime_error);
    // An empty name leaves just the folder path, so this too tries to open a directory.
    EXPECT_THROW(reader->open(""), std::runtime_error);
    EXPECT_EQ(reader->file_path(), tmp.str() + "/");
}

// The suite has a name of its own because GoogleTest does not allow TEST and TEST_F to share one.
TEST(firmware_file_reader_unopened, read_before_any_open_fails) {
    auto reader = pal_firmware_file_manager::make_manager("/");
    char buf[4];
    EXPECT_FALSE(reader->read(buf, 4, 0));
    EXPECT_EQ(reader->file_path(), "");
}

}  // namespace
}  // namespace qor::mini_pals
