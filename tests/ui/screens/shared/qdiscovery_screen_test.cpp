// The device lists of every mode: which devices each lists, where a found device goes, what an
// update, a loss, an error and a choice do.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/back_end/back_end_fixture.h"
#include "file_management/file.h"
#include "screens/shared/fake_dev_info.h"
#include "support/gui_wait.h"
#include "device/target_profile_manager.h"
#include "procedures/dev_info.h"
#include "simulator/device_shim_ozb.h"
#include "simulator/device_shim_vhk.h"
#include "simulator/shim_finder.h"
#include "support/profiles/test_families.h"
#include "ui/qml_types/qt_device_information.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/qor/qreconnecting_to_screen.h"
#include "ui/shell/qdata_terminal_controller.h"
#include "ui/shell/qfirmware_update_controller.h"
#include "ui/shell/qpairing_tool_controller.h"
#include "ui/shell/qreset_equalization_controller.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/shell/qrun_quick_measure_controller.h"

namespace {

using qor::test::fake_dev_info;
using qor::test::make_device;
using qor3_qml_cpp::qdiscovery_screen;

// Fixture for the device lists. The tests play the part of discovery by calling item_found,
// item_updated, item_lost and error on a screen directly, then read the rows or count the model's
// signals. No search for devices has to run.
class discovery_screen_test : public qor::test::back_end_test {
protected:
    // A chosen device moves the mode on to its connecting step, which connects to nothing here.
    discovery_screen_test() {
        // The generic lambda accepts whatever arguments the procedure is launched with and calls
        // none of them back, so the connecting step stays where it is. Its cancel function answers
        // false.
        procedures.connect_and_query = [](auto&&...) { return std::function<bool()>([] { return false; }); };
    }

    qdiscovery_screen* wizard() { return back().get_run_qor_controller()->get_discovery_screen(); }

    // Reads the rows from top to bottom, so comparing the result with a vector checks the order as
    // well as the contents.
    static std::vector<std::string> names(const qdiscovery_screen& s) {
        std::vector<std::string> v;
        for (const auto& row : s.device_rows()) {
            v.push_back(row->friendly_name().toStdString());
        }
        return v;
    }
};

// Each mode against one device of each kind: the names it lists.
TEST_F(discovery_screen_test, each_mode_lists_only_the_devices_it_can_work_with) {
    // The demo device gets every ability switched on. Where it is still not listed, as in firmware
    // update and the pairing tool, the reason is that it is a demo device and not that an ability
    // is absent.
    auto demo = make_device("demo", true);
    demo->firmware_updatable = true;
    demo->pairable = true;
    auto correctable = make_device("correctable");
    // make_device() yields a correctable device unless told otherwise, so the two special devices
    // must have that flag cleared. Each is then left with exactly one ability that could get it
    // listed.
    auto firmware_only = make_device("firmware only");
    firmware_only->correctable = false;
    firmware_only->firmware_updatable = true;
    auto pairable_only = make_device("pairable only");
    pairable_only->correctable = false;
    pairable_only->pairable = true;

    struct mode {
        const char* name;
        std::function<qdiscovery_screen*()> screen;
        std::vector<std::string> listed;
    };
    const std::vector<mode> modes{
        {"wizard", [&] { return back().get_run_qor_controller()->get_discovery_screen(); }, {"demo", "correctable"}},
        {"quick measure",
         [&] { return back().get_run_quick_measure_controller()->get_discovery_screen(); },
         {"demo", "correctable"}},
        {"reset equalisation",
         [&] { return back().get_reset_equalization_controller()->get_discovery_screen(); },
         {"demo", "correctable"}},
        {"firmware update",
         [&] { return back().get_firmware_update_controller()->get_discovery_screen(); },
         {"firmware only"}},
        {"pairing tool", [&] { return back().get_pairing_tool_controller()->get_discovery_screen(); }, {"pairable only"}},
        {"data terminal",
         [&] { return back().get_data_terminal_controller()->get_discovery_screen(); },
         {"demo", "correctable", "firmware only", "pairable only"}},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        qdiscovery_screen* s = m.screen();
        // The demo device is offered last but expected first wherever it is listed, so this order
        // also tests the placing of demo devices. The four devices are shared by all modes; each
        // mode fills the list of its own screen.
        for (const auto& d : {correctable, firmware_only, pairable_only, demo}) {
            s->item_found(d);
        }
        EXPECT_EQ(names(*s), m.listed);
    }
}

TEST_F(discovery_screen_test, demo_devices_go_above_the_real_ones_the_latest_first) {
    qdiscovery_screen* s = wizard();
    QSignalSpy inserted(s->get_devices(), &QAbstractItemModel::rowsInserted);
    s->item_found(make_device("real 1"));
    s->item_found(make_device("real 2"));
    s->item_found(make_device("demo 1", true));
    s->item_found(make_device("demo 2", true));
    // The positions run as follows: real 1 goes to row 0, real 2 to row 1, then demo 1 and demo 2
    // each to row 0, pushing the others down. Real devices keep the order in which they were
    // found.
    EXPECT_EQ(names(*s), (std::vector<std::string>{"demo 2", "demo 1", "real 1", "real 2"}));
    ASSERT_EQ(inserted.count(), 4);
    // The arguments of rowsInserted are parent, first row and last row, so at(1) is the first row.
    // Entries 2 and 3 are the two demo insertions, and both must name row 0.
    EXPECT_EQ(inserted.at(2).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(3).at(1).toInt(), 0);
}

// The simulated devices of demo mode as discovery reports them: each with the profile its model
// code finds, listed by its friendly name with the profile's friendly name as model name.
TEST_F(discovery_screen_test, demo_mode_lists_the_simulated_receivers_beside_the_subwoofers) {
    namespace sim = qor::device_shim;
    qor::test::install_families_for_tests();
    // The order here is the order of discovery, and the list shows it reversed. The last entry,
    // with both flags true, therefore appears on top as "Demo_Compact", and the first three end up
    // at the bottom as "Demo".
    const std::vector<std::shared_ptr<sim::device_shim>> devices = {
        std::make_shared<sim::device_shim_ozb>("", sim::OZB_SELCOURT, std::istringstream("{}")),
        std::make_shared<sim::device_shim_ozb>("", sim::OZB_HOLMUND, std::istringstream("{}")),
        std::make_shared<sim::device_shim_ozb>("", sim::OZB_HOLMUND_SECOND, std::istringstream("{}")),
        std::make_shared<sim::device_shim_vhk>("", std::istringstream("{}"), false, false),
        std::make_shared<sim::device_shim_vhk>("", std::istringstream("{}"), true, false),
        std::make_shared<sim::device_shim_vhk>("", std::istringstream("{}"), true, true),
    };
    qdiscovery_screen* s = wizard();
    std::vector<std::string> models;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const auto* profile = qor::target_profile_manager::LookupAnyByModel(devices[i]->model_code());
        // Stops before the pointer is used and prints the model code for which no profile was
        // found.
        ASSERT_NE(profile, nullptr) << devices[i]->model_code();
        models.emplace_back(profile->friendly_name());
        // The index gives each device a different number in its descriptor.
        auto descriptor = sim::make_descriptor(*devices[i], static_cast<std::uint16_t>(i));
        s->item_found(std::make_shared<qor::dev_info_impl>(descriptor, profile, std::chrono::steady_clock::now()));
    }
    // Demo devices go on top, the latest first.
    EXPECT_EQ(names(*s), (std::vector<std::string>{"Demo_Compact", "Demo_Processor", "Demo_Receiver", "Demo", "Demo",
                                                   "Demo"}));
    std::vector<std::string> listed_models;
    for (const auto& row : s->device_rows()) {
        listed_models.push_back(row->model_name().toStdString());
    }
    // The model names were collected in discovery order, so they are compared backwards. This also
    // checks the three lowest rows, whose friendly names are all "Demo" and cannot show their
    // order.
    EXPECT_EQ(listed_models, std::vector<std::string>(models.rbegin(), models.rend()));
}

TEST_F(discovery_screen_test, a_loss_removes_only_a_listed_device_and_an_update_never_adds_one) {
    qdiscovery_screen* s = wizard();
    auto listed = make_device("listed");
    auto filtered = make_device("filtered");
    filtered->correctable = false;
    s->item_found(listed);
    s->item_found(filtered);
    // The spies are created after the two finds, so they count only what the updates and losses
    // below do.
    QSignalSpy removed(s->get_devices(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(s->get_devices(), &QAbstractItemModel::rowsInserted);

    // The filtered device was turned away when found. An update must not bring it in by another
    // route, and its loss must not remove a row that belongs to another device.
    s->item_updated(filtered);
    s->item_lost(filtered);
    s->item_lost(make_device("never seen"));
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(removed.count(), 0);

    // The same object, not an equal one, is the listed device.
    auto twin = make_device("listed");
    s->item_lost(twin);
    EXPECT_EQ(removed.count(), 0);
    s->item_lost(listed);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_TRUE(s->device_rows().empty());
}

TEST_F(discovery_screen_test, an_update_refreshes_the_row_texts) {
    qdiscovery_screen* s = wizard();
    auto device = make_device("before");
    s->item_found(device);
    // The spy watches the existing row object. One signal from it means that the update renamed
    // this row in place and did not put a new row in its stead.
    QSignalSpy renamed(s->device_rows()[0], &qor3_qml_cpp::qt_device_handle::friendly_name_changed);
    // The list holds this same device object, so the test changes the name in it and then reports
    // the update, as discovery would.
    device->name = "after";
    s->item_updated(device);
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(names(*s), std::vector<std::string>{"after"});
}

TEST_F(discovery_screen_test, choosing_a_device_records_it_disables_back_and_moves_to_connecting) {
    qdiscovery_screen* s = back().get_data_terminal_controller()->get_discovery_screen();
    // Entering the mode makes its discovery screen the current one. This has to come first,
    // because the choice below is expected to move the mode on from that state.
    back().go_to_data_terminal();
    ASSERT_EQ(back().get_current_screen(), s);
    EXPECT_TRUE(s->get_back_button()->get_enabled());
    auto device = make_device("chosen");
    device->brand = "Brand B";
    device->model = "Model M";
    device->serial = "SER9";
    s->item_found(device);
    QSignalSpy changed(&s->get_device(), &qor3_qml_cpp::qt_device_information::changed);

    // Takes the row object and not an index. By the time it returns, the target, the file's info
    // and the mode's state have all changed, so the checks need no event processing.
    s->connect_to(s->device_rows()[0]);

    EXPECT_FALSE(s->get_back_button()->get_enabled());
    EXPECT_EQ(back().get_target().get(), device.get());
    // The four identity fields change together and are announced by one signal, not by one for
    // each field.
    EXPECT_EQ(changed.count(), 1);
    // The fields stand in the order name, model, brand, serial.
    const qor::device_information expected{"chosen", "Model M", "Brand B", "SER9"};
    EXPECT_EQ(s->get_device().identity, expected);
    EXPECT_EQ(back().get_file().info, expected);
    EXPECT_EQ(back().get_data_terminal_state(),
              qor3_qml_cpp::DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE::CONNECTING);

    // Back in the list, Back is enabled again and the list starts empty.
    back().set_current_data_terminal_state(qor3_qml_cpp::DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE::DISCOVERY);
    EXPECT_TRUE(s->get_back_button()->get_enabled());
    EXPECT_TRUE(s->device_rows().empty());
}

TEST_F(discovery_screen_test, a_discovery_error_shows_its_ok_prompt_and_an_unknown_code_an_empty_one) {
    struct row {
        int code;
        const char* title;
        const char* message;
    };
    // Codes 0 and 5 have no text here, but they still open a prompt with its OK button. Code 0
    // differs from the connecting step, which has a firmware message for it.
    const row rows[] = {
        {0, "", ""},
        {1, "Network Error", "A network error has occurred. Please check your network connections."},
        {2, "Connection Error", "Unable to connect to the device"},
        {3, "Internal Error", "An internal error has occurred"},
        {4, "Update Error", "Unable to update the device"},
        {5, "", ""},
    };
    qor3_qml_cpp::qprompt* prompt = back().get_prompt();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        // Closes the previous row's prompt. Otherwise it would still be active, and both the check
        // that nothing is shown yet and the wait after it would be meaningless.
        prompt->discard();
        wizard()->error(static_cast<qor::discovery_and_query_proc::err_t>(r.code));
        // Posted, not shown at once.
        EXPECT_FALSE(prompt->get_active());
        ASSERT_TRUE(qor::test::pump_until([&] { return prompt->get_active(); }));
        EXPECT_EQ(prompt->get_title().toStdString(), r.title);
        EXPECT_EQ(prompt->get_message().toStdString(), r.message);
        EXPECT_EQ(prompt->get_primary_button()->get_text(), "OK");
    }
}

TEST_F(discovery_screen_test, leaving_with_an_empty_list_changes_no_row) {
    qdiscovery_screen* s = wizard();
    QSignalSpy removed(s->get_devices(), &QAbstractItemModel::rowsRemoved);
    // Clearing an empty list must not announce a removal: Qt's row signals need a last row that is
    // not before the first, and an empty list has no such range.
    s->deactivate();
    EXPECT_EQ(removed.count(), 0);
    s->item_found(make_device("one"));
    s->deactivate();
    // Leaving with one row listed announces exactly one removal, so the views learn that the list
    // is empty.
    EXPECT_EQ(removed.count(), 1);
}

// The reconnecting list: brand and model as stored, letter case counting.
TEST_F(discovery_screen_test, reconnecting_lists_only_the_stored_brand_and_model) {
    struct row {
        const char* brand;
        const char* model;
        bool listed;
    };
    const row rows[] = {
        {"Selcourt", "Selcourt C12", true},
        {"selcourt", "Selcourt C12", false},
        {"Selcourt", "selcourt c12", false},
        {"Holmund", "Selcourt C12", false},
        {"Selcourt", "Selcourt C10", false},
    };
    qor3_qml_cpp::qreconnecting_to_screen* s = back().get_run_qor_controller()->get_reconnecting_to_screen();
    // The stored device is named "Living Room" and the candidates "candidate", yet the first row
    // is listed, so the name takes no part in the match. Brand and model must both be equal.
    s->get_device().identity = {"Living Room", "Selcourt C12", "Selcourt", "S1"};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.brand) + "/" + r.model);
        // Empties the list, so that each row of the table expects a size of 0 or 1 for its own
        // candidate alone. The stored identity must survive this call, since it is set only once
        // before the loop.
        s->deactivate();
        auto d = make_device("candidate");
        d->brand = r.brand;
        d->model = r.model;
        s->item_found(d);
        EXPECT_EQ(s->device_rows().size(), r.listed ? 1u : 0u);
    }
}

}  // namespace
