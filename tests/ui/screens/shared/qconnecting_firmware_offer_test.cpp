// The connecting step's offer of a newer firmware, against a scripted connect-and-query: which
// modes give the core a prompt function, and what each of the prompt's buttons answers.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/back_end/back_end_fixture.h"
#include "file_management/file.h"
#include "support/gui_wait.h"
#include "support/windows/prompt_answers.h"
#include "procedures/dev_info.h"
#include "support/fakes/loopback_http_server.h"
#include "support/temp_folder.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/download_controller.h"
#include "ui/shell/qdata_terminal_controller.h"
#include "ui/shell/qfirmware_update_controller.h"
#include "ui/shell/qpairing_tool_controller.h"
#include "ui/shell/qreset_equalization_controller.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/shell/qrun_quick_measure_controller.h"

namespace {

using proc_t = qor::discovery_and_query_proc;
using qor::test::pump_until;
using qor3_qml_cpp::back_end;
using qor3_qml_cpp::qconnecting_screen;
using qor3_qml_cpp::screen_state;

// Every capability is on, so when a mode gives the core no prompt function, the reason is the mode
// and not the device.
struct garage_sub final : qor::dev_info_t {
    std::string friendly_name() const override { return "Garage Sub"; }
    std::string model_name() const override { return "FWT1"; }
    std::string brand_name() const override { return "Selcourt"; }
    std::string serial_number() const override { return "FW0001"; }
    std::string path() const override { return "usb-fwt1"; }
    bool is_demo() const override { return false; }
    bool supports_firmware_update() const override { return true; }
    bool supports_pairing() const override { return true; }
    bool supports_correction() const override { return true; }
};

// What the scripted connect-and-query was given, and the answers it got back.
struct attempt_record {
    // Guards the plain fields, which are written by the scripted step and by the answers that may
    // come from other threads.
    std::mutex mutex;
    int attempts = 0;
    bool offered = false;
    proc_t::firmware_prompt_callback prompt;
    std::vector<int> answers;
    // Atomic because the cancel function counts without taking the mutex.
    std::atomic<int> cancels{0};

    // Returns a copy, so the caller compares it without holding the mutex.
    std::vector<int> get_answers() {
        std::lock_guard<std::mutex> lock(mutex);
        return answers;
    }
    // Needed before a test enters another connecting step: connect_in waits for a count of exactly
    // 1, so an attempt left over from the step before would end the wait too early or make it
    // fail.
    void clear() {
        std::lock_guard<std::mutex> lock(mutex);
        attempts = 0;
        offered = false;
        prompt = nullptr;
        answers.clear();
        cancels = 0;
    }
};

// One mode: how the test enters its connecting step, and its screen.
struct mode {
    const char* name;
    // Whether the mode is expected to hand the core a prompt function.
    bool offers;
    std::function<void(back_end&)> enter;
    std::function<qconnecting_screen*(back_end&)> screen;
};

// The order matters: the tests that need an offering mode take quick measure as modes()[1]. The
// table is made once for all tests, so its functions are given the back-end of the running test
// instead of holding one.
const std::vector<mode>& modes() {
    using namespace qor3_qml_cpp;
    static const std::vector<mode> table{
        {"wizard", true,
         [](back_end& b) { b.set_current_run_qor_state(RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE::CONNECTING); },
         [](back_end& b) { return b.get_run_qor_controller()->get_connecting_screen(); }},
        {"quick measure", true,
         [](back_end& b) { b.set_current_quick_measure_state(QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::CONNECTING); },
         [](back_end& b) { return b.get_run_quick_measure_controller()->get_connecting_screen(); }},
        {"reset equalization", true,
         [](back_end& b) {
             b.set_current_reset_equalization_state(
                 RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE::CONNECTING);
         },
         [](back_end& b) { return b.get_reset_equalization_controller()->get_connecting_screen(); }},
        {"firmware update", false,
         [](back_end& b) {
             b.set_current_firmware_update_state(FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE::CONNECTING);
         },
         [](back_end& b) { return b.get_firmware_update_controller()->get_connecting_screen(); }},
        {"pairing tool", false,
         [](back_end& b) { b.set_current_pairing_tool_state(PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE::CONNECTING); },
         [](back_end& b) { return b.get_pairing_tool_controller()->get_connecting_screen(); }},
        {"data terminal", false,
         [](back_end& b) {
             b.set_current_data_terminal_state(DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE::CONNECTING);
         },
         [](back_end& b) { return b.get_data_terminal_controller()->get_connecting_screen(); }},
    };
    return table;
}

class firmware_offer_test : public ::testing::Test {
protected:
    firmware_offer_test() {
        // The home folder and the server address are set before back() first makes the back-end,
        // so that it starts with the temporary folder and the loopback server.
        qor::test::use_home(home);
        qor3_qml_cpp::download_controller::set_server_base(QString::fromStdString(server.base_address()));
    }
    // Ends the back-end while the folder, the server and the record its procedures use still
    // exist.
    ~firmware_offer_test() override { back_.reset(); }

    // Makes the back-end on the first call and returns the same one afterwards.
    back_end& back() {
        if (!back_) {
            auto options = qor::test::loopback_back_end_options();
            // The procedure and its cancel function hold the record by shared ownership, so a late
            // call still has somewhere to write.
            auto r = record;
            options.procedures.connect_and_query =
                [r](proc_t&, const qor::dev_info_t&, bool, proc_t::firmware_prompt_callback on_firmware_prompt,
                    std::function<void()>, std::function<void(std::string, std::string)>, std::function<void(unsigned)>,
                    proc_t::passcode_callback, std::function<void(proc_t::err_t)>, std::function<void()>,
                    proc_t::connected_callback) {
                    std::lock_guard<std::mutex> lock(r->mutex);
                    ++r->attempts;
                    // Read before the move on the next line, which would leave the function empty
                    // and make each mode look as if it offered nothing.
                    r->offered = static_cast<bool>(on_firmware_prompt);
                    r->prompt = std::move(on_firmware_prompt);
                    // Only counts the call and agrees. No callback follows, so the screen stays in
                    // its cancelling state, which the Cancel row below relies on.
                    return std::function<bool()>([r] {
                        ++r->cancels;
                        return true;
                    });
                };
            back_ = std::make_unique<back_end>(std::move(options));
            // The same four values that garage_sub reports, so the document and the target
            // describe one device.
            back_->get_file().accept_and_update_device_info({"Garage Sub", "FWT1", "Selcourt", "FW0001"});
            back_->set_target(std::make_shared<garage_sub>());
        }
        return *back_;
    }

    // Enters the mode's connecting step and waits for its one attempt.
    qconnecting_screen& connect_in(const mode& m) {
        m.enter(back());
        // EXPECT rather than ASSERT, as a function that returns a value cannot use the latter. A
        // second attempt would push the count past 1 and might fail the wait.
        EXPECT_TRUE(pump_until([&] {
            std::lock_guard<std::mutex> lock(record->mutex);
            return record->attempts == 1;
        }));
        return *m.screen(back());
    }

    // Takes quick measure back to discovery, which ends the connecting step and lets the next
    // connect_in enter it afresh.
    void leave_quick_measure_connecting() {
        back().set_current_quick_measure_state(qor3_qml_cpp::QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::DISCOVERY);
    }

    // The core asks from its own thread, as it does while connecting.
    void core_asks(const std::string& current, const std::string& offered) {
        // Copied under the lock but called without it: the answer handler takes the same mutex, so
        // an answer given during the call would otherwise deadlock.
        proc_t::firmware_prompt_callback prompt;
        {
            std::lock_guard<std::mutex> lock(record->mutex);
            prompt = record->prompt;
        }
        ASSERT_TRUE(prompt);
        auto r = record;
        // The join blocks the GUI thread, so the prompt function must return without waiting for
        // that thread. The prompt itself appears only once pump_until below runs the posted
        // events.
        std::thread([prompt, current, offered, r] {
            prompt(current, offered, [r](proc_t::firmware_prompt_result_t a) {
                std::lock_guard<std::mutex> lock(r->mutex);
                r->answers.push_back(a);
            });
        }).join();
        ASSERT_TRUE(pump_until([&] { return back().get_prompt()->get_active(); }));
    }

    qor::test::temp_folder home;
    qor::test::loopback_http_server server;
    std::shared_ptr<attempt_record> record = std::make_shared<attempt_record>();

private:
    // Declared last, so it is also the first member to be destroyed.
    std::unique_ptr<back_end> back_;
};

TEST_F(firmware_offer_test, only_the_wizard_quick_measure_and_reset_equalization_give_the_core_a_prompt) {
    // The wizard first: the tools' steps are entered whatever the step before them is doing.
    for (const auto& m : modes()) {
        SCOPED_TRACE(m.name);
        record->clear();
        qconnecting_screen& screen = connect_in(m);
        EXPECT_EQ(screen.get_offer_firmware_prompt(), m.offers);
        std::lock_guard<std::mutex> lock(record->mutex);
        EXPECT_EQ(record->offered, m.offers);
    }
}

TEST_F(firmware_offer_test, the_prompt_names_both_versions_with_yes_cancel_and_ignore) {
    qconnecting_screen& screen = connect_in(modes()[1]);
    core_asks("1.2.0", "1.3.0");
    auto* prompt = back().get_prompt();
    EXPECT_EQ(prompt->get_title(), "New firmware available");
    EXPECT_EQ(prompt->get_message(), "Would you like to update from version 1.2.0 to version 1.3.0?");
    EXPECT_EQ(qor::test::prompt_texts(*prompt), (QStringList{"Yes", "Cancel", "Ignore"}));
    // Showing the prompt answers nothing by itself, and the attempt goes on counting as working
    // while the user decides.
    EXPECT_TRUE(record->get_answers().empty());
    EXPECT_EQ(screen.get_state(), screen_state::working);
}

// Each row holds a button, the answers the core should then have, the screen's texts, the number
// of cancels and the state. "Yes", for example, gives one update answer and no cancel, while
// "Cancel" gives no answer and one cancel.
TEST_F(firmware_offer_test, each_button_answers_the_core_as_it_says) {
    struct row {
        const char* button;
        std::vector<int> answers;
        const char* title;
        const char* message;
        int cancels;
        screen_state state;
    };
    const row rows[] = {
        {"Yes", {proc_t::update}, "Updating Selcourt Garage Sub", "Please wait while updating", 0, screen_state::working},
        {"Ignore", {proc_t::ignore}, "Connecting to Selcourt Garage Sub", "Please wait while connecting", 0,
         screen_state::working},
        // Cancel gives the connection up as the Cancel button does; the core is not answered.
        {"Cancel", {}, "Disconnecting from Selcourt Garage Sub", "Please wait while cancelling connection", 1,
         screen_state::cancelling},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        record->clear();
        qconnecting_screen& screen = connect_in(modes()[1]);
        core_asks("0.5.0", "1.0.0");
        auto* prompt = back().get_prompt();
        for (auto* button : qor::test::prompt_buttons_of(*prompt)) {
            if (button->get_text() == r.button) {
                button->invoke_action();
            }
        }
        // No events are pumped between the press and these checks, so the answer, the texts and
        // the state all have to change within invoke_action itself.
        EXPECT_FALSE(prompt->get_active());
        EXPECT_EQ(record->get_answers(), r.answers);
        EXPECT_EQ(screen.get_title(), r.title);
        EXPECT_EQ(screen.get_message(), r.message);
        EXPECT_EQ(record->cancels.load(), r.cancels);
        EXPECT_EQ(screen.get_state(), r.state);
        leave_quick_measure_connecting();
    }
}

TEST_F(firmware_offer_test, an_answer_after_the_step_was_left_reaches_nobody) {
    qconnecting_screen& screen = connect_in(modes()[1]);
    core_asks("0.5.0", "1.0.0");
    leave_quick_measure_connecting();
    // The primary button is "Yes". It is pressed directly after the step was left, so without a
    // guard it would send update to the core and put the updating title on a screen nobody is on.
    back().get_prompt()->get_primary_button()->invoke_action();
    EXPECT_TRUE(record->get_answers().empty());
    EXPECT_NE(screen.get_title(), "Updating Selcourt Garage Sub");
}

}  // namespace
