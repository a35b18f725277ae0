// The connecting step fed the reports of a current receiver's network-module update in the
// order the connect step gives them (the check, the offer of 2.5.0 over 2.4.0, the start, the
// whole percents, the restart), and the host firmware check's refusal.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/back_end/back_end_fixture.h"
#include "screens/shared/fake_dev_info.h"
#include "file_management/file.h"
#include "support/windows/prompt_answers.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/shell/qrun_quick_measure_controller.h"

namespace {

using proc_t = qor::discovery_and_query_proc;
using qor3_qml_cpp::qconnecting_screen;

// The connect step is replaced by one that does nothing but keep the screen's callbacks in core.
// The tests then play the connect step themselves by calling those callbacks in order, so no
// device, network or timing is involved.
class current_receiver_update_screen : public qor::test::back_end_test {
protected:
    current_receiver_update_screen() {
        procedures.connect_and_query = [this](proc_t&, const qor::dev_info_t&, bool,
                                              proc_t::firmware_prompt_callback firmware, std::function<void()> checking,
                                              std::function<void(std::string, std::string)> started,
                                              std::function<void(unsigned)> progress, proc_t::passcode_callback,
                                              std::function<void(proc_t::err_t)> error, std::function<void()>,
                                              proc_t::connected_callback) {
            core.firmware = std::move(firmware);
            core.checking = std::move(checking);
            core.started = std::move(started);
            core.progress = std::move(progress);
            core.error = std::move(error);
            return std::function<bool()>([] { return true; });
        };
    }

    qconnecting_screen* start() {
        back().set_target(qor::test::make_device("Den"));
        // The brand differs on purpose from the fake device's default "Brand": the title "Brand B
        // Den" expected below can only take its brand from the document's info.
        back().get_file().info = {"Den", "Model P", "Brand B", "S1"};
        // Quick measure is one of the modes that hand the connect step a firmware prompt function;
        // in a mode without one, core.firmware would stay empty.
        qconnecting_screen* s = back().get_run_quick_measure_controller()->get_connecting_screen();
        s->activate();
        return s;
    }

    // Runs one report and then the events it caused. The second pass picks up work posted while
    // the first was being handled, so the screen is up to date when the test looks at it.
    template <class F>
    void deliver(F&& f) {
        f();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // All of these are empty until start() activates the screen, so each test asserts the ones it
    // needs first.
    struct {
        proc_t::firmware_prompt_callback firmware;
        std::function<void()> checking;
        std::function<void(std::string, std::string)> started;
        std::function<void(unsigned)> progress;
        std::function<void(proc_t::err_t)> error;
    } core;
};

TEST_F(current_receiver_update_screen, the_module_update_reports_show_in_the_order_they_come) {
    qconnecting_screen* s = start();
    ASSERT_TRUE(core.firmware && core.checking && core.started && core.progress);
    deliver([&] { core.checking(); });
    EXPECT_EQ(s->get_title(), "Brand B Den is checking for an OTA firmware update");

    // A list rather than a single value, so that a second answer to the same offer would show. It
    // is filled by reference and has to outlive the button press below.
    std::vector<proc_t::firmware_prompt_result_t> answers;
    deliver([&] { core.firmware("2.4.0", "2.5.0", [&](proc_t::firmware_prompt_result_t a) { answers.push_back(a); }); });
    auto* prompt = back().get_prompt();
    ASSERT_TRUE(prompt->get_active());
    EXPECT_EQ(prompt->get_title(), "New firmware available");
    EXPECT_EQ(prompt->get_message(), "Would you like to update from version 2.4.0 to version 2.5.0?");
    EXPECT_EQ(qor::test::prompt_texts(*prompt), (QStringList{"Yes", "Cancel", "Ignore"}));
    deliver([&] { prompt->get_primary_button()->invoke_action(); });
    EXPECT_EQ(answers, std::vector<proc_t::firmware_prompt_result_t>{proc_t::update});

    deliver([&] { core.started("2.4.0", "2.5.0"); });
    EXPECT_EQ(s->get_title(), "Updating Brand B Den");
    EXPECT_EQ(s->get_message(), "Please wait while updating");
    // 25 gives "Updating device 25%", and so on up to 75.
    for (unsigned percent : {25u, 50u, 75u}) {
        deliver([&] { core.progress(percent); });
        EXPECT_EQ(s->get_message().toStdString(), "Updating device " + std::to_string(percent) + "%");
    }
    // The last percent is a case of its own: 100 means the transfer is over, so the screen speaks
    // of the restart instead of showing "Updating device 100%".
    deliver([&] { core.progress(100); });
    EXPECT_EQ(s->get_message(), "Please wait while restarting the device");
}

TEST_F(current_receiver_update_screen, a_host_below_the_minimum_asks_for_a_firmware_update) {
    start();
    ASSERT_TRUE(core.checking && core.error);
    deliver([&] { core.checking(); });
    // The refusal comes after the check has begun and without any offer, and the prompt names the
    // device by "Den" alone, without the brand.
    deliver([&] { core.error(proc_t::firmware_update_required); });
    auto* prompt = back().get_prompt();
    ASSERT_TRUE(prompt->get_active());
    EXPECT_EQ(prompt->get_message(), "Den needs a firmware update to work with this version of QOR Talvane");
}

}  // namespace
