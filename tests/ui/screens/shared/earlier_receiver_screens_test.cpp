// The connecting and quick measure screens over an earlier-family receiver: the real context
// query and quick measurement on the scripted earlier receiver, the screens as they are.

#include <gtest/gtest.h>

#include <QStringList>

#include <future>
#include <memory>
#include <string>

#include "support/back_end/back_end_fixture.h"
#include "screens/shared/fake_dev_info.h"
#include "support/gui_wait.h"
#include "procedures/measurement/quick_measurement_proc.h"
#include "support/profiles/gn4_test_support.h"
#include "support/profiles/gn2_models.h"
#include "support/windows/prompt_answers.h"
#include "support/fakes/connection_holder_for_tests.h"
#include "support/devices/earlier_receivers.h"
#include "support/fakes/synthetic_capture.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/tools/qquick_measure_screen.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/shell/qrun_quick_measure_controller.h"
#include "ui/widgets/qprompt.h"

namespace {

using qor::discovery_and_query_proc;
using QM = qor3_qml_cpp::QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE;

// A base of its own, made before the back-end and destroyed after it: the device outlives the
// procedures the back-end's screens still hold.
struct earlier_receiver_parts {
    // holder() hands this engine's connection and clock to the procedures, while the tests set and
    // read the receiver's values through its device member, so both sides work on the same
    // scripted state.
    qor::test::engine_over_device device{qor::test::scripted_earlier_receiver()};
    std::shared_ptr<qor::test::synthetic_capture> capture = std::make_shared<qor::test::synthetic_capture>();
};

// Discovery is the one step played by hand: the connect-and-query replacement keeps the screen's
// connected callback, and a test calls it with holder() when the device is to count as found.
class earlier_receiver_screens : protected earlier_receiver_parts, public qor::test::back_end_test {
protected:
    // The replacements are in place before a test body first calls back(). The type picks the
    // model that holder() puts over the device.
    explicit earlier_receiver_screens(qor::gn2_model_type type = 2) : type(type) {
        procedures.connect_and_query = [this](discovery_and_query_proc&, const qor::dev_info_t&, bool,
                                              discovery_and_query_proc::firmware_prompt_callback,
                                              std::function<void()>, std::function<void(std::string, std::string)>,
                                              std::function<void(unsigned)>,
                                              discovery_and_query_proc::passcode_callback,
                                              std::function<void(discovery_and_query_proc::err_t)>,
                                              std::function<void()>,
                                              discovery_and_query_proc::connected_callback connected) {
            // The parameter hides the member of the same name, so "this->" is what makes the
            // callback outlive the call. Without it the member would stay empty and the tests
            // would have nothing to call.
            this->connected = std::move(connected);
            // This is what the screen calls to cancel the attempt. There is nothing running to
            // stop, so it agrees at once.
            return std::function<bool()>([] { return true; });
        };
        // The real quick measurement, with the demonstration microphone in place of the chosen one.
        procedures.quick_measurement = [this](auto holder, auto, auto on_error, auto on_canceled, auto on_result) {
            qor::microphone_info demo;
            demo.kind = 3;
            // The microphone chosen on the screen is the argument dropped here. The holder and the
            // three callbacks pass through untouched, so errors, cancellation and results reach
            // the screen as they would in the application.
            return qor::quick_measurement_proc::build_quick_measurement_proc(
                std::move(holder), capture->make_handle(demo), std::move(on_error), std::move(on_canceled),
                std::move(on_result));
        };
    }
    std::shared_ptr<qor::connection_holder> holder() {
        // The back-end's own dispatcher, as the application's connections have: the back-end
        // joins it before it removes the GUI thread's context, so no callback of a procedure
        // the back-end is tearing down can reach the context as it goes.
        return qor::test::make_holder(back().dispatcher(), &qor::test::gn2_of_type(type), device.connection,
                                      device.clock);
    }

    qor::gn2_model_type type;
    // Empty until an activated screen starts its attempt, which is why the tests assert it before
    // they call it.
    discovery_and_query_proc::connected_callback connected;
};

TEST_F(earlier_receiver_screens, the_configuration_is_queried_on_connecting_and_fills_the_document) {
    back().set_target(qor::test::make_device("Living Room"));
    // The device answers nothing until the screen has been seen querying.
    std::promise<void> release;
    // Each request waits at the gate until release is set, and later ones pass straight through.
    // The shared future can be copied along with the lambda, which a plain future could not. The
    // wait blocks the sending thread, so the query must not send from the test's own thread, where
    // the release comes from.
    device.connection->on_send = [d = device.device, gate = release.get_future().share()](std::string_view request) {
        gate.wait();
        return d->answer(request);
    };
    auto* s = back().get_run_qor_controller()->get_connecting_screen();
    s->activate();
    ASSERT_TRUE(connected);
    connected(holder());
    // With the gate closed the query cannot get past its first request, so the message checked
    // next is stable however fast the worker is.
    qor::test::settle_events(5);
    EXPECT_EQ(s->get_message(), "Querying configuration...");
    release.set_value();
    // The answers arrive on another thread and reach the screen through the event loop, so the
    // test has to keep pumping events rather than just wait.
    ASSERT_TRUE(qor::test::pump_until([&] { return s->get_message() == "Connection Complete"; }));
    EXPECT_FALSE(back().get_prompt()->get_active());
    ASSERT_TRUE(back().get_file().measurement_metadata.verify_measurement_context());
    EXPECT_EQ(device.device->value("QORREQ"), "0");
}

TEST_F(earlier_receiver_screens, a_height_selection_past_its_last_brings_the_connection_error_prompt) {
    // The value has to be on the device before connected() starts the query that reads it. No gate
    // is needed here, as the test waits for the prompt the failure brings.
    device.device->set("QORH1S", "0B");
    back().set_target(qor::test::make_device("Living Room"));
    auto* s = back().get_run_qor_controller()->get_connecting_screen();
    s->activate();
    ASSERT_TRUE(connected);
    connected(holder());
    qor3_qml_cpp::qprompt& prompt = *back().get_prompt();
    ASSERT_TRUE(qor::test::pump_until([&] { return prompt.get_active(); }));
    EXPECT_EQ(s->get_message(), "Querying configuration...");
    EXPECT_EQ(prompt.get_title(), "Connection Error");
    EXPECT_EQ(qor::test::shown_prompt_texts(prompt), (QStringList{"Retry", "Cancel"}));
    // A failed query must not leave a context in the document that passes verification, even
    // though the receiver's other values were good.
    EXPECT_FALSE(back().get_file().measurement_metadata.verify_measurement_context());
    EXPECT_TRUE(qor::test::answer_prompt_with(prompt, "Cancel"));
    EXPECT_TRUE(qor::test::pump_until([&] { return !prompt.get_active(); }));
}

class earlier_receiver_quick_measure : public earlier_receiver_screens {
protected:
    // The test below takes its expected speakers from gn2_of_type(9), so this number and that one
    // have to change together.
    earlier_receiver_quick_measure() : earlier_receiver_screens(9) {}
};

TEST_F(earlier_receiver_quick_measure, every_profile_and_speaker_is_listed_and_processing_is_never_offered) {
    // The connection is set first and the state goes straight to the measurement, skipping the
    // connecting step, so the screen finds a connection when it is entered.
    back().set_connection(holder());
    back().set_current_quick_measure_state(QM::QUICK_MEASURE);
    auto& s = *back().get_run_quick_measure_controller()->get_quick_measure_screen();
    ASSERT_TRUE(qor::test::pump_until([&] { return s.get_interaction_enabled(); }));
    EXPECT_EQ(s.get_profile()->values(), (QStringList{"Profile 1", "Profile 2"}));
    const auto& speakers = qor::test::gn2_of_type(9).capabilities().speakers;
    for (int profile = 0; profile < 2; ++profile) {
        SCOPED_TRACE(profile);
        s.get_profile()->set_index(profile);
        // The profile change may reach the speaker list through posted events, so they are run
        // before the lists and the button are read.
        qor::test::settle_events(5);
        EXPECT_EQ(static_cast<std::size_t>(s.get_speaker()->values().size()), speakers.size());
        EXPECT_FALSE(s.get_apply_processing()->get_visible());
        EXPECT_FALSE(s.get_apply_processing()->get_enabled());
    }
    EXPECT_EQ(device.device->value("QORREQ"), "1");
}

}  // namespace
