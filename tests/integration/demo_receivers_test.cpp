// The whole correction on each simulated receiver of demo mode, through the core library's own
// procedures: discovery, connection, the measurement context the device reports, the full
// measurement with the demonstration microphone, the calculation, the upload over the recorded
// connection (decoded and checked against the document's equalisers and the device's state),
// save, reopen and validate, and the erase. The families' pauses pass on the engines' skipping
// clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/name_filters.h"
#include "integration/road_steps.h"
#include "procedures/lifetime_impl.h"
#include "profiles/current_receivers/vhk_gn4_coefficient_image.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "profiles/current_receivers/vhk_gn4_tables.h"
#include "profiles/earlier_receivers/vhk_gn2_contexts.h"
#include "simulator/demo_devices.h"
#include "simulator/device_shim_vhk.h"
#include "support/block_word_stream.h"
#include "support/earlier_receiver_words.h"
#include "support/profiles/calculated_document.h"
#include "support/program_region_records.h"
#include "support/program_region_stream.h"
#include "support/profiles/user_context_kept.h"

namespace qor::test::road {
namespace {

using s = basic_speaker;
using texts = std::vector<std::string>;

// One row of the test table. SetUp writes the state to the state file, shim() and the connection
// step find the device by its name, and an empty planned set turns the plan comparison off.
struct receiver {
    const char* name;
    const char* state_file;
    // What the device reports besides its defaults.
    nlohmann::json state;
    // Chooses which upload layout is checked, how many height sections are expected and which
    // validity key is read after the erase.
    bool current_family;
    // The speakers the reported layout plans for the first profile.
    std::set<speaker const*> planned;
};

// GoogleTest finds this through the type's namespace and prints the row's name when a parameter
// appears in a message, instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const receiver& r) { return os << r.name; }

const std::vector<receiver>& receivers() {
    // Built on the first call and shared afterwards. Each state is a braced list of string pairs,
    // which nlohmann::json turns into an object, so {{"Z1POW", "1"}} becomes {"Z1POW":"1"}. Every
    // value stays a string, numbers included.
    static const std::vector<receiver> table{
        {"Demo_Processor",
         device_shim::CURRENT_PROCESSOR_STATE_FILE,
         {{"Z1POW", "1"},
          {"SSSP17", "1"},
          {"SSSP18", "1"},
          {"SSSP11", "2"},
          {"SSSP1A", "1"},
          {"SSSP1B", "1"},
          {"SS3DH1", "1"},
          {"LPSP15", "69"}},
         true,
         {s::left(), s::center(), s::right(), s::subwoofer1(), s::subwoofer2(), s::surround_left(), s::surround_right(),
          s::height_1_left(), s::height_1_right(), s::height_2_left(), s::height_2_right()}},
        {"Demo_Compact",
         device_shim::COMPACT_RECEIVER_STATE_FILE,
         {{"Z1POW", "1"}, {"SSSP17", "1"}, {"SSSP18", "1"}, {"SSSP11", "1"}},
         true,
         {s::left(), s::center(), s::right(), s::subwoofer1(), s::surround_left(), s::surround_right()}},
        {"Demo_Receiver", device_shim::EARLIER_RECEIVER_STATE_FILE, {{"Z1POW", "1"}, {"QORH1S", "1"}}, false, {}},
    };
    return table;
}

// With start position 0, rfind can match only at index 0, so this is a prefix test that does not
// scan the rest of the text.
bool starts(std::string const& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// The last setter sent whose code is `code`, without its terminator.
std::string last_setter(texts const& sent, std::string const& code) {
    // Stays empty when no setter matches, which callers must tell apart from a real one.
    std::string found;
    for (auto const& t : sent) {
        // The size test comes before the index, so a text equal to the bare code is skipped. For
        // the code LCSP1G, "LCSP1G?;" is a query and is passed over, while "LCSP1G05;" gives
        // "LCSP1G05". Later matches overwrite earlier ones, which makes the result the last one
        // sent.
        if (starts(t, code) && t.size() > code.size() && t[code.size()] != '?') found = t.substr(0, t.size() - 1);
    }
    return found;
}

// The steps share the members below and depend on their order: the connection fills holder,
// connection and context, measure() fills profiles, curves and delays, calculate() makes doc from
// them, and the upload checks compare doc with what the connection recorded. The recording is
// cleared before the measurement and again before the upload, so each check sees only its own
// traffic.
class demo_receivers : public ::testing::TestWithParam<receiver> {
protected:
    // The documents it reads leave their profile current: put back as found when the test ends.
    qor::test::user_context_kept user_context;
    void SetUp() override {
        const receiver& r = GetParam();
        std::filesystem::remove(log_dir / r.state_file);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the library is created on the next line.
        std::ofstream(log_dir / r.state_file) << r.state.dump();
        demo = std::make_unique<demo_library>(log_dir);
    }
    void TearDown() override {
        // The connection holder is let go before the library that made it.
        holder.reset();
        demo.reset();
    }

    // Gives the simulator's own object, not a copy, so values read through it are the device's
    // present state. The friendly name picks the device, and devices of another simulator type
    // drop out at the dynamic_cast.
    device_shim::device_shim_vhk& shim() {
        for (auto const& d : static_cast<qor_lib_impl*>(demo->lib.get())->demo_devices()) {
            auto* vhk = dynamic_cast<device_shim::device_shim_vhk*>(d.get());
            if (vhk && vhk->read_value(device_shim::KEY_FRIENDLY_NAME) == GetParam().name) return *vhk;
        }
        // Thrown rather than returned as null, so callers can use the reference without a check.
        throw std::logic_error("no simulated receiver of that name");
    }

    void connect_and_read_context() {
        const auto devices = demo->discover(6);
        demo->stop_discovery();
        // Stays null when no discovered device carries the row's name, and the assertion after the
        // loop then ends the step.
        std::shared_ptr<dev_info_t> device;
        for (auto const& d : devices) {
            if (d && d->friendly_name() == GetParam().name) device = d;
        }
        ASSERT_NE(device, nullptr);
        holder = demo->connect(*device, {}, log);
        ASSERT_NE(holder, nullptr) << ::testing::PrintToString(log.events());
        // No passcode is supplied and the library is built without a firmware folder, so neither
        // prompt may show up among the events.
        for (const auto& e : log.events()) {
            EXPECT_FALSE(starts(e, "firmware prompt")) << e;
            EXPECT_NE(e, "passcode prompt");
        }
        connection = demo->last_connection();
        ASSERT_NE(connection, nullptr);
        context = read_context(holder, model, log);
        ASSERT_NE(context, nullptr) << ::testing::PrintToString(log.events());
        EXPECT_EQ(model, holder->profile->name());
        // Rows that name no speakers skip this comparison; their plan is still used by the
        // measurement.
        if (!GetParam().planned.empty()) {
            std::set<speaker const*> planned;
            for (auto const& step : context->get_measurement_plan()) {
                // A set keeps a speaker once, however many positions the plan measures it at, so
                // this compares which speakers are planned and not how often.
                if (step.profile == &basic_speaker_profile::profile1) planned.insert(step.speaker);
            }
            EXPECT_EQ(planned, GetParam().planned);
        }
    }

    void measure() {
        connection->clear();
        // The metadata gets a clone because the fixture's context is needed again in calculate().
        audio_measurements_metadata metadata(model, context->clone());
        profiles = metadata.get_measured_profiles();
        ASSERT_FALSE(profiles.empty());
        const bool delays = holder->profile->capabilities().measure_delays;
        for (auto const* p : profiles) {
            auto measured = measure_profile(holder, demonstration_microphone(), metadata, p);
            EXPECT_TRUE(measured.complete) << ::testing::PrintToString(measured.errors);
            EXPECT_TRUE(measured.errors.empty()) << ::testing::PrintToString(measured.errors);
            if (delays) {
                // This size check has to come before the curves are moved out further down.
                EXPECT_EQ(measured.delays.size(), measured.curves.size());
                for (auto const& [x, ms] : measured.delays) EXPECT_EQ(ms, 0.0) << x->name();
                // The local flag hides the member of the same name, so this-> is needed to reach
                // the table.
                this->delays[p] = measured.delays;
            }
            curves[p] = std::move(measured.curves);
        }
        // The sweeps' and the control's pauses passed on the engine's clock, not in real time.
        EXPECT_GT(demo->command_clock->skipped(), std::chrono::seconds(1));
        // Only the current family is expected to send this command, and one occurrence during the
        // measurement is enough.
        if (GetParam().current_family) {
            const auto sent = connection->sent();
            EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](auto const& t) { return starts(t, "Z1QORCLO-"); }));
        }
    }

    void calculate() {
        // For a device that does not measure delays, the delays table is still empty here.
        doc = calculated_document(pool, calc_logger, *holder->profile, context->clone(), curves, delays);
        for (auto const* p : profiles) ASSERT_EQ(doc.profile_progress.at(p), file_progress::done);
    }

    // The number of sections of the first height-1 speaker's own equaliser at every rate.
    std::set<std::size_t> height_1_sections() const {
        // Collecting the counts in a set makes one comparison cover every rate: {13} means that
        // each rate has 13 sections, and one differing rate would add a second element. Only the
        // first measured profile is looked at, and at() throws if it has no first left height
        // speaker.
        std::set<std::size_t> out;
        for (auto const& [rate, eq] : doc.channel_equalizations.at(profiles.front()).at(s::height_1_left())) {
            out.insert(eq.biquads.size());
        }
        return out;
    }

    void upload() {
        // The stream decoders read everything recorded, so the measurement's commands must be gone
        // before the upload begins.
        connection->clear();
        ASSERT_TRUE(upload_document(*demo, holder, "Receiver Room", doc, log)) << ::testing::PrintToString(log.events());
        EXPECT_NE(log_file_text().find("Upload completed"), std::string::npos);
    }

    // Rebuilds each expected record from the document's equalisers and compares it with the record
    // decoded from the wire, then checks what the simulated device kept.
    void expect_program_region() {
        const auto sent = connection->sent();
        const auto stream = decode_program_region(sent);
        ASSERT_TRUE(stream.ok()) << stream.fault;
        ASSERT_EQ(stream.records.size(), 4u);
        // A cast to a reference throws std::bad_cast when the context is of another type, so ctx
        // needs no null check.
        auto const& ctx = dynamic_cast<gn4_priv::vhk_gn4_measurement_context const&>(
            *doc.measurement_metadata.get_measurement_context());
        EXPECT_EQ(stream.ti, gn4_priv::uses_ti_format(ctx.type));
        auto const& caps = *doc.capabilities;
        std::size_t compared = 0;
        for (auto const& [profile, number] : gn4_priv::profile_index_table()) {
            const auto on = doc.speaker_mapping.profile_enables.find(profile);
            // A profile that is absent or switched off takes the first profile as its source, so
            // its image must repeat the first one's equalisers.
            auto const* source = on != doc.speaker_mapping.profile_enables.end() && on->second ? profile : caps.profiles[0];
            const auto eqs = doc.channel_equalizations.find(source);
            const bool has = eqs != doc.channel_equalizations.end();
            // The order depends on whether the source has a left surround equaliser. The test of
            // has comes first because eqs must not be dereferenced when nothing was found.
            const auto order = ctx.speaker_upload_order_from_type(source, has && eqs->second.contains(s::surround_left()));
            for (std::size_t r = 0; r < 7; ++r) {
                auto const* rate = gn4_priv::program_region_rates()[r];
                for (std::size_t i = 0; i < order.size(); ++i) {
                    // A channel without an equaliser at this rate must still hold a record, the
                    // flat one, so it is compared as well and not skipped.
                    std::vector<float> expected = flat_record(stream.ti);
                    if (has && eqs->second.contains(order[i]) && eqs->second.at(order[i]).contains(rate)) {
                        std::vector<biquad> shelf;
                        // The shelf sections depend on the rate and on the speaker's kind. They
                        // are not part of the document's equaliser and go to the record builder
                        // separately.
                        for (auto const& b : gn4_priv::height_shelf_biquads(rate, ctx.is_atmos_speaker(source, order[i]))) {
                            shelf.push_back({b[0], b[1], b[2], b[3], b[4]});
                        }
                        auto const& eq = eqs->second.at(order[i]).at(rate);
                        expected = stream.ti ? ti_record(eq, shelf) : nxp_record(eq, shelf);
                        ++compared;
                    }
                    // Image numbers start at 1 and the list at 0. Within an image the records run
                    // by rate, then by channel: with 11 channels, rate index 2 and channel 3 are
                    // record 2 * 11 + 3 = 25.
                    ASSERT_EQ(stream.records[number - 1].at(r * order.size() + i), expected)
                        << "image " << number << " rate " << rate->hz() << " channel " << i;
                }
            }
        }
        // Without this the loop could pass on flat records alone, with no equaliser ever compared.
        EXPECT_GT(compared, 0u);
        auto& device = shim();
        EXPECT_EQ(device.read_value("PRGF0"), "1");
        EXPECT_EQ(device.read_value("Z1QORVAL"), "1");
        // The device returns the value without its command code, while the decoded block still
        // carries it, so the code is put back in front.
        EXPECT_EQ("PRGB0" + device.read_value("PRGB0"), stream.blocks.back());
        const std::string name = doc.speaker_mapping.profile_names.at(&basic_speaker_profile::profile1);
        // The name filter and its length limit depend on the model: 32 for the compact receiver, 8
        // for the others.
        const std::string filtered = ctx.type == gn4_model_type::receiver_compact ? filter_string_name_v3(name, 32)
                                                                                  : filter_string_name_v2(name, 8);
        EXPECT_EQ(device.read_value("SSSP10"), filtered);
        if (ctx.type == gn4_model_type::processor) {
            for (const std::string code : {"LCSP1G", "LCSP1H"}) {
                // The device must hold the value of the last setter sent, because a later one
                // replaces an earlier one.
                const std::string setter = last_setter(sent, code);
                ASSERT_FALSE(setter.empty()) << code;
                EXPECT_EQ(code + device.read_value(code), setter);
            }
        }
    }

    // Checks the same words twice, once as decoded from the wire and once as read back from the
    // device's pages, each against words computed from the document.
    void expect_blocks_in_pages() {
        const auto sent = connection->sent();
        auto const& caps = *doc.capabilities;
        auto& device = shim();
        const auto wire = decode_block_word_stream(sent);
        ASSERT_TRUE(wire.ok()) << wire.fault;
        // Queries begin with the same six characters as writes, so the character at index 6 tells
        // them apart.
        const auto written = static_cast<std::size_t>(
            std::count_if(sent.begin(), sent.end(), [](auto const& t) { return starts(t, "QORBWR") && t[6] != '?'; }));
        EXPECT_EQ(written, 20u);
        // Each block was checked by the device before it was written, and all of them at the end.
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](auto const& t) { return starts(t, "QORFCK"); }), 20);
        std::vector<std::uint32_t> held;
        // The pages are joined in ascending order, because the decoder takes the words as one
        // continuous run.
        for (std::size_t page = 0; page < written; ++page) {
            const auto block = device.page(page);
            held.insert(held.end(), block.begin(), block.end());
        }
        const auto kept = decode_block_words(held);
        ASSERT_TRUE(kept.ok()) << kept.fault;
        auto const& ctx = dynamic_cast<gn2_priv::vhk_measurement_context const&>(
            *doc.measurement_metadata.get_measurement_context());
        ASSERT_EQ(kept.profiles.size(), caps.profiles.size());
        for (std::size_t i = 0; i < caps.profiles.size(); ++i) {
            SCOPED_TRACE(i);
            const auto on = doc.speaker_mapping.profile_enables.find(caps.profiles[i]);
            // As in the other family, a profile that is absent or switched off is expected to hold
            // the first profile's words.
            auto const* source =
                on != doc.speaker_mapping.profile_enables.end() && on->second ? caps.profiles[i] : caps.profiles[0];
            const auto expected = earlier_receiver_words(caps, doc.channel_equalizations.at(source), [&](speaker const* x) {
                return gn2_priv::vhk_measurement_context::is_dolby_height(ctx, x);
            });
            // Comparing inside EXPECT_TRUE keeps the words out of a failure message; the trace set
            // above names the profile index.
            EXPECT_TRUE(kept.profiles[i].data == expected);
            EXPECT_TRUE(wire.profiles.at(i).data == expected);
        }
        EXPECT_EQ(device.read_value("QORVAL"), "1");
    }

    void save_reopen_and_erase() {
        auto reopened = save_and_reopen(log_dir / "documents", std::string(GetParam().name) + ".qor3", doc, pool,
                                        calc_logger);
        ASSERT_TRUE(reopened.has_value());
        EXPECT_TRUE(reopened->measurement_metadata.get_measurement_context()->equals(
            *doc.measurement_metadata.get_measurement_context()));
        // The loops walk the original document, and at() throws if the reopened one lacks a
        // profile, speaker or rate.
        for (auto const& [profile, by_speaker] : doc.channel_equalizations) {
            for (auto const& [x, by_rate] : by_speaker) {
                for (auto const& [rate, eq] : by_rate) {
                    auto const& again = reopened->channel_equalizations.at(profile).at(x).at(rate);
                    EXPECT_NEAR(again.gain, eq.gain, 1e-9);
                    // The inner loop indexes the reopened sections by the original's count, so
                    // equal sizes must be certain first.
                    ASSERT_EQ(again.biquads.size(), eq.biquads.size());
                    for (std::size_t i = 0; i < eq.biquads.size(); ++i) {
                        EXPECT_NEAR(again.biquads[i].b1, eq.biquads[i].b1, 1e-9);
                        EXPECT_NEAR(again.biquads[i].a2, eq.biquads[i].a2, 1e-9);
                    }
                }
            }
        }
        ASSERT_TRUE(erase_correction(*demo, holder, log)) << ::testing::PrintToString(log.events());
        // The upload check found this same key at "1", so "0" shows that the erase changed the
        // device's state.
        EXPECT_EQ(shim().read_value(GetParam().current_family ? "Z1QORVAL" : "QORVAL"), "0");
    }

    worker_threadpool pool{2};
    mini_pals::logging::LocalLogger calc_logger{"QORLIB"};
    const temp_folder& log_dir = log_folder();
    std::unique_ptr<demo_library> demo;
    event_log log;
    std::shared_ptr<connection_holder> holder;
    std::shared_ptr<recording_connection> connection;
    std::string model;
    std::unique_ptr<measurement_context> context;
    // Set by measure() and read by calculate() and height_1_sections(); the fixture does not own
    // these profiles.
    std::vector<speaker_profile const*> profiles;
    calculations::measurements_table curves;
    calculations::profile_values delays;
    file doc;
};

// An ASSERT inside a step returns only from that step. The wrapper ends the whole test as well, so
// that later steps do not run on a null holder or an empty document.
TEST_P(demo_receivers, whole_correction_from_discovery_to_erase) {
    ASSERT_NO_FATAL_FAILURE(connect_and_read_context());
    ASSERT_NO_FATAL_FAILURE(measure());
    ASSERT_NO_FATAL_FAILURE(calculate());
    // The planned set guards the call, since the lookup throws for a layout without height
    // speakers. Of the current rows, only Demo_Processor gets here.
    if (GetParam().current_family && GetParam().planned.contains(s::height_1_left())) {
        EXPECT_EQ(height_1_sections(), std::set<std::size_t>{13});
    }
    // The row of this family has an empty planned set, so the height speaker is looked up without
    // a guard.
    if (!GetParam().current_family) {
        EXPECT_EQ(height_1_sections(), std::set<std::size_t>{6});
    }
    ASSERT_NO_FATAL_FAILURE(upload());
    if (GetParam().current_family) {
        ASSERT_NO_FATAL_FAILURE(expect_program_region());
    } else {
        ASSERT_NO_FATAL_FAILURE(expect_blocks_in_pages());
    }
    ASSERT_NO_FATAL_FAILURE(save_reopen_and_erase());
}

// The name function ends each test's name with the row's name, as in
// receivers/demo_receivers.whole_correction_from_discovery_to_erase/Demo_Compact. Names must
// therefore be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(receivers, demo_receivers, ::testing::ValuesIn(receivers()),
                         [](const ::testing::TestParamInfo<receiver>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::test::road
