/*
 * Feeds raw bytes to the framer in various portions and compares the complete lines that come out.
 * Bytes without a separator wait inside it until a later feed completes them, or until the buffer
 * fills up. Finished lines queue in a ring of limited size, which the last test overruns.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "device/reply_framer.h"
#include "support/log_capture.h"

namespace {
const bool capture = qor::test::install_log_capture();

std::vector<std::string> drain(qor::reply_framer& f) {
    std::vector<std::string> lines;
    // The loop ends on "no line", not on an empty line: an optional holding "" still counts as
    // true.
    while (auto l = f.pop_line()) {
        lines.push_back(*l);
    }
    return lines;
}
}  // namespace

TEST(reply_framer, splits_at_nul_line_feed_and_semicolon) {
    qor::reply_framer f;
    const std::string bytes("A;B\nX", 5);
    f.feed(bytes.data(), bytes.size());
    EXPECT_EQ(drain(f), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(f.bytes_waiting(), 1u);
    // The length is passed explicitly, because strlen would stop before the NUL that acts as the
    // separator here.
    f.feed("Y\0", 2);
    EXPECT_EQ(drain(f), (std::vector<std::string>{"XY"}));
    // Two separators in a row yield an empty line, which is kept.
    f.feed("A;;", 3);
    EXPECT_EQ(drain(f), (std::vector<std::string>{"A", ""}));
}

TEST(reply_framer, a_reply_split_over_reads_forms_one_line) {
    qor::reply_framer f;
    for (const char* part : {"VO", "L-20", ";"}) {
        f.feed(part, std::strlen(part));
    }
    EXPECT_EQ(drain(f), (std::vector<std::string>{"VOL-20"}));
}

TEST(reply_framer, a_full_buffer_without_separator_becomes_one_line) {
    qor::reply_framer f;
    const std::string big(2048, 'x');
    f.feed(big.data(), big.size());
    EXPECT_EQ(drain(f), (std::vector<std::string>{big}));
    EXPECT_EQ(f.bytes_waiting(), 0u);
}

TEST(reply_framer, a_burst_beyond_the_ring_loses_the_oldest_with_a_warning_each) {
    ASSERT_TRUE(capture);
    qor::test::clear_captured_log();
    qor::reply_framer f;
    // Nothing is popped meanwhile, so the ring takes 99 lines and the hundredth pushes out "0".
    for (int i = 0; i < 100; ++i) {
        const std::string line = std::to_string(i) + ";";
        f.feed(line.data(), line.size());
    }
    const auto lines = drain(f);
    ASSERT_EQ(lines.size(), 99u);
    EXPECT_EQ(lines.front(), "1");
    EXPECT_EQ(lines.back(), "99");
    int warnings = 0;
    for (const auto& r : qor::test::captured_log()) {
        // The comparison adds 1 for a matching record and 0 otherwise.
        warnings += r.find("Warning: discarding oldest message in circular buffer") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}
