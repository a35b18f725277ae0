#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/calibration/calibration_cipher.h"
#include "dsp/calibration/builtin_response_tables.h"
#include "dsp/calibration/calibration_file_name.h"
#include "dsp/calibration/curve_correction_manager.h"
#include "dsp/dsp_constants.h"
#include "support/log_capture.h"
#include "support/rooms/calibration_file_writer.h"
#include "support/temp_folder.h"
#include "table_level.h"

namespace {

const bool capture = qor::test::install_log_capture();

using qor::ICurveCorrectionManager;
using qor::test::calibration_file_content;
using qor::test::encode_calibration_file;

struct name_case {
    std::string name;
    bool ok;
    unsigned first;
    unsigned second;
};

TEST(calibration_file_name_test, numbers_from_the_name) {
    const name_case cases[] = {
        {"12345678.cal", true, 0, 12345678},
        {"1234_5678.cal", true, 1234, 5678},
        {"1234_5678", true, 1234, 5678},
        {"abc", false, 0, 0},
        {"", false, 0, 0},
        {"7001234Holmund.cal", true, 0, 7001234},
        {"42Selcourt", true, 0, 42},
        {"55Verrin_12.cal", true, 0, 55},
        {"x_5678.cal", true, 0, 5678},
        {"abc.cal", true, 0, 0},
    };
    for (const auto& c : cases) {
        unsigned first = 99;
        unsigned second = 99;
        EXPECT_EQ(qor::ParseFileName(c.name, first, second), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(first, c.first) << c.name;
            EXPECT_EQ(second, c.second) << c.name;
        }
    }
}

// The key word of a piece, computed bit by bit: its low byte on top of the register, eight
// shifts with the polynomial fed back.
uint32_t key_word(uint16_t piece) {
    uint32_t reg = static_cast<uint32_t>(piece & 0xFFu) << 24;
    for (int i = 0; i < 8; ++i) reg = (reg & 0x80000000u) ? (reg << 1) ^ 0x04C11DB7u : reg << 1;
    return reg;
}

TEST(calibration_cipher_test, key_words_come_from_distinct_pieces) {
    const auto key = qor::calibration_key(0x00020001u, 0x00040003u);
    EXPECT_EQ(key, (std::array<uint32_t, 4>{key_word(1), key_word(2), key_word(3), key_word(4)}));
    // Equal pieces move on until they differ from every earlier one: (5, 5, 5, 6) -> (5, 6, 7, 8).
    const auto clashing = qor::calibration_key(0x00050005u, 0x00060005u);
    EXPECT_EQ(clashing, (std::array<uint32_t, 4>{key_word(5), key_word(6), key_word(7), key_word(8)}));
}

TEST(calibration_cipher_test, deciphers_what_was_enciphered_block_by_block) {
    std::string data = "sixteen bytes!!!and eight";
    data.resize(24);
    const std::string clear = data;
    auto* p = reinterpret_cast<unsigned char*>(data.data());
    qor::test::encrypt_calibration_body(p, data.size(), 1234, 5678);
    EXPECT_NE(data, clear);
    // Blocks are independent: the second block deciphers on its own.
    std::string second_block = data.substr(8, 8);
    qor::decrypt(reinterpret_cast<unsigned char*>(second_block.data()), 8, 1234, 5678);
    EXPECT_EQ(second_block, clear.substr(8, 8));
    qor::decrypt(p, data.size(), 1234, 5678);
    EXPECT_EQ(data, clear);
}

// Known answers worked out by hand from the file format, independent of our own encoder: the
// names 12345678.cal and 1234_5678.cal give the numbers (0, 12345678) and (1234, 5678), their
// 16-bit pieces (0, 0 -> 1, 0x614E, 0x00BC) and (0x04D2, 0, 0x162E, 0 -> 1), and the key words
// are the CRC-32/MPEG-2 table entries of the pieces' low bytes. The blocks were enciphered with
// the published XTEA routine (which gives 497DF3D0 72612CB5 for 41424344 45464748 under the key
// 00010203 04050607 08090A0B 0C0D0E0F).
TEST(calibration_cipher_test, deciphers_known_answers_for_the_keys_of_two_file_names) {
    struct known_answer {
        const char* name;
        std::array<uint32_t, 4> key;
        std::array<unsigned char, 8> enciphered;
    };
    const known_answer cases[] = {
        {"12345678.cal",
         {0x00000000u, 0x04C11DB7u, 0x0808D07Du, 0x8832161Au},
         {0xf8, 0xd0, 0x09, 0xe3, 0x10, 0xed, 0xd9, 0x0d}},
        {"1234_5678.cal",
         {0x18197087u, 0x00000000u, 0xA4AD16EAu, 0x04C11DB7u},
         {0xf3, 0x6a, 0x9c, 0xf4, 0xc0, 0x80, 0x31, 0xdc}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned first = 0;
        unsigned second = 0;
        ASSERT_TRUE(qor::ParseFileName(c.name, first, second));
        EXPECT_EQ(qor::calibration_key(first, second), c.key);
        // Two copies: the blocks are deciphered independently, with no chaining.
        std::array<unsigned char, 16> block{};
        std::copy(c.enciphered.begin(), c.enciphered.end(), block.begin());
        std::copy(c.enciphered.begin(), c.enciphered.end(), block.begin() + 8);
        qor::decrypt(block.data(), block.size(), first, second);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data()), block.size()), "measuredmeasured");
    }
}

class calibration_file_test : public qor::test::temp_folder_test {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        const auto path = tmp / name;
        qor::test::write_file(path, bytes);
        return path.string();
    }

    static calibration_file_content content(size_t points) {
        calibration_file_content c;
        c.first = 1234;
        c.second = 5678;
        for (size_t i = 0; i < points; ++i) {
            c.frequencies.push_back(10.0 * std::exp2(static_cast<double>(i) / 3.0));
            c.re.push_back(2.0);
            c.im.push_back(0.0);
        }
        return c;
    }

    void expect_refused(const std::string& name, const std::string& path, const std::string& message) {
        try {
            ICurveCorrectionManager::Create(name, path);
            ADD_FAILURE() << name << ": accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), message) << name;
        }
    }
};

double db(double mag) { return 20.0 * std::log10(mag); }

TEST_F(calibration_file_test, round_trip_reads_back_and_applies_the_correction) {
    for (size_t points : {size_t{1}, size_t{40}}) {
        auto c = content(points);
        const std::string bytes = encode_calibration_file(c);
        EXPECT_EQ(bytes.size(), 24 * points + 28);
        const auto path = write("1234_5678.cal", bytes);
        const auto manager = ICurveCorrectionManager::Create("1234_5678.cal", path);

        const qor::CCurve& raw = manager->GetRawCurve();
        ASSERT_EQ(raw.size(), points);
        EXPECT_EQ(raw.x(), c.frequencies);
        EXPECT_EQ(raw.a(), c.re);
        EXPECT_EQ(raw.b(), c.im);
        EXPECT_EQ(manager->GetCode(), 4915);
        EXPECT_EQ(manager->GetExtra(), 0.0);
        EXPECT_EQ(manager->GetEqLow(), 15.0);
        EXPECT_EQ(manager->GetEqHigh(), 20000.0);

        // A version-3 file: the correction is the file's response (magnitude 2) less 25.3 dB.
        std::vector<double> x{100, 1000, 5000}, a(3, 0.0), b(3, 0.0);
        qor::CCurve measured(3, qor::CINDX_FREQUENCY, qor::CVECT_DB_POLAR, a.data(), b.data(), x.data());
        manager->Apply(measured);
        EXPECT_EQ(measured.format(), qor::CVECT_POLAR);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(db(measured.a()[i]), -(db(2.0) - 25.3), 1e-6) << points << " points, " << x[i];
        }
        // The correction is not changed by applying it.
        qor::CCurve again(3, qor::CINDX_FREQUENCY, qor::CVECT_DB_POLAR, a.data(), b.data(), x.data());
        manager->Apply(again);
        EXPECT_EQ(again.a(), measured.a());
    }
}

TEST_F(calibration_file_test, older_versions_are_relative_to_their_reference_response) {
    struct version_case {
        uint32_t version;
        double gain_db;
    };
    for (const auto& v : {version_case{2, 26.13}, version_case{1, -10.52}}) {
        auto c = content(40);
        c.version = v.version;
        const auto path = write("1234_5678.cal", encode_calibration_file(c));
        const auto manager = ICurveCorrectionManager::Create("1234_5678.cal", path);
        std::vector<double> x{200, 2000}, a(2, 0.0), b(2, 0.0);
        qor::CCurve measured(2, qor::CINDX_FREQUENCY, qor::CVECT_DB_POLAR, a.data(), b.data(), x.data());
        manager->Apply(measured);
        const auto& reference = qor::file_version_table_rows(v.version);
        for (size_t i = 0; i < 2; ++i) {
            // Smoothed over a third of an octave, where the reference is smooth.
            EXPECT_NEAR(db(measured.a()[i]), -(db(2.0) + v.gain_db + qor::test::table_level(reference, x[i])), 0.02)
                << v.version << " at " << x[i] << " Hz";
        }
    }
}

// Files that pass every check of the reader but whose values overflow on the way to the
// correction: building it once took a phase-unwrapping step per turn of an infinite phase and
// never ended. Now it ends: the file is refused, or the correction it gives leaves a measured
// curve finite (one that is not would be refused).
TEST_F(calibration_file_test, values_that_overflow_are_refused_instead_of_hanging_the_measurement) {
    calibration_file_content tiny_frequencies;
    tiny_frequencies.version = 1;
    tiny_frequencies.first = 1234;
    tiny_frequencies.second = 5678;
    tiny_frequencies.frequencies = {1.8e-312, 2.8e-173};
    tiny_frequencies.re = {-6.7e153, -6.6e153};
    tiny_frequencies.im = {-6.7e153, -6.8e153};
    const std::string tiny_bytes = encode_calibration_file(tiny_frequencies);
    EXPECT_EQ(tiny_bytes.size(), 76u);

    calibration_file_content huge_parts;
    huge_parts.first = 1234;
    huge_parts.second = 5678;
    for (int i = 0; i < 60; ++i) {
        huge_parts.frequencies.push_back(20.0 * std::exp2(i / 6.0));
        huge_parts.re.push_back(-2e154);
        huge_parts.im.push_back(0.0);
    }
    for (const std::string& bytes : {tiny_bytes, encode_calibration_file(huge_parts)}) {
        const std::string path = write("1234_5678.cal", bytes);
        std::unique_ptr<ICurveCorrectionManager> manager;
        try {
            manager = ICurveCorrectionManager::Create("1234_5678.cal", path);
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Invalid calibration file");
            continue;
        }
        std::vector<double> x{100, 1000, 5000}, a(3, 0.0), b(3, 0.0);
        qor::CCurve measured(3, qor::CINDX_FREQUENCY, qor::CVECT_DB_POLAR, a.data(), b.data(), x.data());
        manager->Apply(measured);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(std::isfinite(measured.a()[i]) && std::isfinite(measured.b()[i])) << x[i];
        }
    }
}

TEST_F(calibration_file_test, a_file_name_cannot_forge_a_log_record) {
    // The name is the user's (a chosen file) or a server's: a line break in it stays inside the
    // one record, written as an escape, whether the file is taken or refused.
    const std::string bytes = encode_calibration_file(content(4));
    for (const std::string name : {"1234_5678.cal\n[CAL] forged", "1234_5679.cal\r\n[CAL] forged"}) {
        qor::test::clear_captured_log();
        try {
            ICurveCorrectionManager::Create(name, write("named.cal", bytes));
        } catch (const std::runtime_error&) {
        }
        const auto log = qor::test::captured_log();
        ASSERT_FALSE(log.empty()) << name;
        for (const auto& record : log) {
            EXPECT_EQ(record.find_first_of("\r\n"), std::string::npos) << record;
        }
        EXPECT_TRUE(qor::test::log_contains("\\n[CAL] forged")) << name;
    }
}

TEST_F(calibration_file_test, damaged_or_foreign_files_are_refused_with_the_users_message) {
    const std::string invalid = "Invalid calibration file";
    const auto good = content(4);

    // Saved under another serial number: the key and the embedded numbers no longer match.
    expect_refused("1234_5679.cal", write("1234_5679.cal", encode_calibration_file(good)), invalid);

    auto v4 = good;
    v4.version = 4;
    std::string v4_bytes = encode_calibration_file(v4);
    v4_bytes.back() ^= 0x01;  // refused for its version before the check value is looked at
    expect_refused("1234_5678.cal", write("v4", v4_bytes),
                   "Calibration file version is newer than this program. Check for updates.");

    auto wrong_size = good;
    wrong_size.size_field = 24 * 4 + 36;
    expect_refused("1234_5678.cal", write("size", encode_calibration_file(wrong_size)), invalid);

    std::string truncated = encode_calibration_file(good);
    truncated.resize(truncated.size() - 8);
    expect_refused("1234_5678.cal", write("short", truncated), invalid);

    for (size_t at : {size_t{5}, size_t{9}, size_t{60}, size_t{24 * 4 + 27}}) {
        std::string flipped = encode_calibration_file(good);
        flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
        expect_refused("1234_5678.cal", write("flipped", flipped), invalid);
    }

    auto count_mismatch = good;
    count_mismatch.count_field = 5;
    expect_refused("1234_5678.cal", write("count", encode_calibration_file(count_mismatch)), invalid);

    // A count whose size would wrap in 32 bits: 24 * k + 28 == 2^32 + 52 for k = 178956971.
    auto wrapping = content(1);
    wrapping.count_field = 178956971u;
    expect_refused("1234_5678.cal", write("wrap", encode_calibration_file(wrapping)), invalid);

    auto empty = content(0);
    expect_refused("1234_5678.cal", write("zero", encode_calibration_file(empty)), invalid);

    auto v0 = good;
    v0.version = 0;
    expect_refused("1234_5678.cal", write("v0", encode_calibration_file(v0)), invalid);

    expect_refused("1234_5678.cal", write("tiny", std::string("\x03\0\0\0", 4)), invalid);
    expect_refused("abc", write("abc", encode_calibration_file(good)), invalid);
    expect_refused("1234_5678.cal", (tmp / "missing.cal").string(),
                   "Could not open/read microphone calibration file");
}

}  // namespace
