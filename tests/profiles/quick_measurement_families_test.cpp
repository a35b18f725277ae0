// The quick measurement of every family that has one, through the family's own profile and the
// real procedure over a simulated or scripted device of the family, with a live (not
// demonstration) microphone: a take that fails, then a good one, then the screen stops and
// leaves. The device must hear the run opened once, the sweep started, stopped and started
// again, and the run closed once at the end; it must not be taken out of the measurement in
// between, and it ends released.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pals/common/discovery_and_connection/hex_text.h"
#include "pals/common/hid/hid_device_finder.h"
#include "procedures/measurement/quick_measurement_proc.h"
#include "support/profiles/gn4_test_support.h"
#include "support/profiles/gn2_models.h"
#include "profiles/electrostatic/sc_esl.h"
#include "profiles/hid_subwoofers/sc_hg_subs.h"
#include "support/profiles/older_subwoofer_rig.h"
#include "profiles/multizone_amplifiers/rzm.h"
#include "profiles/speaker_pair/tallow_55k.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/subwoofers/ozb_subs.h"
#include "support/profiles/zuv_models.h"
#include "simulator/device_shim_lyd_ia.h"
#include "simulator/device_shim_ozb.h"
#include "support/fakes/connection_holder_for_tests.h"
#include "support/devices/electrostatic.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_hid_backend.h"
#include "support/devices/multizone_amplifiers.h"
#include "support/fakes/scripted_connection.h"
#include "support/devices/earlier_receivers.h"
#include "support/devices/current_receivers.h"
#include "support/fakes/shim_answers.h"
#include "support/devices/speaker_pair.h"
#include "support/fakes/synthetic_capture.h"
#include "support/fakes/test_dispatcher.h"
#include "support/devices/wireless.h"
#include "support/noted_callbacks.h"

namespace qor {
namespace {

namespace dac = mini_pals::discovery_and_connection;
using namespace std::chrono_literals;
using texts = std::vector<std::string>;
using key_values = std::vector<std::pair<std::string, std::string>>;

// Hands each text the device receives to the test, on the engine's thread.
using hear_fn = std::function<void(std::string)>;

// A family's device as the procedure reaches it.
struct family_device {
    // A plain pointer to one of the profiles, which this struct does not own.
    target_profile const* profile = nullptr;
    std::shared_ptr<dac::device_connection> connection;
    std::shared_ptr<test::fake_clock> clock;
    // The device's value of a key; none for a device that keeps no keys.
    std::function<std::string(std::string const&)> value;
    // Whatever else the connection needs alive.
    std::shared_ptr<void> keep;
};

// A simulated device answering on the engine's thread over a scripted connection.
family_device shim_device(target_profile const& profile, std::shared_ptr<device_shim::device_shim> device,
                          hear_fn hear) {
    // The handler and the value function both hold the device by shared pointer, so it lives as
    // long as either of them, even after the caller's pointer is gone.
    family_device d;
    d.profile = &profile;
    d.clock = std::make_shared<test::fake_clock>();
    auto connection = std::make_shared<test::scripted_connection>(d.clock);
    connection->on_send = [device, hear = std::move(hear)](std::string_view text) {
        // The text is reported before the device handles it, so the record is in the order of
        // sending and includes a text that gets no useful answer.
        hear(std::string(text));
        return std::vector<std::string>{test::shim_answers(*device, text)};
    };
    d.connection = connection;
    d.value = [device](std::string const& key) { return device->read_value(key); };
    return d;
}

family_device scripted_device(target_profile const& profile, std::shared_ptr<test::scripted_receiver> device,
                              hear_fn hear) {
    // Differs from the simulated case in that the receiver supplies the complete list of replies
    // itself and reads its keys through its own function.
    family_device d;
    d.profile = &profile;
    d.clock = std::make_shared<test::fake_clock>();
    auto connection = std::make_shared<test::scripted_connection>(d.clock);
    connection->on_send = [device, hear = std::move(hear)](std::string_view text) {
        hear(std::string(text));
        return device->answer(text);
    };
    d.connection = connection;
    d.value = [device](std::string const& key) { return device->value(key); };
    return d;
}

template <class P>
P const& model_named(std::vector<target_profile const*> const& models, std::string_view code) {
    // The first model with the name is taken. One that is not a P throws from the cast, and an
    // unknown name throws below, so a mistyped row fails at once.
    for (auto const* p : models) {
        if (p->name() == code) return dynamic_cast<P const&>(*p);
    }
    throw std::runtime_error("no model " + std::string(code));
}

family_device simulated_subwoofer(device_shim::OZB_TYPES kind, hear_fn hear) {
    // The device is built first because its own model code selects the profile, which keeps the
    // two matched for either kind.
    auto device = std::make_shared<device_shim::device_shim_ozb>("", kind, std::istringstream("{}"));
    return shim_device(model_named<ozb_subs>(ozb_subs::models(), device->model_code()), device, std::move(hear));
}

// The older subwoofer behind the fake USB bus and the real legacy decorator.
family_device older_subwoofer(hear_fn hear) {
    auto const& model = model_named<usb_subs>(usb_subs::models(), "HS101");
    auto bus = std::make_shared<test::older_subwoofer_bus>(model, 0x0101);
    // The handler captures the inner device and not the bus. The bus holds the USB device and so
    // this handler, and capturing the bus here would make a cycle that is never freed.
    bus->usb_device->respond = [device = bus->device, hear = std::move(hear)](std::string const& written) {
        hear(written);
        return device->answer(written);
    };
    auto finder = bus->make_finder();
    // Discovery has to be sent before the finder is polled for a device; the single check that
    // follows must find it or the set-up throws.
    finder->send_discovery();
    dac::hdevice_descriptor_t found;
    if (!finder->check_once(found)) throw std::runtime_error("the finder reported no older subwoofer");
    dac::device_connection_interruption_hook hook;
    family_device d;
    d.profile = &model;
    d.connection = finder->connect(found, hook);
    // The clock is the bus's own, so that the procedure and the bus share one notion of time.
    d.clock = bus->clock;
    // The bus has to outlive this function, and the returned device is what keeps it. No value
    // function is set, so this family's rows must list no keys: calling an empty std::function
    // throws.
    d.keep = bus;
    return d;
}

// The HID subwoofer behind the fake HID backend, echoing every report; what it hears is each
// report's payload in hexadecimal.
family_device hid_subwoofer(hear_fn hear) {
    auto backend = std::make_shared<test::fake_hid_backend>();
    auto sub = std::make_shared<test::fake_hid_device>();
    sub->path = "/dev/hidraw3";
    sub->product_name = "Cinema sub";
    sub->product_code = "SHG010";
    sub->serial_number = L"HG-10";
    sub->respond = [hear = std::move(hear)](std::vector<std::uint8_t> const& payload) {
        // The payload bytes 05 05 become the text "0505", which lets HID reports be compared in
        // the same lists as text commands.
        hear(dac::encode_hex_upper(payload.data(), payload.size()));
        return std::optional<std::vector<std::uint8_t>>(payload);
    };
    backend->devices = {sub};
    family_device d;
    d.clock = std::make_shared<test::fake_clock>();
    // Waits in the backend advance the fake clock instead of taking real time. The clock is
    // captured by copy because the local struct is returned.
    backend->on_wait = [clock = d.clock](std::chrono::milliseconds w) { clock->advance(w); };
    auto finder = std::make_shared<dac::hid_device_finder>(backend);
    finder->send_discovery();
    dac::hdevice_descriptor_t found;
    if (!finder->check_once(found)) throw std::runtime_error("the finder reported no HID subwoofer");
    dac::device_connection_interruption_hook hook;
    d.profile = &model_named<sc_hg_subs>(sc_hg_subs::models(), "SHG010");
    d.connection = finder->connect(found, hook);
    // Keeps the backend, and through it the fake device, alive after this function returns. As
    // with the older subwoofer, there are no keys to read.
    d.keep = backend;
    return d;
}

struct family_row {
    const char* family;
    std::function<family_device(hear_fn)> make;
    // Which of the context's profiles and of that profile's speakers is measured.
    std::size_t profile_index;
    // An index into the measured speakers, not a sweep code: in the multi-zone row, index 1 leads
    // to the command ending in 2.
    std::size_t speaker_index;
    texts set_up;
    // The last entry doubles as the marker that run() counts, so it must not occur in the set-up,
    // in the sweep-off or twice in this list.
    texts sweep_on;
    texts sweep_off;
    // Sent when the run is cancelled. It is kept apart from the sweep-off because several families
    // also give back control here.
    texts tear_down;
    // What the screen's leaving sends (the profile's release of the device).
    texts leave;
    // The device's keys once the run has stopped, and once the screen has left.
    key_values after_stop;
    key_values after_leaving;
};

// The texts sent, without the query that checks the setter sent just before it.
texts without_checks(texts const& sent) {
    // For example, "Z2POW1;" followed by "Z2POW?;" leaves just the setter, because it starts with
    // the query's text up to the question mark. "IDS?;" stays, since the setter before it begins
    // differently.
    texts out;
    for (auto const& t : sent) {
        const bool query = t.ends_with("?;");
        // A query is compared with the last text kept, and that must be a setter. So two checks in
        // a row after one setter are both dropped, while two equal queries in a row, such as
        // "BTPAIR?;", both stay.
        if (query && !out.empty() && !out.back().ends_with("?;") &&
            out.back().starts_with(t.substr(0, t.size() - 2))) {
            continue;
        }
        out.push_back(t);
    }
    return out;
}

// Takes pointers so that the lists are not copied into the initializer list; they need to exist
// just for the duration of the call.
texts joined(std::initializer_list<texts const*> parts) {
    texts out;
    for (auto const* p : parts) out.insert(out.end(), p->begin(), p->end());
    return out;
}

// One run of the procedure over one family's device.
class quick_run : public test::noted_callbacks {
public:
    // The device must exist before the procedure, which is built from its profile, connection and
    // clock. The callbacks capture this object, so it has to stay at one address for its whole
    // life.
    explicit quick_run(family_row const& row) {
        device = row.make([this](std::string text) { note([&] { sent.push_back(std::move(text)); }); });
        proc = quick_measurement_proc::build_quick_measurement_proc(
            test::make_holder(&dispatcher, device.profile, device.connection, device.clock), capture->make_handle(),
            [this](quick_measurement_proc::err_t e) { note([&] { errors.push_back(e); }); },
            [this] { note([&] { ++canceled; }); }, [this](CCurve const&, double) { note([&] { ++results; }); });
    }
    // The procedure is destroyed first, while everything its callbacks touch still exists. The
    // capture is stopped here too, because a failed assertion in run() can return before its own
    // stop.
    ~quick_run() {
        proc.reset();
        capture->stop_background();
        dispatcher.drain();
    }

    // Returns nothing because the fatal assertions need a void function. Each wait is a step that
    // must be complete before the next begins, and the list of sent texts is compared as a whole
    // at the end.
    void run(family_row const& row) {
        proc->prepare([this] { note([&] { ++prepared; }); });
        // An error also ends the wait, and the next line then reports it instead of leaving a
        // timeout.
        ASSERT_NO_FATAL_FAILURE(wait_until([&] { return prepared == 1 || !errors.empty(); }, 60s));
        ASSERT_TRUE(errors.empty()) << errors.front();
        const auto profiles = proc->profiles();
        ASSERT_LT(row.profile_index, profiles.size());
        auto const* profile = profiles[row.profile_index];
        const auto speakers = proc->measured_speakers(profile);
        ASSERT_LT(row.speaker_index, speakers.size());
        // Drops what the preparation sent, so that the comparison starts with the set-up of the
        // run.
        note([&] { sent.clear(); });

        // The sweep-on's last command is its own (the speaker is chosen so that the set-up does
        // not send it too).
        const std::string& sweep = row.sweep_on.back();
        proc->start(false, profile, speakers[row.speaker_index]);
        // One occurrence of the marker means that the first take has begun, which is the moment
        // for making it fail.
        ASSERT_NO_FATAL_FAILURE(wait_until([&] { return count_sent(sweep) == 1; }, 60s));
        // Nothing is heard yet, so no take is complete: the next poll meets the failure.
        capture->inject_error("AudioUnitRender() failed");
        // A second occurrence proves that the sweep was restarted after the failure. No sound is
        // supplied before that, so the first take cannot finish on its own.
        ASSERT_NO_FATAL_FAILURE(wait_until([&] { return count_sent(sweep) == 2; }, 60s));
        capture->run_in_background(65536, 5ms);
        // At least one result, not exactly one, because the capture goes on and more may arrive
        // before the cancellation.
        ASSERT_NO_FATAL_FAILURE(wait_until([&] { return results >= 1 || !errors.empty(); }, 60s));
        EXPECT_TRUE(proc->cancel());
        ASSERT_NO_FATAL_FAILURE(wait_until([&] { return canceled == 1; }, 60s));
        capture->stop_background();
        // Read before the cleanup starts, so these values are due to the stop alone and not to the
        // profile's release of the device.
        for (auto const& [key, value] : row.after_stop) {
            EXPECT_EQ(device.value(key), value) << "after the stop: " << key;
        }
        proc->cleanup([this] { note([&] { ++cleaned_up; }); });
        ASSERT_NO_FATAL_FAILURE(wait_until([&] { return cleaned_up == 1; }, 60s));
        for (auto const& [key, value] : row.after_leaving) {
            EXPECT_EQ(device.value(key), value) << "after leaving: " << key;
        }
        // Lets work still queued finish before the record is compared.
        dispatcher.drain();

        std::lock_guard lock(mutex);
        EXPECT_TRUE(errors.empty());
        // The comparison is exact in order and number. A second set-up or an early tear-down
        // between the two sweeps would add texts and fail, which is how the run is shown to be
        // opened and closed once.
        EXPECT_EQ(without_checks(sent), joined({&row.set_up, &row.sweep_on, &row.sweep_off, &row.sweep_on,
                                                &row.tear_down, &row.leave}));
    }

    family_device device;
    std::shared_ptr<test::synthetic_capture> capture = std::make_shared<test::synthetic_capture>();
    test::test_dispatcher dispatcher;
    std::unique_ptr<quick_measurement_proc> proc;
    std::vector<quick_measurement_proc::err_t> errors;
    int prepared = 0;
    int canceled = 0;
    int cleaned_up = 0;
    int results = 0;
};

TEST(quick_measurement_families, a_failed_take_stops_and_restarts_the_sweep_and_the_run_is_closed_once_at_the_end) {
    // Each row is filled by position in the order of the fields of family_row. The texts are
    // listed as they look after the checking queries have been taken out.
    const std::vector<family_row> rows = {
        {"stereo amplifier",
         [](hear_fn hear) {
             // This set-up expects its two settings twice in a row. They are setters and not
             // queries, so the filter keeps both.
             return shim_device(stereo_amp_and_preamp::stereo_integrated_amp(),
                                std::make_shared<device_shim::device_shim_lyd_ia>("", std::istringstream("{}")),
                                std::move(hear));
         },
         0,
         0,
         {"CTRL1;", "QORMEN0;", "QORPRC0;", "QORMEN0;", "QORPRC0;"},
         {"QORCRP0001;"},
         {"QORCRP0000;"},
         {"QORCRP0000;", "CTRL0;"},
         {"CTRL0;"},
         {{"CTRL", "0"}, {"QORCRP", "0000"}},
         {{"CTRL", "0"}}},
        {"multi-zone amplifier, second zone",
         [](hear_fn hear) {
             // Both indices are 1, the second zone and its second speaker, hence the Z2 prefix and
             // the sweep code 2. The stop gives back CTRL2, while leaving writes CTRL0, so the two
             // keys are checked at different moments.
             return shim_device(model_named<rzm>(rzm::models(), "VMZ4"),
                                test::make_four_zone_amplifier({{"Z2QORVAL", "1"}}), std::move(hear));
         },
         1,
         1,
         {"Z2POW1;", "CTRL21;", "Z2QORMEN0;", "Z2QORPRC0;"},
         {"Z2QORCRP2;"},
         {"Z2QORCRP0;", "IDS?;"},
         {"Z2QORCRP0;", "IDS?;", "CTRL20;"},
         {"CTRL00;"},
         {{"CTRL2", "0"}, {"Z2QORCRP", "0"}},
         {{"CTRL2", "0"}, {"CTRL0", "0"}}},
        {"wireless speaker",
         [](hear_fn hear) {
             return shim_device(test::zuv_multi(), test::make_wireless_speaker("Holmund Wave Two Plus"),
                                std::move(hear));
         },
         0,
         2,
         {"CTRL1;"},
         {"QORCRP3;"},
         {"QORCRP0;"},
         {"QORCRP0;", "CTRL0;"},
         {"CTRL0;"},
         {{"CTRL", "0"}, {"QORCRP", "0"}},
         {{"CTRL", "0"}}},
        {"electrostatic pair",
         [](hear_fn hear) {
             // Commands go to both speakers of the pair, with and without the F1 prefix. The order
             // is part of the expectation: the sweep-off names the prefixed one last, the
             // tear-down first.
             return shim_device(model_named<sc_esl>(sc_esl::models(), "SE1x2"), test::make_electrostatic_pair("SE1x2"),
                                std::move(hear));
         },
         0,
         1,
         {"F1QORREQ1;", "QORREQ1;"},
         {"F1QORCRP1;"},
         {"QORCRP0;", "F1QORCRP0;"},
         {"F1QORCRP0;", "QORCRP0;", "F1QORREQ0;", "QORREQ0;"},
         {"QORREQ0;", "F1QORREQ0;"},
         {{"QORREQ", "0"}, {"F1QORREQ", "0"}, {"F1QORCRP", "0"}},
         {{"QORREQ", "0"}, {"F1QORREQ", "0"}}},
        {"newer powered subwoofer",
         [](hear_fn hear) { return simulated_subwoofer(device_shim::OZB_HOLMUND_SECOND, std::move(hear)); },
         0,
         0,
         {"CTRL1;", "QORMEN0;", "QORPRC0;"},
         {"QORCLS-6;", "QORCRP1;"},
         {"QORCLS-6;", "QORCRP0;"},
         {"QORCLS-6;", "QORCRP0;", "CTRL0;"},
         {"CTRL0;"},
         {{"CTRL", "0"}, {"QORCRP", "0"}},
         {{"CTRL", "0"}}},
        {"older powered subwoofer",
         [](hear_fn hear) { return simulated_subwoofer(device_shim::OZB_SELCOURT, std::move(hear)); },
         0,
         0,
         {"CTRL1;", "QORMEN0;", "QORPRC0;"},
         {"QORCLS0;", "QORCRP1;"},
         {"QORCLS0;", "QORCRP0;"},
         {"QORCLS0;", "QORCRP0;", "CTRL0;"},
         {"CTRL0;"},
         {{"CTRL", "0"}, {"QORCRP", "0"}},
         {{"CTRL", "0"}}},
        {"older USB subwoofer", older_subwoofer, 0, 0, {"t4;"}, {"t3;"}, {"t4;"}, {"t1;", "t0;"},
         {"V2;", "t1;", "t0;"}, {}, {}},
        {"HID subwoofer", hid_subwoofer, 0, 0, {}, {"0505"}, {"0606"}, {"0606"}, {}, {}, {}},
        {"current processor",
         [](hear_fn hear) {
             // Here the stop ends the sweep and sends nothing for control. "CTRL00;" is the key
             // CTRL0 set to 0, and it comes on leaving.
             return scripted_device(test::gn4_model(gn4_model_type::processor), test::scripted_processor(),
                                    std::move(hear));
         },
         0,
         0,
         {"Z1QORMEN0;", "Z1QORPRC0;"},
         {"Z1QORCRP00000010;"},
         {"Z1QORCRP00000000;"},
         {"Z1QORCRP00000000;"},
         {"CTRL00;"},
         {{"Z1QORCRP", "00000000"}},
         {{"CTRL0", "0"}}},
        {"earlier receiver",
         [](hear_fn hear) {
             // The set-up itself sends "QORCRP0001;", so the second speaker is measured: its
             // "QORCRP0002;" occurs in the sweep-on alone and can serve as the marker.
             return scripted_device(test::gn2_of_type(9), test::scripted_earlier_receiver(), std::move(hear));
         },
         0,
         1,
         {"Z1MUT1;", "QORCRP0001;", "QORCRP0;", "Z1MUT0;"},
         {"QORCRP0002;"},
         {"QORCRP0000;"},
         {"QORCRP0000;"},
         {"QORREQ0;"},
         {{"QORCRP", "0000"}},
         {{"QORREQ", "0"}}},
        {"speaker pair",
         [](hear_fn hear) {
             // Starting the right speaker first silences both, so the earlier texts recur in the
             // sweep-off and just the final "rQORCRP1;" marks a start. The two pairing queries on
             // leaving follow no matching setter and are kept.
             return shim_device(tallow_55k::T55K(), test::make_speaker_pair_speaker(true), std::move(hear));
         },
         0,
         1,
         {"lQORMEN0;", "rQORMEN0;", "lQORPRC0;", "rQORPRC0;"},
         {"lQORCRP0;", "lQORCLS0;", "rQORCRP0;", "rQORCLS0;", "rQORCLS0;", "rQORCRP1;"},
         {"lQORCRP0;", "lQORCLS0;", "rQORCRP0;", "rQORCLS0;"},
         {"lQORCRP0;", "lQORCLS0;", "rQORCRP0;", "rQORCLS0;"},
         {"BTPAIR?;", "BTPAIR?;", "lCTRL0;", "rCTRL0;"},
         {{"lQORCRP", "0"}, {"rQORCRP", "0"}},
         {{"lCTRL", "0"}, {"rCTRL", "0"}}},
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.family);
        // A new object for each row, destroyed at the end of the pass, so no counters or texts
        // carry over. A fatal assertion leaves run() but not this loop, and the remaining families
        // are still tried.
        quick_run run(row);
        run.run(row);
    }
}

}  // namespace
}  // namespace qor
