// How a firmware update that does not succeed leaves the connection, for every family that
// updates from a file, through the real procedure over the family's simulated device: a file of
// another product, every block refused, a cancel while the blocks go out, and a link that drops
// during the upload followed by a second try with the right file. Whatever the ending, the
// engine keeps nothing of the update's set-up, so the next reconnect sends only what the
// connection itself needs (here nothing), and what the set-up took is given back when the link
// still stands. Under the sanitizer build a set-up left behind that writes into the update's
// context shows as a use after free on that reconnect.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/firmware_test_files.h"
#include "device/base_firmware_manager.h"
#include "procedures/firmware_update_proc.h"
#include "profiles/electrostatic/sc_esl.h"
#include "profiles/firmware_only/fw_only.h"
#include "profiles/speaker_pair/tallow_55k.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/subwoofers/ozb_subs.h"
#include "profiles/wireless/zuv_base.h"
#include "simulator/device_shim_lyd_ia.h"
#include "simulator/device_shim_ozb.h"
#include "simulator/ozb_demo_models.h"
#include "support/devices/electrostatic.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/scripted_connection.h"
#include "support/fakes/shim_answers.h"
#include "support/devices/speaker_pair.h"
#include "support/fakes/test_shim.h"
#include "support/devices/wireless.h"
#include "support/temp_folder.h"
#include "support/tool_test_support.h"

namespace qor {
namespace {

using test::without_terminator;

// The version every simulated device reports once it has taken the update.
constexpr const char* updated_version = "1.2.77";
constexpr std::uint32_t updated_build = 77;

// The firmware keys of a device that takes "PRG" uploads, for devices whose own table lacks them.
nlohmann::json firmware_keys() { return {{"PRGR0", "0"}, {"PRGS0", "0"}, {"PRGB0", ""}, {"PRGF0", ""}}; }

target_profile const* model_named(std::vector<target_profile const*> const& models, std::string_view name) {
    for (auto const* m : models) {
        if (m->name() == name) return m;
    }
    return nullptr;
}

struct family {
    target_profile const* profile;
    std::shared_ptr<device_shim::device_shim> device;
    std::uint32_t product;
    std::uint32_t variant;
    // What the device holds once the update's set-up has been given back.
    std::vector<std::pair<std::string, std::string>> given_back;
};

// The file's product and variant from a manager of the shared builder.
std::pair<std::uint32_t, std::uint32_t> file_identity(target_profile const& p) {
    auto const& m = dynamic_cast<base_firmware_manager const&>(*p.lookup_firmware_manager());
    return {m.product_id, m.variant_id};
}

family speaker_pair(bool paired) {
    family f{tallow_55k::models().at(0),
             test::make_speaker_pair_speaker(paired), tallow_55k::firmware_product,
             base_firmware_manager::multi_part_variant, {}};
    f.given_back = paired ? std::vector<std::pair<std::string, std::string>>{{"lCTRL", "0"}, {"rCTRL", "0"}}
                          : std::vector<std::pair<std::string, std::string>>{{"CTRL", "0"}};
    return f;
}

family stereo_amplifier() {
    auto const* p = model_named(stereo_amp_and_preamp::models(), device_shim::LYD_IA_DEMO_MODEL_CODE);
    auto device = std::make_shared<device_shim::device_shim_lyd_ia>("", std::istringstream(firmware_keys().dump()));
    const auto [product, variant] = file_identity(*p);
    return {p, device, product, variant, {{"CTRL", "0"}}};
}

family subwoofer() {
    const auto kind = device_shim::OZB_HOLMUND;
    auto const* p = model_named(ozb_subs::models(), device_shim::OZB_DEMO_MODEL_CODES[kind]);
    auto device = std::make_shared<device_shim::device_shim_ozb>("", kind, std::istringstream(firmware_keys().dump()));
    const auto [product, variant] = file_identity(*p);
    return {p, device, product, variant, {{"CTRL", "0"}}};
}

family wireless() {
    auto const* p = ZuvBase::models().at(0);
    auto device = test::make_wireless_speaker(std::string(p->name()), firmware_keys());
    const auto [product, variant] = file_identity(*p);
    return {p, device, product, variant, {{"CTRL", "0"}}};
}

family electrostatic_pair() {
    auto const* p = sc_esl::models().at(1);
    return {p,
            test::make_electrostatic_pair(std::string(p->name()), {}, updated_version),
            dynamic_cast<sc_esl const&>(*p).get_product_id(),
            2,
            {{"QORREQ", "0"}, {"F1QORREQ", "0"}}};
}

family firmware_only() {
    auto const* p = fw_only::models().at(1);
    nlohmann::json keys = firmware_keys();
    keys.update({{device_shim::KEY_STYLE, "test"},
                 {device_shim::KEY_FRIENDLY_NAME, "Unit"},
                 {device_shim::KEY_BRAND_NAME, "Selcourt"},
                 {device_shim::KEY_MODEL_NAME, std::string(p->name())},
                 {device_shim::KEY_SERIAL_NUMBER, "FW0001"},
                 {"IDS", "0.0.0"},
                 {"CTRL", "0"}});
    auto device = std::make_shared<device_shim::test::test_shim>("", std::istringstream("{}"), keys,
                                                                 device_shim::test::shim_handlers{});
    const auto [product, variant] = file_identity(*p);
    return {p, device, product, variant, {{"CTRL", "0"}}};
}

using family_maker = family (*)();

enum class ending { wrong_file, refused_blocks, cancel_during_blocks, dropped_link_then_retry };

std::string ending_name(ending e) {
    switch (e) {
        case ending::wrong_file: return "wrong_file";
        case ending::refused_blocks: return "refused_blocks";
        case ending::cancel_during_blocks: return "cancel_during_blocks";
        case ending::dropped_link_then_retry: return "dropped_link_then_retry";
    }
    return "?";
}

struct endings_case {
    const char* family_name;
    family_maker make;
    ending road;
};

class firmware_update_endings : public test::temp_folder_test, public ::testing::WithParamInterface<endings_case> {
protected:
    void SetUp() override {
        test::temp_folder_test::SetUp();
        device_family = GetParam().make();
        ASSERT_NE(device_family.profile, nullptr);
        connection = std::make_shared<test::scripted_connection>(clock);
        connection->on_send = [this](std::string_view text) { return answer(text); };
        holder = test::make_holder(&dispatcher, device_family.profile, connection, clock);
    }
    void TearDown() override {
        holder.reset();
        connection.reset();
    }

    // The device's replies, with the faults of the road at the blocks.
    std::vector<std::string> answer(std::string_view text) {
        const std::string request = without_terminator(text);
        if (request.find("PRGB0") != std::string::npos) {
            const int block = ++blocks;
            if (refuse_blocks) return {"!" + request + ";"};
            if (block == hold_at_block) {
                held = true;
                release.wait();
            }
            if (block == drop_at_block.load()) {
                drop_at_block = 0;
                connection->open = false;
                connection->fail_reconnect = true;
                return {};
            }
        }
        std::string replies = test::shim_answers(*device_family.device, text);
        // The start-up information restarts the device at the file's version.
        if (request.find("PRGF0") != std::string::npos) {
            (void)test::shim_answers(*device_family.device, fmt::format("IDS{};", updated_version));
        }
        return {replies};
    }

    std::string write_update(std::uint32_t product) {
        const auto path = tmp / fmt::format("FW v{}.upd", updated_version);
        std::string bytes;
        if (device_family.variant == base_firmware_manager::multi_part_variant) {
            bytes = test::multi_part_file(updated_build, product,
                                          {test::sub_payload(300, 0xC0DE0001), test::sub_payload(200, 0xC0DE0002)});
        } else {
            bytes = test::firmware_header(device_family.variant, updated_build, product) +
                    test::sub_payload(300, 0x600DF00D);
        }
        test::write_file(path, bytes);
        return path.string();
    }

    std::unique_ptr<firmware_update_proc> build(std::string const& path) {
        firmware_update_timing timing;
        timing.sleep = [](std::chrono::milliseconds) {};
        return firmware_update_proc::build_firmware_update_proc(
            holder, path, [this](firmware_update_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
            [this] { events.add("canceled"); },
            [this](version_t v) { events.add(fmt::format("version {}.{}.{}", v.major, v.minor, v.patch)); },
            [](double) {}, timing);
    }

    // Waits for the error, then cancels as the screen's only button does.
    void cancel_after(firmware_update_proc& p, std::string const& error) {
        ASSERT_TRUE(events.wait_for(error));
        ASSERT_TRUE(p.cancel());
        ASSERT_TRUE(events.wait_for("canceled"));
    }

    // Runs the road's failing update to its end; the procedure is gone afterwards.
    void fail_once() {
        const std::uint32_t right = device_family.product;
        switch (GetParam().road) {
            case ending::wrong_file: {
                auto p = build(write_update(right + 1));
                p->start();
                ASSERT_NO_FATAL_FAILURE(cancel_after(*p, "error 1"));
                break;
            }
            case ending::refused_blocks: {
                refuse_blocks = true;
                auto p = build(write_update(right));
                p->start();
                ASSERT_NO_FATAL_FAILURE(cancel_after(*p, "error 2"));
                break;
            }
            case ending::cancel_during_blocks: {
                hold_at_block = 2;
                auto p = build(write_update(right));
                p->start();
                ASSERT_TRUE(test::eventually([this] { return held.load(); }));
                EXPECT_TRUE(p->cancel());
                release.open();
                ASSERT_TRUE(events.wait_for("canceled"));
                break;
            }
            case ending::dropped_link_then_retry: {
                drop_at_block = 2;
                auto p = build(write_update(right));
                p->start();
                ASSERT_NO_FATAL_FAILURE(cancel_after(*p, "error 2"));
                break;
            }
        }
        dispatcher.drain();
        EXPECT_EQ(events.get().back(), "canceled");
        EXPECT_GE(blocks.load(), GetParam().road == ending::wrong_file ? 0 : 1);
    }

    family device_family;
    std::shared_ptr<test::fake_clock> clock = std::make_shared<test::fake_clock>();
    std::shared_ptr<test::scripted_connection> connection;
    std::shared_ptr<connection_holder> holder;
    test::test_dispatcher dispatcher;
    test::tool_journal events;
    std::atomic<int> blocks{0};
    std::atomic<bool> refuse_blocks{false};
    int hold_at_block = 0;
    std::atomic<int> drop_at_block{0};
    std::atomic<bool> held{false};
    test::gate release;
};

TEST_P(firmware_update_endings, the_next_reconnect_sends_nothing_of_the_update) {
    ASSERT_NO_FATAL_FAILURE(fail_once());
    ASSERT_FALSE(connection->sent.empty());
    const std::string version_query = connection->sent.front();

    if (GetParam().road == ending::dropped_link_then_retry) {
        // The link is back; the user tries again with the right file. Its first version read
        // reconnects, and that reconnect sends nothing before the version query.
        connection->fail_reconnect = false;
        ASSERT_FALSE(connection->is_open());
        const std::size_t before = connection->sent.size();
        const int reconnects = connection->reconnects;
        events.events.clear();
        auto p = build(write_update(device_family.product));
        const std::string updated = fmt::format("version {}", updated_version);
        ASSERT_NO_FATAL_FAILURE(test::run_to_end(std::move(p), events, dispatcher, updated));
        EXPECT_EQ(events.get(), std::vector<std::string>{updated});
        EXPECT_GT(connection->reconnects, reconnects);
        ASSERT_GT(connection->sent.size(), before);
        EXPECT_EQ(connection->sent[before], version_query);
    } else {
        // The link stood: what the set-up took has been given back.
        for (auto const& [key, value] : device_family.given_back) {
            EXPECT_EQ(device_family.device->read_value(key), value) << key;
        }
    }

    holder->engine->disconnect();
    const std::size_t before = connection->sent.size();
    ASSERT_TRUE(holder->engine->reconnect());
    const std::vector<std::string> after(connection->sent.begin() + static_cast<std::ptrdiff_t>(before),
                                         connection->sent.end());
    EXPECT_EQ(after, std::vector<std::string>{});
}

std::vector<endings_case> all_cases() {
    const std::vector<std::pair<const char*, family_maker>> families = {
        {"speaker_pair_single", +[] { return speaker_pair(false); }},
        {"speaker_pair_paired", +[] { return speaker_pair(true); }},
        {"stereo_amplifier", &stereo_amplifier},
        {"subwoofer", &subwoofer},
        {"wireless", &wireless},
        {"electrostatic_pair", &electrostatic_pair},
        {"firmware_only", &firmware_only},
    };
    std::vector<endings_case> out;
    for (auto const& [name, make] : families) {
        for (ending road : {ending::wrong_file, ending::refused_blocks, ending::cancel_during_blocks,
                            ending::dropped_link_then_retry}) {
            out.push_back({name, make, road});
        }
    }
    return out;
}

std::string case_name(::testing::TestParamInfo<endings_case> const& info) {
    return std::string(info.param.family_name) + "_" + ending_name(info.param.road);
}

void PrintTo(endings_case const& c, std::ostream* os) { *os << c.family_name << " " << ending_name(c.road); }

INSTANTIATE_TEST_SUITE_P(families, firmware_update_endings, ::testing::ValuesIn(all_cases()), case_name);

}  // namespace
}  // namespace qor
