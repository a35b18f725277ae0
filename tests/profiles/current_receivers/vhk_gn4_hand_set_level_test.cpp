// A level the user raises by hand at the levels step reaches the listener on the processor. The
// same room goes through the wizard twice, once with Front Left raised by 1 dB, and both
// corrections go through the upload procedure to the scripted processor: the speaker's level
// command and its channel records' gain together move by 1 dB at every rate, its sections stay,
// and nothing else sent differs.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "file_management/file.h"
#include "gn4_upload_correction.h"
#include "support/tool_test_support.h"
#include "procedures/upload_proc.h"
#include "profiles/current_receivers/vhk_gn4_tables.h"
#include "support/profiles/hand_set_road.h"
#include "support/program_region_stream.h"

namespace {

using namespace qor;
using qor::gn4_priv::vhk_gn4_measurement_context;
using qor::test::gn4_model;
using t = gn4_model_type;
using texts = std::vector<std::string>;

double db(double linear) { return 20.0 * std::log10(std::fabs(linear)); }

// The scripted processor, which also takes the program region: the finish's query is answered
// as "checked" and a setting's query with the last setter of its code.
struct programmable_processor {
    std::shared_ptr<test::scripted_receiver> device = test::scripted_processor();
    std::mutex m;
    std::map<std::string, std::string, std::less<>> set;

    std::vector<std::string> answer(std::string_view request) {
        if (request == "PRGF0?;") return {"PRGF01;"};
        if (request.size() > 2 && request.substr(request.size() - 2) == "?;") {
            std::lock_guard lock(m);
            const auto code = request.substr(0, request.size() - 2);
            if (auto it = set.find(code); it != set.end()) return {it->second};
        } else if (request.find(';') == request.size() - 1) {
            std::lock_guard lock(m);
            for (std::size_t n = 4; n + 1 < request.size() && n <= 8; ++n) {
                set[std::string(request.substr(0, n))] = std::string(request);
            }
        }
        return device->answer(request);
    }
};

texts upload(target_profile const& model, file& doc) {
    auto clock = std::make_shared<test::fake_clock>();
    auto connection = std::make_shared<test::scripted_connection>(clock);
    programmable_processor processor;
    connection->on_send = [&processor](std::string_view r) { return processor.answer(r); };
    test::test_dispatcher dispatcher;
    auto holder = test::make_holder(&dispatcher, &model, connection, clock);
    test::tool_journal events;
    auto proc = upload_proc::build_upload_proc(
        holder, "Den", doc, [&events](upload_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
        [&events] { events.add("canceled"); }, [&events] { events.add("done"); }, [](std::uint64_t, std::uint64_t) {});
    test::run_to_end(std::move(proc), events, dispatcher, "done");
    EXPECT_EQ(events.get(), std::vector<std::string>{"done"});
    return connection->sent;
}

// The lines sent besides the program region.
texts settings_of(texts const& sent) {
    texts out;
    for (auto const& line : sent) {
        if (line.rfind("PRGB0", 0) != 0 && line.rfind("PRGF0", 0) != 0) out.push_back(line);
    }
    return out;
}

// The value of the last setter of `code`.
double level_sent(texts const& sent, std::string const& code) {
    double value = NAN;
    for (auto const& line : sent) {
        if (line.size() > code.size() && line.rfind(code, 0) == 0 && line.back() == ';' &&
            line.find('?') == std::string::npos) {
            value = std::stod(line.substr(code.size(), line.size() - code.size() - 1));
        }
    }
    return value;
}

TEST(vhk_gn4_hand_set_level, front_left_raised_by_one_db_plays_one_db_louder_and_nothing_else_moves) {
    auto const& model = gn4_model(t::processor);
    const vhk_gn4_measurement_context context(t::processor);
    speaker const* raised = basic_speaker::left();
    auto const* p1 = &basic_speaker_profile::profile1;

    auto [plain, louder] = test::hand_set_roads(model, context, raised, 1.0);
    ASSERT_EQ(plain.profile_progress.at(p1), file_progress::done);
    ASSERT_EQ(louder.profile_progress.at(p1), file_progress::done);
    ASSERT_EQ(louder.levels.at(p1).speaker_level.at(raised).db_offset,
              plain.levels.at(p1).speaker_level.at(raised).db_offset + 1.0);

    const texts before = upload(model, plain);
    const texts after = upload(model, louder);
    const auto region_before = test::decode_program_region(before);
    const auto region_after = test::decode_program_region(after);
    ASSERT_TRUE(region_before.ok()) << region_before.fault;
    ASSERT_TRUE(region_after.ok()) << region_after.fault;
    ASSERT_EQ(region_before.records.size(), 4u);
    ASSERT_EQ(region_after.records.size(), 4u);
    const auto order = context.speaker_upload_order_from_type(p1, false);
    const auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), raised) - order.begin());
    ASSERT_LT(at, order.size());

    // Every profile (the ones the road did not measure repeat the first): the speaker's level
    // command and its gain at every rate together 1 dB up, its sections as they were, every
    // other speaker's records unchanged.
    std::vector<std::string> codes;
    for (std::size_t p = 0; p < 4; ++p) {
        SCOPED_TRACE(p + 1);
        const std::string code =
            fmt::format("LCSP{}{}", p + 1, gn4_priv::speaker_table_lookup(gn4_priv::speaker_code_table(), raised));
        codes.push_back(code);
        const double trim = level_sent(after, code) - level_sent(before, code);
        ASSERT_FALSE(std::isnan(trim)) << code;
        for (std::size_t i = 0; i < region_before.records[p].size(); ++i) {
            const auto& was = region_before.records[p][i];
            const auto& now = region_after.records[p][i];
            if (i % order.size() != at) {
                EXPECT_EQ(now, was) << "record " << i;
                continue;
            }
            EXPECT_NEAR(trim + db(now.at(0)) - db(was.at(0)), 1.0, 0.1) << "the trim moved by " << trim;
            ASSERT_EQ(now.size(), was.size());
            for (std::size_t k = 1; k < was.size(); ++k) EXPECT_NEAR(now[k], was[k], 1e-4) << k;
        }
    }
    // Of the settings only the speaker's level commands differ.
    auto is_level_of_the_speaker = [&codes](std::string const& line) {
        return std::any_of(codes.begin(), codes.end(), [&line](std::string const& c) { return line.rfind(c, 0) == 0; });
    };
    const texts settings_before = settings_of(before);
    const texts settings_after = settings_of(after);
    ASSERT_EQ(settings_before.size(), settings_after.size());
    for (std::size_t i = 0; i < settings_before.size(); ++i) {
        if (is_level_of_the_speaker(settings_before[i])) continue;
        if (settings_before[i].rfind("Z1QORUPL", 0) == 0) continue;  // the upload's time
        EXPECT_EQ(settings_after[i], settings_before[i]);
    }
}

}  // namespace
