/*
 * Writes curve records with WritFile, reads them back with ReadFile, and also reads files
 * assembled byte by byte, so that the format is checked apart from the writer. A file consists of
 * a six-character magic, a 16-bit block length, the header block, the data records and then text
 * up to the end. Records to be written point into the tests' own vectors, while those filled by
 * ReadFile own their arrays and are released with FreeHead. Both functions return 0 on success and
 * a negative code on failure.
 */
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/curve_header_file.h"
#include "support/temp_folder.h"

namespace {

using namespace qor;
using curve_header_file_test = qor::test::temp_folder_test;

// Raw bytes of a value in the machine's own byte order, which is also how the expected file
// contents are compared.
template <typename T>
std::string bytes_of(T v) {
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

// A file as another writer might have made it: magic, block length, block, records, text.
std::string file_with_block(const std::string& magic, const std::string& block, const std::string& rest) {
    return magic + bytes_of<std::int16_t>(static_cast<std::int16_t>(block.size())) + block + rest;
}

// The smallest header used here, 2 + 2 + 2 + 4 = 10 bytes. The leading 7 comes back as the
// reserved field; everything after the count is absent.
std::string short_block(std::int16_t type, std::int16_t layout, std::int32_t count) {
    return bytes_of<std::int16_t>(7) + bytes_of(type) + bytes_of(layout) + bytes_of(count);
}

TEST_F(curve_header_file_test, RoundTripOfEveryLayout) {
    for (std::int16_t layout = 1; layout <= 3; ++layout) {
        std::vector<double> xs{1.5, 2.5, 3.5}, v1{10, 20, 30}, v2{-1, -2, -3};
        f_header h;
        // The layout is set before InitHead and the other fields after it, so InitHead has to
        // preserve the layout; the record sizes checked below depend on that.
        h.layout = layout;
        InitHead(&h);
        h.elem_type = 4;
        h.count = 3;
        h.real1 = 0.25;
        h.real2 = -8;
        h.short_a = 3;
        h.short_b = -4;
        // All eight bytes differ, so a truncated or reordered value would show.
        h.field8 = 0x1122334455667788LL;
        h.reserved = 9;
        h.abscissas = xs.data();
        h.values1 = v1.data();
        h.values2 = v2.data();
        char text[] = "a label";
        h.text = text;
        const auto path = tmp / "c.bin";
        ASSERT_EQ(WritFile(&h, path), 0) << layout;
        const std::string raw = qor::test::read_file(path);
        EXPECT_EQ(raw.substr(0, 6), "#CQOR#");
        EXPECT_EQ(raw.substr(6, 2), bytes_of<std::int16_t>(38));
        // With 8-byte doubles, layout 1 stores the first values only, layout 2 both value arrays,
        // and layout 3 the abscissas as well. The arrays a layout does not use are set here but
        // must not reach the file.
        const std::size_t rec = layout == 1 ? 8 : (layout == 2 ? 16 : 24);
        // 46 is the magic (6), the length (2) and the full header block (38). The 7 letters of the
        // label follow without a terminating zero: layout 2 gives 46 + 48 + 7 = 101 bytes.
        EXPECT_EQ(raw.size(), 46 + 3 * rec + 7);

        f_header r;
        ASSERT_EQ(ReadFile(&r, path), 0);
        EXPECT_EQ(r.head_size, 38);
        EXPECT_EQ(r.layout, layout);
        EXPECT_EQ(r.count, 3);
        EXPECT_EQ(r.reserved, 9);
        EXPECT_EQ(r.real1, 0.25);
        EXPECT_EQ(r.real2, -8);
        EXPECT_EQ(r.short_a, 3);
        EXPECT_EQ(r.short_b, -4);
        EXPECT_EQ(r.field8, 0x1122334455667788LL);
        EXPECT_EQ(std::memcmp(r.values1, v1.data(), 24), 0);
        // Arrays that the layout does not store must come back null, not as empty allocations.
        if (layout == 1) {
            EXPECT_EQ(r.values2, nullptr);
            EXPECT_EQ(r.abscissas, nullptr);
        } else {
            EXPECT_EQ(std::memcmp(r.values2, v2.data(), 24), 0);
        }
        if (layout == 3) {
            EXPECT_EQ(std::memcmp(r.abscissas, xs.data(), 24), 0);
        }
        EXPECT_STREQ(r.text, "a label");
        // Releases what ReadFile allocated and clears the pointers. It is not called on h, whose
        // arrays belong to the vectors above.
        FreeHead(&r);
        EXPECT_EQ(r.values1, nullptr);
        EXPECT_EQ(r.text, nullptr);
    }
}

TEST_F(curve_header_file_test, NoTextWritesOneZeroByteAndReadsEmpty) {
    std::vector<std::int16_t> v{1, 2, 3, 4};
    f_header h;
    h.layout = 1;
    InitHead(&h);
    // Element type 1 is a 16-bit integer, so the four values take 8 bytes. Type 2 is float and
    // type 4 double in the other tests.
    h.elem_type = 1;
    h.count = 4;
    h.values1 = v.data();
    const auto path = tmp / "t.bin";
    ASSERT_EQ(WritFile(&h, path), 0);
    const std::string raw = qor::test::read_file(path);
    ASSERT_EQ(raw.size(), 46u + 8u + 1u);
    EXPECT_EQ(raw.back(), '\0');
    f_header r;
    ASSERT_EQ(ReadFile(&r, path), 0);
    EXPECT_STREQ(r.text, "");
    EXPECT_EQ(static_cast<std::int16_t*>(r.values1)[3], 4);
    FreeHead(&r);
}

TEST_F(curve_header_file_test, LowerCaseMagicAndShortHeaderBlock) {
    // Two floats match the type 2, layout 1 and count 2 of the block below, so the bytes left
    // after them are the text.
    const std::string records = bytes_of<float>(1.0f) + bytes_of<float>(2.0f);
    qor::test::write_file(tmp / "s.bin", file_with_block("#cqor#", short_block(2, 1, 2), records + "txt"));
    f_header r;
    ASSERT_EQ(ReadFile(&r, tmp / "s.bin"), 0);
    EXPECT_EQ(r.head_size, 10);
    EXPECT_EQ(r.reserved, 7);
    // Fields beyond the end of a short block take defaults: 0.001 here and zero for the rest.
    EXPECT_EQ(r.real1, 0.001);
    EXPECT_EQ(r.real2, 0.0);
    EXPECT_EQ(r.short_a, 0);
    EXPECT_EQ(r.short_b, 0);
    EXPECT_EQ(r.field8, 0);
    EXPECT_EQ(static_cast<float*>(r.values1)[1], 2.0f);
    EXPECT_STREQ(r.text, "txt");
    FreeHead(&r);
}

TEST_F(curve_header_file_test, LongTextGrowsItsBuffer) {
    const std::string text(1000, 'x');
    // With a count of 0 there are no records, and all 1000 bytes after the header block are text.
    qor::test::write_file(tmp / "l.bin", file_with_block("#CQOR#", short_block(1, 1, 0), text));
    f_header r;
    ASSERT_EQ(ReadFile(&r, tmp / "l.bin"), 0);
    EXPECT_EQ(std::string(r.text), text);
    FreeHead(&r);
}

TEST_F(curve_header_file_test, BadFilesAreRefused) {
    // A damaged file and the code it must give: -2 when the data ends early or a length or count
    // is negative, -3 for the magic, -4 for an unsupported type or layout.
    struct bad {
        const char* name;
        std::string bytes;
        int expected;
    };
    const std::string two_floats = bytes_of<float>(1.0f) + bytes_of<float>(2.0f);
    // The negative block length is followed by 40 bytes, so the length itself must be refused and
    // not a lack of data. The last case announces 0x7fffffff records of 24 bytes, about 51.5 GB,
    // with only 8 bytes present; it must fail as a short file, not by running out of memory.
    const std::vector<bad> cases{
        {"ends inside the magic", "#CQ", -2},
        {"wrong magic", file_with_block("#XQOR#", short_block(2, 1, 2), two_floats), -3},
        {"ends inside the header", std::string("#CQOR#") + bytes_of<std::int16_t>(38) + "abc", -2},
        {"negative block length", std::string("#CQOR#") + bytes_of<std::int16_t>(-5) + std::string(40, '\0'), -2},
        {"invalid element type", file_with_block("#CQOR#", short_block(5, 1, 2), two_floats), -4},
        {"invalid layout", file_with_block("#CQOR#", short_block(2, 4, 2), two_floats), -4},
        {"ends inside the records", file_with_block("#CQOR#", short_block(2, 1, 3), two_floats), -2},
        {"negative count", file_with_block("#CQOR#", short_block(2, 1, -1), two_floats), -2},
        {"count far above the data", file_with_block("#CQOR#", short_block(4, 3, 0x7fffffff), two_floats), -2},
    };
    for (const auto& c : cases) {
        qor::test::write_file(tmp / "b.bin", c.bytes);
        f_header r;
        EXPECT_EQ(ReadFile(&r, tmp / "b.bin"), c.expected) << c.name;
        // A refused read leaves no array behind, and FreeHead must still accept the record.
        EXPECT_EQ(r.values1, nullptr) << c.name;
        FreeHead(&r);
    }
    f_header r;
    EXPECT_EQ(ReadFile(&r, tmp / "missing.bin"), -1);
}

TEST_F(curve_header_file_test, InvalidRecordLeavesTheOldFileAlone) {
    const auto path = tmp / "keep.bin";
    qor::test::write_file(path, "old contents");
    std::vector<double> v{1};
    f_header h;
    h.layout = 9;
    InitHead(&h);
    h.elem_type = 4;
    h.count = 1;
    h.values1 = v.data();
    // The record is checked before the target is touched: both this unknown layout and the missing
    // array below must leave the old contents in place.
    EXPECT_EQ(WritFile(&h, path), -4);
    h.layout = 2;  // second values missing
    EXPECT_EQ(WritFile(&h, path), -4);
    EXPECT_EQ(qor::test::read_file(path), "old contents");
    h.layout = 1;
    EXPECT_EQ(WritFile(&h, path), 0);
    EXPECT_EQ(qor::test::read_file(path).size(), 46u + 8u + 1u);
    EXPECT_EQ(WritFile(&h, tmp.path()), -1);  // a folder is not replaced
    // A successful write leaves no temporary file next to the target.
    EXPECT_FALSE(std::filesystem::exists(tmp / "keep.bin.partial"));
}

TEST_F(curve_header_file_test, LargeRecordCountsSpanSeveralChunks) {
    // 5000 records of 24 bytes make 120000 bytes. The three arrays follow different rules, and the
    // checks sample the last, a middle and an early record, so swapped columns or records lost
    // between chunks show up.
    std::vector<double> xs(5000), a(5000), b(5000);
    for (int i = 0; i < 5000; ++i) {
        xs[static_cast<std::size_t>(i)] = i;
        a[static_cast<std::size_t>(i)] = i * 2.0;
        b[static_cast<std::size_t>(i)] = -i;
    }
    f_header h;
    h.layout = 3;
    InitHead(&h);
    h.elem_type = 4;
    h.count = 5000;
    h.abscissas = xs.data();
    h.values1 = a.data();
    h.values2 = b.data();
    ASSERT_EQ(WritFile(&h, tmp / "big.bin"), 0);
    f_header r;
    ASSERT_EQ(ReadFile(&r, tmp / "big.bin"), 0);
    EXPECT_EQ(r.abscissas[4999], 4999);
    EXPECT_EQ(static_cast<double*>(r.values1)[4321], 8642);
    EXPECT_EQ(static_cast<double*>(r.values2)[1], -1);
    FreeHead(&r);
}

}  // namespace
