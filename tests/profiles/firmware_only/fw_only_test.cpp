// The firmware-only devices: two models that are only found, taken and updated.

#include "profiles/firmware_only/fw_only.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "support/firmware_test_files.h"
#include "device/base_firmware_manager.h"
#include "device/basic_command_generator.h"
#include "device/target_profile_manager.h"
#include "device/upload_arguments.h"
#include "pals/common/usb/usb_devices.h"
#include "support/profiles/command_texts.h"
#include "profiles/registry/all_families.h"
#include "support/fakes/fake_measurement_context.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::sent_command;
using test::texts_of;

// Index 0 is HFW1 and index 1 is SFW1, the order the first test pins. An index past the end throws
// from at(), and the reference cast throws std::bad_cast for an object that is not an fw_only, so
// a wrong table ends the test instead of going on with a bad reference.
fw_only const& model(std::size_t i) { return dynamic_cast<fw_only const&>(*fw_only::models().at(i)); }

// Dereferences the looked-up manager at once, so the model must have one. The cast reaches the
// fields and checks of base_firmware_manager that the tests below read directly.
base_firmware_manager const& manager_of(fw_only const& m) {
    return dynamic_cast<base_firmware_manager const&>(*m.lookup_firmware_manager());
}

TEST(fw_only, two_models_one_per_brand_named_by_their_usb_rows) {
    ASSERT_EQ(fw_only::models().size(), 2u);
    const auto families = profiles::make_profile_families();
    // The lists hold pointers, so equality here means the family table refers to the same model
    // objects; the address comparison on the registry lookup below depends on that.
    ASSERT_EQ(families.firmware_only, fw_only::models());
    target_profile_manager registry(AppType::all_models, families);
    struct row {
        Brand brand;
        const char* name;
        const char* friendly;
        std::uint32_t product;
    };
    // The product value packs two 16-bit USB ids, vendor in the upper half and product in the
    // lower: 0x1B351020 is vendor 0x1B35 and product 0x1020.
    const row rows[] = {{Brand::VERRIN, "HFW1", "HFW1", 0x1B351020},
                        {Brand::SELCOURT, "SFW1", "Selcourt Update Module", 0x24F3004C}};
    for (std::size_t i = 0; i < 2; ++i) {
        auto const& m = model(i);
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(m.brand(), rows[i].brand);
        EXPECT_EQ(m.name(), rows[i].name);
        EXPECT_EQ(m.friendly_name(), rows[i].friendly);
        EXPECT_EQ(m.get_product_id(), rows[i].product);
        EXPECT_EQ(registry.LookupByModel(rows[i].name), &m);
        // Splits the packed value again, 0x24F3004C into 0x24F3 and 0x004C, and asks the USB table
        // for that pair. Its code name must equal the model's name, because that name is also the
        // key of the registry lookup.
        const auto info =
            usb_devices::get_usb_device_info_from(static_cast<unsigned short>(rows[i].product >> 16),
                                                  static_cast<unsigned short>(rows[i].product & 0xFFFF), 0, "");
        // Has to stop the test on a miss, since the optional is dereferenced on the next lines.
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->code_name, rows[i].name);
        EXPECT_EQ(info->friendly_name, rows[i].friendly);
        auto const& fw = manager_of(m);
        // The file name is made of the model name and the target version, so a target of 0.0.0
        // gives "HFW1 v0.0.0.upd".
        EXPECT_EQ(fw.file_name, std::string(rows[i].name) + " v0.0.0.upd");
        EXPECT_EQ(fw.target_version, (version_t{0, 0, 0}));
        EXPECT_EQ(fw.resume_from, (version_t{0, 0, 0}));
        EXPECT_EQ(fw.variant_id, 2u);
        EXPECT_EQ(fw.product_id, rows[i].product);
        EXPECT_EQ(fw.block_size, 128u);
        EXPECT_EQ(fw.prefix, "");
        // These features are reported as missing by a null pointer, so a caller has to test the
        // result before using it.
        EXPECT_EQ(m.lookup_pairing_manager(), nullptr);
        EXPECT_EQ(m.make_self_update_firmware_manager(), nullptr);
        EXPECT_EQ(m.lookup_auto_phase_manager(), nullptr);
    }
    // Each vendor's second firmware-only unit has no model and finds no profile.
    EXPECT_EQ(registry.LookupByModel("HFW2"), nullptr);
    EXPECT_EQ(registry.LookupByModel("SFW2"), nullptr);
}

TEST(fw_only, no_device_version_needs_an_update_and_every_one_may_resume) {
    auto const& fw = manager_of(model(0));
    // 0.0.0 is the edge case: it equals both target_version and resume_from, so an equal version
    // counts as up to date and may still resume. The other versions lie above both.
    for (const version_t v : {version_t{0, 0, 0}, version_t{0, 0, 1}, version_t{1, 2, 3}, version_t{99, 0, 0}}) {
        EXPECT_FALSE(fw.check_if_needs_update(property_value{v}).needed) << v.major << "." << v.minor << "." << v.patch;
        EXPECT_TRUE(fw.resume_allowed(property_value{v}));
    }
}

TEST(fw_only, control_is_taken_with_fifteen_seconds_and_given_back_with_five) {
    auto const& m = model(1);
    // Both directions are built with a null context, so taking and giving back control must not
    // depend on one.
    auto enter = m.exclusive_control_commands(true, true, nullptr);
    auto leave = m.exclusive_control_commands(false, false, nullptr);
    EXPECT_EQ(texts_of(*enter), (std::vector<sent_command>{{"Acquiring exclusive control...", "CTRL1;", "CTRL?;"}}));
    EXPECT_EQ(texts_of(*leave), (std::vector<sent_command>{{"Releasing exclusive control...", "CTRL0;", "CTRL?;"}}));
    // The texts compared above carry no delay, so it is read from the first command itself, which
    // needs the cast to the concrete generator.
    EXPECT_EQ(dynamic_cast<basic_command_generator&>(*enter).at(0).delay, std::chrono::milliseconds(15000));
    EXPECT_EQ(dynamic_cast<basic_command_generator&>(*leave).at(0).delay, std::chrono::milliseconds(5000));

    // The update's set-up takes and gives back control the same way.
    auto [start, stop, context] = m.lookup_firmware_manager()->get_update_setup();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(stop, nullptr);
    EXPECT_NE(context, nullptr);
    // Comparing with the generators above is enough, as their texts were already checked against
    // literals.
    EXPECT_EQ(texts_of(*start), texts_of(*enter));
    EXPECT_EQ(texts_of(*stop), texts_of(*leave));
    EXPECT_EQ(dynamic_cast<basic_command_generator&>(*start).at(0).delay, std::chrono::milliseconds(15000));
    EXPECT_EQ(dynamic_cast<basic_command_generator&>(*stop).at(0).delay, std::chrono::milliseconds(5000));
}

TEST(fw_only, nothing_to_measure_correct_upload_or_erase) {
    auto const& m = model(0);
    const test::fake_measurement_context any;
    // Without a measurement context there is nothing to store: writing gives a JSON null, and
    // reading an empty object gives a null pointer instead of throwing.
    EXPECT_TRUE(m.measurement_context_to_json(any).is_null());
    EXPECT_EQ(m.measurement_context_from_json(nlohmann::json::object()), nullptr);
    auto [pre, context] = m.pre_measurement_commands();
    EXPECT_EQ(pre, nullptr);
    EXPECT_EQ(context, nullptr);
    auto [quick_pre, quick] = m.pre_quick_measurement_commands();
    EXPECT_EQ(quick_pre, nullptr);
    EXPECT_EQ(quick, nullptr);
    // Upload, erase and calibration answer with no generator at all, while power-on below answers
    // with a generator that holds no command. A caller has to cope with both forms.
    EXPECT_EQ(m.upload_commands("Den", nullptr, upload_arguments{}), nullptr);
    EXPECT_EQ(m.erase_commands(), nullptr);
    EXPECT_EQ(m.calibrate(), nullptr);
    auto power = m.power_on_commands();
    ASSERT_NE(power, nullptr);
    EXPECT_FALSE(power->hasMore());

    auto const& c = m.capabilities();
    EXPECT_FALSE(c.supports_correction);
    EXPECT_EQ(c.biquads_per_channel, 0);
    // The name length keeps a value of 8, although the other limits checked here are zero and the
    // lists empty.
    EXPECT_EQ(c.max_profile_name_length, 8);
    EXPECT_EQ(c.chirp.length, 0u);
    EXPECT_EQ(c.max_eq_frequency, 0.0);
    EXPECT_TRUE(c.speakers.empty());
    EXPECT_TRUE(c.reference_speakers.empty());
    EXPECT_TRUE(c.sampling_frequencies.empty());
    EXPECT_TRUE(c.profiles.empty());
    EXPECT_TRUE(c.combinations.empty());
}

TEST(fw_only, only_the_firmware_version_is_a_property) {
    auto const& m = model(0);
    EXPECT_EQ(m.property_names(), (std::vector<std::string_view>{property_name("firmware_version")}));
    auto version = m.lookup_property(property_name("firmware_version"));
    ASSERT_NE(version, nullptr);
    // Checking the version sends a query alone: the setter text is empty and the getter is
    // "IDS?;".
    EXPECT_EQ(texts_of(*version->check_value()), (std::vector<sent_command>{{"check state", "", "IDS?;"}}));
    // The plain text "firmware_version" finds nothing, so the lookup key is what property_name
    // makes of it and not the readable name.
    for (auto name :
         {property_name("qor_eq"), property_name("supports_qor_mobile"), std::string_view("firmware_version")}) {
        EXPECT_EQ(m.lookup_property(name), nullptr) << name;
    }
}

// Supplies the tmp folder. It needs a suite name of its own, because GoogleTest does not allow
// TEST and TEST_F to share one suite.
class fw_only_file : public test::temp_folder_test {};

TEST_F(fw_only_file, a_file_of_the_other_model_is_refused) {
    const auto path = tmp / "SFW1 v0.0.5.upd";
    // The header carries the product id of SFW1, which is what sets the two models apart here, and
    // the 5 comes back below as the build number.
    test::write_file(path, test::firmware_header(2, 5, 0x24F3004C) + test::sub_payload(200, 0x1234));
    // Both are filled in by the call, and they are declared outside the try block because the
    // accepted second call uses them too.
    std::unique_ptr<firmware_update_context> context;
    std::uint32_t build = 0;
    try {
        (void)model(0).lookup_firmware_manager()->get_firmware_update_commands_from_file(
            path.string(), property_value{version_t{0, 0, 1}}, build, context);
        ADD_FAILURE() << "the other model's file was accepted";
    } catch (std::invalid_argument const& e) {
        // The text is checked as well as the type, because another defect in the file could also
        // be reported as an invalid_argument.
        EXPECT_STREQ(e.what(),
                     "Invalid firmware update file (the firmware update file is meant for a different product)");
    }
    // Its own model takes it, resuming first.
    auto g = model(1).lookup_firmware_manager()->get_firmware_update_commands_from_file(
        path.string(), property_value{version_t{0, 0, 1}}, build, context);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(build, 5u);
    // The installed version 0.0.1 is one that resume_allowed accepts, so the first command must be
    // the resume query, ahead of any block of the file.
    EXPECT_EQ(texts_of(*g).front().getter, "PRGR0?;");
}

}  // namespace
}  // namespace qor
