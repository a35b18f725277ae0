/*
 * Builds demo devices from an empty folder, from readable state files and from damaged ones, then
 * checks both the objects and the text on disk. The fixture points logging at a temporary folder,
 * and the state files are expected in that same folder. sim::initialize turns a list of types into
 * a list of devices, while sim::make_shim makes one device from one named file. A file created
 * from defaults holds compact JSON until its device is destroyed, which rewrites it with the full
 * state, so it matters whether a check runs before or after that moment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "logging/log_helper.h"
#include "simulator/demo_devices.h"
#include "simulator/ozb_demo_models.h"
#include "simulator/receiver_demo_models.h"
#include "support/log_setup_kept.h"
#include "support/temp_folder.h"

namespace {

using qor::DemoTypes;
using qor::mini_pals::logging::LogHelper;
using qor::test::read_file;
using qor::test::write_file;
namespace sim = qor::device_shim;

// Six types give seven devices, because holmund_subwoofers stands for two. The positions used
// below follow from this order: 0 is Selcourt, 1 and 2 are Holmund, 3 to 5 are the next three
// types and 6 is the compact receiver.
const std::vector<DemoTypes> library_order = {
    DemoTypes::selcourt_subwoofer, DemoTypes::holmund_subwoofers,       DemoTypes::vhk_gn2_receiver,
    DemoTypes::hvo_gn4_processor,  DemoTypes::lyd_integrated_amplifier, DemoTypes::vhk_gn4_compact_receiver};

class demo_devices_test : public qor::test::temp_folder_test {
protected:
    // The base class has already made tmp when this body runs. The log folder also decides where
    // the simulator looks for and creates its state files.
    demo_devices_test() { LogHelper::InitializeLogging(tmp.str()); }
    std::string state(const char* name) { return read_file(tmp / name); }

    // Made before the constructor sets logging up here, put back before the folder goes.
    qor::test::log_setup_kept logging;
};

TEST_F(demo_devices_test, without_state_files_every_device_gets_compact_defaults_and_keeps_its_position) {
    auto devices = sim::initialize(library_order);
    ASSERT_EQ(devices.size(), 7u);
    struct expected {
        const char* file;
        sim::OZB_TYPES kind;
    };
    // Indexed by device position. The two Holmund entries come from one type but differ in kind
    // and in file, so neither overwrites the other's state.
    const expected subs[] = {{sim::SELCOURT_SUB_STATE_FILE, sim::OZB_SELCOURT},
                             {sim::HOLMUND_SUB_STATE_FILE, sim::OZB_HOLMUND},
                             {sim::HOLMUND_SECOND_SUB_STATE_FILE, sim::OZB_HOLMUND_SECOND}};
    for (std::size_t i = 0; i < 3; ++i) {
        // A device that could not be made is a null entry, so this must stop the test before the
        // pointer is used.
        ASSERT_TRUE(devices[i]) << i;
        auto* sub = dynamic_cast<sim::device_shim_ozb*>(devices[i].get());
        ASSERT_NE(sub, nullptr) << i;
        EXPECT_EQ(sub->kind(), subs[i].kind);
        EXPECT_EQ(sub->model_code(), sim::OZB_DEMO_MODEL_CODES[static_cast<std::size_t>(subs[i].kind)]);
        EXPECT_EQ(sub->path(), (tmp / subs[i].file).string());
        // The devices are still alive here, so the file holds what was written at creation: the
        // defaults without any indentation.
        EXPECT_EQ(state(subs[i].file), sim::make_ozb_default_state(subs[i].kind).dump()) << subs[i].file;
    }
    EXPECT_EQ(devices[1]->read_value(sim::KEY_BRAND_NAME), "Holmund");
    EXPECT_EQ(devices[0]->read_value(sim::KEY_BRAND_NAME), "Selcourt");

    struct receiver {
        std::size_t position;
        const char* file;
        // These two flags are also the arguments that select the expected defaults in
        // make_vhk_default_state.
        bool current_family;
        bool compact;
        const char* friendly;
        std::string_view model;
    };
    // Position 5 is left out because the integrated amplifier has another class; it is checked
    // separately below.
    const receiver receivers[] = {
        {3, sim::EARLIER_RECEIVER_STATE_FILE, false, false, "Demo_Receiver",
         sim::EARLIER_RECEIVER_MODEL_CODES[sim::EARLIER_RECEIVER_DEMO_TYPE]},
        {4, sim::CURRENT_PROCESSOR_STATE_FILE, true, false, "Demo_Processor",
         sim::CURRENT_RECEIVER_MODEL_CODES[sim::CURRENT_PROCESSOR_DEMO_INDEX]},
        {6, sim::COMPACT_RECEIVER_STATE_FILE, true, true, "Demo_Compact",
         sim::CURRENT_RECEIVER_MODEL_CODES[sim::COMPACT_RECEIVER_DEMO_INDEX]},
    };
    for (const auto& r : receivers) {
        ASSERT_TRUE(devices[r.position]) << r.position;
        auto* device = dynamic_cast<sim::device_shim_vhk*>(devices[r.position].get());
        ASSERT_NE(device, nullptr) << r.position;
        EXPECT_EQ(device->current_family(), r.current_family) << r.position;
        EXPECT_EQ(device->compact(), r.compact) << r.position;
        EXPECT_EQ(device->friendly_name(), r.friendly);
        EXPECT_EQ(device->model_code(), r.model);
        EXPECT_EQ(device->path(), (tmp / r.file).string());
        EXPECT_EQ(state(r.file), sim::make_vhk_default_state(r.current_family, r.compact).dump()) << r.file;
    }
    ASSERT_TRUE(devices[5]);
    EXPECT_NE(dynamic_cast<sim::device_shim_lyd_ia*>(devices[5].get()), nullptr);
    EXPECT_EQ(devices[5]->model_code(), sim::LYD_IA_DEMO_MODEL_CODE);
    EXPECT_EQ(devices[5]->path(), (tmp / sim::INTEGRATED_AMPLIFIER_STATE_FILE).string());
    EXPECT_EQ(state(sim::INTEGRATED_AMPLIFIER_STATE_FILE), sim::make_lyd_ia_default_state().dump());

    // Each device saves its whole state, indented by two spaces, when it goes.
    std::vector<nlohmann::json> states;
    // The snapshots must be taken before clear() destroys the devices. An empty entry would add a
    // null value, which keeps states[i] in step with devices[i].
    for (const auto& d : devices) {
        states.push_back(d ? d->state_snapshot() : nlohmann::json());
    }
    // Destroying the devices is what triggers the save, so the file checks that follow depend on
    // this line.
    devices.clear();
    EXPECT_EQ(state(sim::SELCOURT_SUB_STATE_FILE), states[0].dump(2));
    EXPECT_EQ(state(sim::INTEGRATED_AMPLIFIER_STATE_FILE), states[5].dump(2));
    for (const auto& r : receivers) {
        EXPECT_EQ(state(r.file), states[r.position].dump(2)) << r.file;
    }
}

TEST_F(demo_devices_test, a_damaged_amplifier_state_file_gives_way_to_the_defaults) {
    const std::string defaults = sim::make_lyd_ia_default_state().dump();
    struct row {
        const char* contents;
        bool replaced;       // the file now holds the compact defaults
        const char* levels;  // the device's "QORSLS01"
    };
    // A file is replaced when it does not parse, is not an object, or has a value of the wrong
    // type under "__serial_number". An empty object is usable: its text stays as it is and the
    // missing "QORSLS01" is filled with "0.0" in memory.
    const row rows[] = {
        {R"({"QORSLS01":"-4.5"})", false, "-4.5"},
        {"{}", false, "0.0"},
        {R"({"__serial_number":[]})", true, "0.0"},
        {"[1]", true, "0.0"},
        {"{\"QORSLS01\":", true, "0.0"},
    };
    for (const auto& r : rows) {
        // The device of the previous row was destroyed at the end of its pass and saved its state
        // to this path, so the file has to be written anew for each row.
        write_file(tmp / sim::INTEGRATED_AMPLIFIER_STATE_FILE, r.contents);
        auto device = sim::make_shim(sim::INTEGRATED_AMPLIFIER_STATE_FILE);
        ASSERT_TRUE(device) << r.contents;
        EXPECT_EQ(device->read_value("QORSLS01"), r.levels) << r.contents;
        EXPECT_EQ(device->read_value("QORSPH01"), "0") << r.contents;
        // This has to be checked while the device lives, since its destruction replaces even an
        // accepted file with the full state.
        EXPECT_EQ(state(sim::INTEGRATED_AMPLIFIER_STATE_FILE), r.replaced ? defaults : std::string(r.contents))
            << r.contents;
    }
}

TEST_F(demo_devices_test, a_readable_state_file_wins_and_a_damaged_one_gives_way_to_the_defaults) {
    const std::string defaults = sim::make_ozb_default_state(sim::OZB_SELCOURT).dump();
    struct row {
        const char* contents;
        bool replaced;    // the file now holds the compact defaults
        const char* vol;  // the device's volume
    };
    // "null" counts as a file without values and is kept, whereas an empty file and "[]" are
    // replaced. A damaged file contributes nothing, even where a key was readable: {"VOL": cut off
    // after the colon gives -30.
    const row rows[] = {
        {"{}", false, "-30"},
        {R"({"VOL":"-12"})", false, "-12"},
        {"null", false, "-30"},
        {"[]", true, "-30"},
        {R"({"__model_name":5})", true, "-30"},
        {"{\"VOL\":", true, "-30"},
        {"", true, "-30"},
        {"not json at all", true, "-30"},
    };
    for (const auto& r : rows) {
        write_file(tmp / sim::SELCOURT_SUB_STATE_FILE, r.contents);
        auto device = sim::make_shim(sim::SELCOURT_SUB_STATE_FILE, sim::OZB_SELCOURT);
        ASSERT_TRUE(device) << r.contents;
        EXPECT_EQ(device->read_value("VOL"), r.vol) << r.contents;
        EXPECT_EQ(device->model_code(), sim::OZB_DEMO_MODEL_CODES[0]) << r.contents;
        EXPECT_EQ(state(sim::SELCOURT_SUB_STATE_FILE), r.replaced ? defaults : std::string(r.contents))
            << r.contents;
        EXPECT_FALSE(std::filesystem::exists(tmp / (std::string(sim::SELCOURT_SUB_STATE_FILE) + ".tmp")));
        // Destroys the device now instead of at the end of the pass, so that its final save can be
        // read back below.
        device.reset();
        // Saved in full when the device goes, values from the file kept.
        const auto saved = nlohmann::json::parse(state(sim::SELCOURT_SUB_STATE_FILE));
        EXPECT_EQ(saved.at("VOL"), r.vol) << r.contents;
        // An equal number of keys shows that the save filled in what the file lacked: "{}" goes in
        // with none and comes out with the full set.
        EXPECT_EQ(saved.size(), nlohmann::json::parse(defaults).size()) << r.contents;
    }
}

TEST_F(demo_devices_test, a_state_file_that_cannot_be_created_leaves_the_entry_empty) {
    // A "folder" below a plain file can never be made.
    write_file(tmp / "plain file", "x");
    // Logging is set up a second time, over the fixture's folder, so that the state files would
    // have to be created under a path that cannot exist.
    LogHelper::InitializeLogging((tmp / "plain file" / "logs").string());
    std::vector<std::shared_ptr<sim::device_shim>> devices;
    // Failure is reported through empty entries, not through an exception. The count stays at
    // three, two for Holmund and one for Selcourt, so positions hold even when nothing could be
    // made.
    ASSERT_NO_THROW(devices = sim::initialize({DemoTypes::holmund_subwoofers, DemoTypes::selcourt_subwoofer}));
    ASSERT_EQ(devices.size(), 3u);
    for (const auto& d : devices) {
        EXPECT_FALSE(d);
    }
}

TEST_F(demo_devices_test, unknown_values_add_nothing_and_a_repeated_value_shares_its_state_file) {
    // The values 6 and -1 match no device and are skipped without an empty entry, unlike a known
    // type whose file cannot be created. Four values therefore give two devices.
    const auto devices = sim::initialize({static_cast<DemoTypes>(6), DemoTypes::selcourt_subwoofer,
                                          static_cast<DemoTypes>(-1), DemoTypes::selcourt_subwoofer});
    ASSERT_EQ(devices.size(), 2u);
    ASSERT_TRUE(devices[0] && devices[1]);
    // The repeated type gives two separate objects that use one file, not one object listed twice.
    EXPECT_NE(devices[0], devices[1]);
    EXPECT_EQ(devices[0]->path(), devices[1]->path());
}

}  // namespace
