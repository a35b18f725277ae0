// The upload procedure with the processor's profile over the real command engine and the
// scripted processor: what went over the wire decodes to the region the document's equalisers
// make, each record the TI encoding of the document's equaliser for that channel and rate, and
// the stored correction is marked valid at the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "file_management/file.h"
#include "support/tool_test_support.h"
#include "procedures/upload_proc.h"
#include "profiles/current_receivers/vhk_gn4_coefficient_image.h"
#include "gn4_upload_correction.h"
#include "support/program_region_stream.h"

namespace {

using namespace qor;
using qor::gn4_priv::vhk_gn4_measurement_context;
using qor::test::gn4_model;
using t = gn4_model_type;

// The scripted processor, which also takes the program region: a block's query is answered with
// the block (unless `answers_block_queries` is false: then it meets the scripted refusal), the
// finish's query with the receiver's "checked" answer, and a setting's query with the last
// setter of its code.
struct programmable_processor {
    std::shared_ptr<test::scripted_receiver> device = test::scripted_processor();
    bool answers_block_queries = true;
    std::mutex m;
    std::map<std::string, std::string, std::less<>> set;

    std::vector<std::string> answer(std::string_view request) {
        if (answers_block_queries && request.rfind("PRGB0", 0) == 0 && request.size() > 2 &&
            request.substr(request.size() - 2) == "?;") {
            return {std::string(request.substr(0, request.size() - 2)) + ";"};
        }
        if (request == "PRGF0?;") return {"PRGF01;"};
        if (request.size() > 2 && request.substr(request.size() - 2) == "?;") {
            std::lock_guard lock(m);
            const auto code = request.substr(0, request.size() - 2);
            if (auto it = set.find(code); it != set.end()) return {it->second};
        } else if (request.find(';') == request.size() - 1) {
            std::lock_guard lock(m);
            // Remember the setter under each of its leading codes that a query may ask for.
            for (std::size_t n = 4; n + 1 < request.size() && n <= 8; ++n) set[std::string(request.substr(0, n))] = std::string(request);
        }
        return device->answer(request);
    }
};

// The fixed correction of the processor uploaded through the real procedure to `processor`.
struct vhk_gn4_upload_procedure : ::testing::Test {
    vhk_gn4_base const& model = gn4_model(t::processor);
    target_capabilities const& caps = model.capabilities();
    std::unique_ptr<vhk_gn4_measurement_context> context = std::make_unique<vhk_gn4_measurement_context>(t::processor);
    upload_arguments correction = test::fixed_correction(model, *context);
    file doc;
    std::shared_ptr<test::scripted_connection> connection;

    void upload(programmable_processor& processor) {
        doc.capabilities = &caps;
        doc.measurement_metadata = audio_measurements_metadata(model.name(), context->clone());
        for (auto const* p : caps.profiles) {
            doc.speaker_mapping.profile_enables.insert_or_assign(p, correction.profile_enables.at(p));
            doc.speaker_mapping.profile_names.insert_or_assign(p, correction.profile_names.at(p));
            doc.profile_progress.insert_or_assign(p, file_progress::done);
        }
        doc.levels = correction.levels;
        doc.target_customizations_map = correction.customizations;
        doc.channel_equalizations = correction.equalizations;

        auto clock = std::make_shared<test::fake_clock>();
        connection = std::make_shared<test::scripted_connection>(clock);
        connection->on_send = [&processor](std::string_view r) { return processor.answer(r); };
        test::test_dispatcher dispatcher;
        auto holder = test::make_holder(&dispatcher, &model, connection, clock);
        test::tool_journal events;
        auto proc = upload_proc::build_upload_proc(
            holder, "Den", doc, [&events](upload_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
            [&events] { events.add("canceled"); }, [&events] { events.add("done"); },
            [](std::uint64_t, std::uint64_t) {});
        ASSERT_NO_FATAL_FAILURE(test::run_to_end(std::move(proc), events, dispatcher, "done"));
        EXPECT_EQ(events.get(), std::vector<std::string>{"done"});
    }
};

TEST_F(vhk_gn4_upload_procedure, the_document_reaches_the_processor_as_the_region_of_its_equalisers) {
    programmable_processor processor;
    ASSERT_NO_FATAL_FAILURE(upload(processor));

    const auto stream = test::decode_program_region(connection->sent);
    ASSERT_TRUE(stream.ok()) << stream.fault;
    EXPECT_EQ(stream.buffer, gn4_priv::coefficient_image(t::processor, caps, *context, correction));
    // Each record against the chip encoding of the document's own equaliser.
    const auto order = context->speaker_upload_order_from_type(&basic_speaker_profile::profile1, false);
    ASSERT_EQ(stream.records.size(), 4u);
    for (std::size_t p = 0; p < 4; ++p) {
        auto const* profile = caps.profiles.at(p);
        for (std::size_t r = 0; r < 7; ++r) {
            auto const* rate = gn4_priv::program_region_rates()[r];
            for (std::size_t i = 0; i < order.size(); ++i) {
                auto const& by_speaker = doc.channel_equalizations.at(profile);
                if (!by_speaker.contains(order[i])) continue;
                EXPECT_EQ(stream.records[p].at(r * 19 + i), test::ti_record(by_speaker.at(order[i]).at(rate)))
                    << "profile " << p + 1 << " rate " << r << " channel " << i;
            }
        }
    }
    EXPECT_EQ(processor.device->value("Z1QORVAL"), "1");
    EXPECT_EQ(processor.device->value("Z1QORNAM"), "Den");
    const auto heard = processor.device->heard();
    ASSERT_FALSE(heard.empty());
}

// A processor that would refuse a block's own query. The blocks go out without a query of
// their own; the status query after every twentieth block paces them, and the upload completes.
TEST_F(vhk_gn4_upload_procedure, blocks_go_without_a_query_of_their_own_and_a_status_query_after_every_twentieth) {
    programmable_processor processor;
    processor.answers_block_queries = false;
    ASSERT_NO_FATAL_FAILURE(upload(processor));
    auto const& device = processor.device;

    // Between the erase and the finish: 513 blocks, each a setter alone, and "IDS?;" after
    // blocks 1, 21, ..., 501.
    const auto heard = device->heard();
    const auto erase = std::find(heard.begin(), heard.end(), "PRGS01;");
    ASSERT_NE(erase, heard.end());
    std::size_t blocks = 0;
    std::size_t status = 0;
    std::vector<std::size_t> status_after;
    for (auto it = erase + 1; it != heard.end() && it->rfind("PRGF0", 0) != 0; ++it) {
        if (it->rfind("PRGB0", 0) == 0) {
            EXPECT_NE(it->substr(it->size() - 2), "?;") << "block " << blocks + 1 << " was queried";
            if (it->substr(it->size() - 2) != "?;") ++blocks;
        } else if (*it == "IDS?;") {
            ++status;
            status_after.push_back(blocks);
        } else {
            ADD_FAILURE() << "unexpected request between the blocks: " << it->substr(0, 40);
        }
    }
    EXPECT_EQ(blocks, 513u);
    EXPECT_EQ(status, 26u);
    for (std::size_t k = 0; k < status_after.size(); ++k) EXPECT_EQ(status_after[k], 20 * k + 1) << k;
    const auto stream = test::decode_program_region(connection->sent);
    ASSERT_TRUE(stream.ok()) << stream.fault;
    EXPECT_EQ(stream.buffer, gn4_priv::coefficient_image(t::processor, caps, *context, correction));
    EXPECT_EQ(device->value("Z1QORVAL"), "1");
}

}  // namespace
