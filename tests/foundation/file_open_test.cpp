/*
 * Checks two helpers that open a file and return the stream. A failed open shows only in the state
 * of that stream, without an exception, so callers must test it before use.
 */
#include "foundation/file_open.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace qor {
namespace {

using file_open = qor::test::temp_folder_test;

TEST_F(file_open, write_into_a_missing_folder_fails_quietly_and_creates_nothing) {
    const auto target = tmp / "no_such_folder" / "out.txt";
    std::ofstream out = open_file_for_write(target.string());
    EXPECT_FALSE(out.is_open());
    EXPECT_TRUE(out.fail());
    EXPECT_FALSE(std::filesystem::exists(tmp / "no_such_folder"));
}

TEST_F(file_open, read_of_a_missing_file_fails_quietly) {
    std::ifstream in = open_file_for_read((tmp / "absent.txt").string());
    EXPECT_FALSE(in.is_open());
    EXPECT_TRUE(in.fail());
    // Repeats the check with an explicit mode argument.
    std::ifstream bin = open_file_for_read((tmp / "absent.bin").string(), std::ios_base::binary);
    EXPECT_FALSE(bin.is_open());
    EXPECT_TRUE(bin.fail());
}

TEST_F(file_open, write_empties_an_existing_file_and_read_gets_the_bytes_back) {
    const auto path = tmp / "data.txt";
    // The old text is longer than the new, so a file that was not emptied would show a leftover
    // tail.
    qor::test::write_file(path, "old contents that are longer");
    {
        // The block closes the stream, which flushes it before the file is read back.
        std::ofstream out = open_file_for_write(path.string());
        ASSERT_TRUE(out.is_open());
        out << "new";
    }
    EXPECT_EQ(qor::test::read_file(path), "new");

    // The length 6 is needed because the text contains a zero byte, where the string would
    // otherwise end after "a".
    qor::test::write_file(path, std::string("a\0b\r\nc", 6));
    std::ifstream in = open_file_for_read(path.string(), std::ios_base::binary);
    ASSERT_TRUE(in.is_open());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::string("a\0b\r\nc", 6));
}

}  // namespace
}  // namespace qor
