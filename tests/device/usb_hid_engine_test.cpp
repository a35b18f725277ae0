// The USB and HID transports end to end: found through the multi finder over fake buses, then
// driven by command generators through the command engine, each in its transport's form.

#include <gtest/gtest.h>

#include <map>

#include "device/basic_command.h"
#include "device/basic_command_generator.h"
#include "device/connection_helper.h"
#include "pals/common/discovery_and_connection/make_finder.h"
#include "pals/common/discovery_and_connection/hex_text.h"
#include "pals/common/hid/hid_device_finder.h"
#include "pals/common/usb/usb_device_finder.h"
#include "support/fakes/fake_hid_backend.h"
#include "support/fakes/fake_usb_backend.h"

namespace qor::mini_pals::discovery_and_connection {
namespace {

using qor::test::fake_hid_backend;
using qor::test::fake_hid_device;
using qor::test::fake_usb_backend;
using qor::test::fake_usb_device;
using namespace std::chrono_literals;

// Engine time that moves only when someone waits.
class virtual_clock : public engine_clock {
public:
    time_point now() override { return t; }
    // Returns at once and only moves the time forward, so long timeouts cost no real waiting.
    void sleep_for(std::chrono::milliseconds d) override { t += d; }
    time_point t{};
};

// A device of the ordinary protocol: setters are echoed and stored, queries answered with the
// stored value; a refusing device answers "!" and the request.
std::function<std::string(std::string const&)> ascii_device(bool const& accepts) {
    // Held by shared_ptr so that copies of the returned function share one store. `accepts` is
    // captured by reference: flipping the flag changes the device's answers later, and the flag
    // must outlive the function.
    auto values = std::make_shared<std::map<std::string, std::string>>();
    return [values, &accepts](std::string const& written) {
        std::string out;
        std::size_t start = 0;
        while (start < written.size()) {
            std::size_t end = written.find(';', start);
            // A last piece without a `;` is handled as a full request. One write may hold several
            // requests, and their answers are joined in the same order.
            if (end == std::string::npos) end = written.size();
            const std::string part = written.substr(start, end - start);
            start = end + 1;
            if (!accepts) {
                out += "!" + part + ";";
            } else if (!part.empty() && part.back() == '?') {
                const std::string code = part.substr(0, part.size() - 1);
                // A code that was never set is answered with an empty value, because the map
                // creates the missing entry.
                out += code + (*values)[code] + ";";
            } else {
                // The code is the leading run of capitals: "VOL12" stores "12" under "VOL".
                std::size_t i = 0;
                while (i < part.size() && std::isupper(static_cast<unsigned char>(part[i]))) ++i;
                (*values)[part.substr(0, i)] = part.substr(i);
                out += part + ";";
            }
        }
        return out;
    };
}

// An older subwoofer's command: the single-letter text, then the decorator's "<GET>" for the
// echo. An empty line takes the text; the echo must be the text without its ";".
class letter_command : public command {
public:
    explicit letter_command(std::string text) : text_(std::move(text)) {}
    command_request setter() override { return {text_, 5000ms, true}; }
    command_request getter() override { return {get_, 5000ms, true}; }
    VSR verify_setter(std::string_view reply) override { return reply.empty() ? VSR::accepted : VSR::unrelated; }
    VGR verify_getter(std::string_view reply) override {
        // For "t3;" the echo must be "t3": one character shorter and otherwise equal. An echo that
        // still has its `;` fails.
        return text_.size() == reply.size() + 1 && text_.starts_with(reply) ? VGR::done : VGR::failed;
    }
    std::string_view result_value() override { return {}; }
    std::string_view description() override { return text_; }

private:
    std::string text_;
    std::string get_ = "<GET>";
};

// Sets up two USB devices and one HID device behind a single finder. The device callbacks refer
// back to members of this object, so it must stay where it was constructed.
struct transports {
    std::shared_ptr<fake_usb_backend> usb = std::make_shared<fake_usb_backend>();
    std::shared_ptr<fake_hid_backend> hid = std::make_shared<fake_hid_backend>();
    std::shared_ptr<virtual_clock> clock = std::make_shared<virtual_clock>();
    bool accepts = true;
    std::shared_ptr<fake_usb_device> cdc;
    std::shared_ptr<fake_usb_device> older;
    std::shared_ptr<fake_hid_device> hid_sub;
    std::shared_ptr<device_finder> finder;

    transports() {
        // Waits inside the fake buses advance the same clock as the engine's own, so both sides
        // agree on when a timeout has passed. The clock is captured by copy, which keeps it alive
        // with the backend.
        usb->on_wait = [c = clock](std::chrono::milliseconds d) { c->t += d; };
        hid->on_wait = usb->on_wait;

        cdc = qor::test::make_cdc_device(0x24F3, 0x0010, 1, 4, "CDC-1");
        cdc->respond = ascii_device(accepts);
        older = qor::test::make_older_subwoofer(0x1B35, 0x1002, 0x0101, 2, 4, "OLD-1");
        // An empty line accepts the command and "!" refuses it.
        older->respond = [this](std::string const&) { return std::string(accepts ? "\n" : "!\n"); };
        usb->attached = {cdc, older};

        hid_sub = std::make_shared<fake_hid_device>();
        hid_sub->path = "/dev/hidraw3";
        hid_sub->product_name = "Cinema sub";
        hid_sub->product_code = "SHG012";
        hid_sub->serial_number = L"HG-77";
        // Acceptance is an exact echo. The extra byte makes the refused answer differ from what
        // was sent.
        hid_sub->respond = [this](std::vector<std::uint8_t> const& p) {
            if (accepts) return p;
            std::vector<std::uint8_t> refused = p;
            refused.push_back(0xEE);
            return refused;
        };
        hid->devices = {hid_sub};

        finder_config config;
        // The finder is given its slot index from outside and stamps it on what it reports; the
        // tests compare it with the slot constants.
        config.usb = [u = usb](std::size_t index) {
            usb_connection_options o;
            // Replaces the pause of the older devices, which would not go through the virtual
            // clock.
            o.legacy_pause = [](std::chrono::milliseconds) {};
            return std::make_shared<usb_device_finder>(u, index, o);
        };
        config.hid = [h = hid](std::size_t index) { return std::make_shared<hid_device_finder>(h, index); };
        // Asking for usb alone brings in the HID finder too, as the discovery tests below rely on.
        finder = make_finder({AppConnection::usb}, nullptr, config);
    }

    std::vector<hdevice_descriptor_t> discover() {
        finder->send_discovery();
        std::vector<hdevice_descriptor_t> found;
        hdevice_descriptor_t d;
        // The cap keeps a finder that never runs dry from hanging the test. The descriptor is
        // reset after each hit so that one device's fields cannot leak into the next.
        while (found.size() < 100 && finder->check_once(d)) {
            found.push_back(d);
            d = hdevice_descriptor_t{};
        }
        return found;
    }

    // A missing code marks the test as failed but does not stop it; the caller goes on with an
    // empty descriptor.
    hdevice_descriptor_t find(std::vector<hdevice_descriptor_t> const& all, std::string const& code) {
        for (auto const& d : all)
            if (d.code_name == code) return d;
        ADD_FAILURE() << "not found: " << code;
        return {};
    }
};

TEST(UsbHidEndToEnd, EachDeviceIsFoundOncePerDiscovery) {
    transports t;
    // Repeated rounds show that a new discovery reports known devices again, once each.
    for (int round = 0; round < 3; ++round) {
        auto found = t.discover();
        ASSERT_EQ(found.size(), 3u) << "round " << round;
        std::map<std::string, int> seen;
        for (auto const& d : found) ++seen[d.code_name];
        EXPECT_EQ(seen, (std::map<std::string, int>{{"SC8", 1}, {"HS101", 1}, {"SHG012", 1}}));
        EXPECT_EQ(t.find(found, "SC8").finder_index, usb_finder_slot);
        EXPECT_EQ(t.find(found, "SHG012").finder_index, hid_finder_slot);
        EXPECT_EQ(t.find(found, "SHG012").serial_number, "HG-77");
    }
}

TEST(UsbHidEndToEnd, TheMultiFinderRotatesBetweenTheUsbAndHidSlots) {
    transports t;
    auto second_cdc = qor::test::make_cdc_device(0x24F3, 0x0011, 1, 5, "CDC-2");
    t.usb->attached.push_back(second_cdc);
    // The copy keeps the serial number and differs in its path alone, yet it is reported as a
    // device of its own.
    auto second_hid = std::make_shared<fake_hid_device>(*t.hid_sub);
    second_hid->path = "/dev/hidraw4";
    t.hid->devices.push_back(second_hid);

    t.finder->send_discovery();
    std::vector<std::size_t> slots;
    hdevice_descriptor_t d;
    while (t.finder->check_once(d)) slots.push_back(d.finder_index);
    // Three USB devices and two HID ones: the slots alternate until HID runs out, and the last USB
    // device follows.
    EXPECT_EQ(slots, (std::vector<std::size_t>{3, 4, 3, 4, 3})) << "one report per call, slots taking turns";
}

// `what` only labels failure messages; `accepts` drives the fake devices and `succeeds` is the
// verdict expected from each transport.
struct verdict_case {
    const char* what;
    bool accepts;
    bool succeeds;
};

class UsbHidThroughTheEngine : public ::testing::TestWithParam<verdict_case> {};

TEST_P(UsbHidThroughTheEngine, SameVerdictsForEquivalentAnswers) {
    auto const& c = GetParam();
    transports t;
    auto found = t.discover();
    ASSERT_EQ(found.size(), 3u);
    device_connection_interruption_hook hook;

    // The CDC device: plain commands, set and read back.
    {
        auto connection = t.finder->connect(t.find(found, "SC8"), hook);
        connection_helper engine(connection, t.clock);
        // The returned object is kept in a variable so that it lasts until the end of the block.
        auto settings = engine.apply_settings({{}, false, false});
        basic_command_generator generator;
        generator.emplace_command(basic_command::validate_mode::both, "volume", "VOL", "12");
        generator.emplace_command(basic_command::validate_mode::both, "bass", "BAS", "3");
        // Switched only now, so that discovery and connecting get normal answers and the refusal
        // hits the commands alone. It is set back afterwards, since the next device shares the
        // flag.
        t.accepts = c.accepts;
        EXPECT_EQ(engine.execute(&generator), c.succeeds) << "CDC, " << c.what;
        // Holds in the refusing case as well: the first command is sent before the answer can stop
        // the run.
        EXPECT_EQ(t.cdc->written.front(), "VOL12;");
        t.accepts = true;
    }
    // The older subwoofer: each command, then "<GET>" for its echo.
    {
        auto connection = t.finder->connect(t.find(found, "HS101"), hook);
        connection_helper engine(connection, t.clock);
        auto settings = engine.apply_settings({{}, false, false});
        basic_pcommand_generator generator;
        generator.append_command(std::make_unique<letter_command>("t3;"));
        generator.append_command(std::make_unique<letter_command>("h0;"));
        t.accepts = c.accepts;
        EXPECT_EQ(engine.execute(&generator), c.succeeds) << "older subwoofer, " << c.what;
        EXPECT_EQ(t.older->written.front(), "t3;") << "the pseudo-command never reaches the device";
        // Checks all the writes, since "<GET>" is meant for the transport, which supplies the echo
        // itself.
        for (auto const& w : t.older->written) EXPECT_EQ(w.find('<'), std::string::npos) << w;
        t.accepts = true;
    }
    // The HID subwoofer: hex-encoded commands, one report each.
    {
        auto connection = t.finder->connect(t.find(found, "SHG012"), hook);
        connection_helper engine(connection, t.clock);
        auto settings = engine.apply_settings({{}, false, false});
        basic_command_generator generator;
        generator.emplace_command(basic_command::validate_mode::both, "start sweep", "0505", "", set_only);
        generator.emplace_command(basic_command::validate_mode::both, "stop sweep", "0606", "", set_only);
        // Drops the reports sent while finding and connecting, so that front() below is the first
        // command.
        t.hid_sub->output_reports.clear();
        t.accepts = c.accepts;
        EXPECT_EQ(engine.execute(&generator), c.succeeds) << "HID, " << c.what;
        // Fatal on purpose, because front() on an empty container is undefined.
        ASSERT_FALSE(t.hid_sub->output_reports.empty());
        auto const& first = t.hid_sub->output_reports.front();
        // The text "0505" is decoded from hex to the two bytes 5 and 5, which follow two leading
        // bytes in the report.
        EXPECT_EQ((std::vector<std::uint8_t>{first[0], first[1], first[2], first[3]}),
                  (std::vector<std::uint8_t>{1, 2, 5, 5}));
    }
}

// Test names are built from `accepts` alone and must be unique, so a further case with the same
// flag would need another naming rule.
INSTANTIATE_TEST_SUITE_P(Verdicts, UsbHidThroughTheEngine,
                         ::testing::Values(verdict_case{"device takes every command", true, true},
                                           verdict_case{"device refuses", false, false}),
                         [](auto const& info) { return info.param.accepts ? "Accepted" : "Refused"; });

}  // namespace
}  // namespace qor::mini_pals::discovery_and_connection
