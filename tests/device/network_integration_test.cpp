// The network road end to end on loopback: discovery, TCP, the command engine, properties.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "device/basic_command_generator.h"
#include "device/basic_property_impl.h"
#include "device/command_parser_impl.h"
#include "device/command_value_text.h"
#include "device/connection_helper.h"
#include "pals/common/discovery_and_connection/make_finder.h"
#include "support/fakes/fake_network_device.h"
#include "support/log_capture.h"

namespace dc = qor::mini_pals::discovery_and_connection;
using namespace std::chrono_literals;
using qor::basic_command;
using qor::basic_command_generator;
using qor::connection_helper;
using qor::test::fake_network_device;
using qor::test::reply_chunk;
using mode = qor::basic_command::validate_mode;

namespace {

// Set during static initialization, so capture is in place before a test body runs. The fixture
// asserts it, because the log checks below would mean nothing without it.
const bool capture = qor::test::install_log_capture();

// Bind and broadcast ports are the same on loopback, so whatever the finder broadcasts lands in
// its own socket.
dc::finder_config loopback_config(std::uint16_t port) {
    dc::finder_config c;
    c.network.bind_address = "127.0.0.1";
    c.network.bind_port = port;
    c.network.broadcast_address = "127.0.0.1";
    c.network.broadcast_port = port;
    return c;
}

// Gives up after 400 tries with 5 ms between them, about two seconds. `out` is written only on
// success, and each try starts from a fresh descriptor so that no fields carry over.
bool poll_device(dc::device_finder& f, dc::hdevice_descriptor_t& out) {
    for (int i = 0; i < 400; ++i) {
        dc::hdevice_descriptor_t d;
        if (f.check_once(d)) {
            out = d;
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

basic_command_generator one(basic_command c) {
    basic_command_generator g;
    g.emplace(std::move(c));
    return g;
}

class network_road : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(capture);
        qor::test::clear_captured_log();
        device.set_responder(fake_network_device::key_value(
            {{"VOL", "-30"}, {"PWR", "0"}, {"IDS", "1.5.12"}, {"IDF", "Den"}, {"SPC", "0000"}, {"CPC", "1"}}));
        // The port is free when picked; should another test take it first, pick again.
        std::uint16_t port = 0;
        // Only dc_exception leads to another attempt; other exceptions end the test. When the loop
        // stops on success, `port` is the one the finder holds, and the announcement below must go
        // there.
        for (int attempt = 0; attempt < 5 && !finder; ++attempt) {
            port = qor::test::free_udp_port();
            try {
                finder = dc::make_finder({qor::AppConnection::network}, nullptr, loopback_config(port));
            } catch (const dc::dc_exception&) {
            }
        }
        ASSERT_TRUE(finder);
        // The finder's own query comes back to it, as a broadcast does, before the device speaks.
        finder->send_discovery();
        // Gives the looped-back query time to queue ahead of the announcement, so polling has to
        // get past it to reach the device.
        std::this_thread::sleep_for(20ms);
        device.announce_to(port);
        ASSERT_TRUE(poll_device(*finder, found));
        announce_port = port;
    }

    // Kept out of SetUp because some tests need discovery only, or make a connection of their own.
    void open() {
        connection = finder->connect(found, hook);
        engine = std::make_unique<connection_helper>(connection);
    }

    // Members are destroyed in reverse order: the engine and the connection go first, the finder
    // after them, and the device outlives them all.
    fake_network_device device{{"  Living Room", "HM8", "SN000123", 0}};
    std::shared_ptr<dc::device_finder> finder;
    dc::hdevice_descriptor_t found;
    std::uint16_t announce_port = 0;
    dc::device_connection_interruption_hook hook;
    std::shared_ptr<dc::device_connection> connection;
    std::unique_ptr<connection_helper> engine;
};

}  // namespace

TEST_F(network_road, discovery_reports_the_device_and_flags_unavailable) {
    // The device announces the name with two leading spaces, and the finder trims them.
    EXPECT_EQ(found.friendly_name, "Living Room");
    EXPECT_EQ(found.code_name, "HM8");
    EXPECT_EQ(found.serial_number, "SN000123");
    EXPECT_EQ(found.path, "127.0.0.1");
    EXPECT_EQ(found.port, device.tcp_port());
    EXPECT_EQ(found.finder_index, 1u);
    EXPECT_FALSE(found.unavailable);
    dc::hdevice_descriptor_t d;
    EXPECT_FALSE(finder->check_once(d));  // nothing else: the query was not a device

    // Only the last field differs from the first identity, apart from the spaces. A device that
    // was already reported must be reported again when its availability changes.
    device.set_identity({"Living Room", "HM8", "SN000123", 1});
    device.announce_to(announce_port);
    ASSERT_TRUE(poll_device(*finder, d));
    EXPECT_TRUE(d.unavailable);
}

TEST_F(network_road, commands_get_the_verdicts_of_their_replies) {
    open();
    // Echo accepted, answer confirmed.
    auto set = one(basic_command(mode::both, "volume", "VOL", "-20"));
    EXPECT_TRUE(engine->execute(&set));

    // A wrong value is asked again after a tenth of the delay.
    int queries = 0;
    // The first query gets -25, which does not match the -20 just set, and the second gets the
    // right value. The counter is captured by reference, so it outlives the single call.
    device.set_responder([&](const std::string& r) -> std::vector<reply_chunk> {
        if (r == "VOL?") return {{++queries == 1 ? "VOL-25;" : "VOL-20;"}};
        return {{r + ";"}};
    });
    auto again = one(basic_command(mode::both, "volume", "VOL", "-20", 400ms));
    // Marks where this command's requests begin, since the device's list still holds those of the
    // step before.
    const auto before = device.request_count();
    EXPECT_TRUE(engine->execute_internal(&again));
    // The setter appears once and the query twice: a wrong answer repeats the question without
    // writing the value again.
    auto reqs = device.requests();
    EXPECT_EQ(std::vector<std::string>(reqs.begin() + before, reqs.end()),
              (std::vector<std::string>{"VOL-20", "VOL?", "VOL?"}));

    // "!" to a setter, "!CODE?" to a query.
    device.set_responder([](const std::string& r) -> std::vector<reply_chunk> {
        if (r == "PWR1") return {{"!;"}};
        if (r == "IDS?") return {{"!IDS?;"}};
        return {{r + ";"}};
    });
    auto refused = one(basic_command(mode::both, "power", "PWR", "1", 300ms));
    EXPECT_FALSE(engine->execute_internal(&refused));
    auto failed = one(basic_command(mode::both, "ids", "IDS"));
    EXPECT_FALSE(engine->execute_internal(&failed));
    // The two refusals end in different phases: "!" fails while the setter's reply is awaited,
    // "!IDS?" while the query's is.
    EXPECT_TRUE(qor::test::log_contains("Got error during execution in 'waitAndVerifySetResult'"));
    EXPECT_TRUE(qor::test::log_contains("Got error during execution in 'waitAndVerifyGetResult'"));

    // A reply split over reads, with an unsolicited line ahead of it.
    std::vector<std::string> unsolicited;
    engine->set_unsolicited_handler([&](std::string&& l) {
        unsolicited.push_back(l);
        return false;
    });
    device.set_responder([](const std::string& r) -> std::vector<reply_chunk> {
        // The chunks "ID", "S2.0" and ".1;" are delayed so that they arrive in separate reads, and
        // must be joined to "IDS2.0.1". Stripping the code leaves "2.0.1". PWR1 belongs to another
        // code, so it goes to the handler and does not fail the query.
        if (r == "IDS?") return {{"PWR1;"}, {"ID", 20ms}, {"S2.0", 20ms}, {".1;", 20ms}};
        return {{r + ";"}};
    });
    auto ids = one(basic_command(mode::both, "ids", "IDS"));
    EXPECT_TRUE(engine->execute_internal(&ids));
    EXPECT_EQ(ids.at(0).result_value(), "2.0.1");
    EXPECT_EQ(unsolicited, (std::vector<std::string>{"PWR1"}));
}

TEST_F(network_road, a_dropped_connection_is_retried_on_a_new_one) {
    open();
    auto power = one(basic_command(mode::both, "power", "PWR", "1", 500ms));
    EXPECT_TRUE(engine->execute(&power));
    device.drop_connection();
    // Lets the close reach this side, so the next execute meets a dead connection.
    std::this_thread::sleep_for(20ms);
    // The same generator is run a second time, so execution has to begin at its first command
    // again and not where the last run ended.
    EXPECT_TRUE(engine->execute(&power));
    // One connection from open() and exactly one made by the retry.
    EXPECT_EQ(device.connections_accepted(), 2u);
    EXPECT_TRUE(qor::test::log_contains("Connected to device: Living Room"));

    // Without a device to come back to, the retry fails and says why.
    device.set_refusing(true);
    device.drop_connection();
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(engine->execute(&power));
}

TEST_F(network_road, a_pending_connect_is_abandoned_through_the_hook) {
    // With its backlog full the listener neither completes nor refuses a connection, which keeps
    // connect pending long enough to be cancelled.
    qor::test::full_backlog_listener listener;
    ASSERT_TRUE(listener.saturated());
    dc::hdevice_descriptor_t stuck = found;
    stuck.port = listener.port();
    // Carries the cancel function from the connecting thread to this one. A promise accepts one
    // value only, so a second registration would throw.
    std::promise<std::function<void()>> registered;
    dc::device_connection_interruption_hook cancellable;
    cancellable.register_cancel = [&](std::function<void()>&& c) { registered.set_value(std::move(c)); };
    // connect blocks, so it needs a thread of its own. The lambda returns the outcome as text, and
    // the comparison happens on the test thread. If an assertion below leaves early, the
    // destructor of `attempt` waits for the thread before the locals captured by reference go
    // away.
    auto attempt = std::async(std::launch::async, [&]() -> std::string {
        try {
            finder->connect(stuck, cancellable);
            return "connected";
        } catch (const dc::dc_exception& e) {
            return e.what();
        }
    });
    auto cancel = registered.get_future();
    ASSERT_EQ(cancel.wait_for(10s), std::future_status::ready);
    // The first get() fetches the cancel function, and the second pair of parentheses calls it.
    cancel.get()();
    ASSERT_EQ(attempt.wait_for(10s), std::future_status::ready);
    // A cancelled attempt is reported with the same text as a timeout, so callers cannot tell them
    // apart by the message.
    EXPECT_EQ(attempt.get(), "timeout while connecting");
}

TEST_F(network_road, properties_and_parsed_queries_round_trip) {
    open();
    qor::basic_property_impl volume("master_volume", "VOL", qor::base_basic_property_impl::int_checker);
    auto write = volume.set_value(-25);
    EXPECT_TRUE(engine->execute(write.get()));
    // Wipes the cached value, so the comparison below can only pass if the read brought -25 back
    // from the device, whose table began at -30.
    volume.assign(qor::invalid_property{});
    auto read = volume.check_value();
    EXPECT_TRUE(engine->execute(read.get()));
    EXPECT_TRUE(qor::property_equals(volume.get_value(), qor::property_value{-25}));

    qor::version_t version;
    // The parser writes into `version` while the query executes, so the variable has to outlive
    // the generator.
    qor::ref_command_generator query({std::make_shared<qor::command_parser>(
        qor::command_parser::selection_parser(version), mode::both, "firmware", "IDS")});
    EXPECT_TRUE(engine->execute(&query));
    EXPECT_EQ(version, (qor::version_t{1, 5, 12}));
}

TEST_F(network_road, secrets_are_refused_or_masked_and_names_cleaned) {
    open();
    qor::basic_property_impl passcode("passcode", "SPC", qor::base_basic_property_impl::string_checker);
    qor::command_property unlock("check_passcode", "CPC");
    qor::basic_property_impl name("friendly_name", "IDF", qor::base_basic_property_impl::string_checker);

    const auto before = device.request_count();
    // Secrets holding a separator are refused outright, whereas names are stripped: removing a
    // character from a passcode would silently send a different one. The exception comes from
    // set_value, before there is a command to execute.
    EXPECT_THROW(passcode.set_value(std::string("98;7")), qor::command_value_refused);
    EXPECT_THROW(passcode.set_value(std::string("9876\r")), qor::command_value_refused);
    EXPECT_THROW(unlock.set_value(std::string("19;PWR1")), qor::command_value_refused);
    // Leaves time for a wrongly sent request to arrive before the count is compared.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(device.request_count(), before);  // nothing was sent

    auto set_pass = passcode.set_value(std::string("9876"));
    EXPECT_TRUE(engine->execute(set_pass.get()));
    auto read_pass = passcode.check_value();
    EXPECT_TRUE(engine->execute(read_pass.get()));
    // This code contains "9876" as well, so the single search of the log below covers both
    // secrets.
    auto send_unlock = unlock.set_value(std::string("19876"));
    EXPECT_TRUE(engine->execute(send_unlock.get()));
    // A late echo of the secret arrives while another command waits.
    device.send_unsolicited("SPC9876;");
    auto rename = name.set_value(std::string("Den;PWR1"));
    EXPECT_TRUE(engine->execute(rename.get()));
    auto check = name.check_value();
    EXPECT_TRUE(engine->execute(check.get()));
    // The `;` is removed from the name, so "PWR1" survives as text inside it and is stored by the
    // device as such.
    EXPECT_TRUE(qor::property_equals(name.get_value(), qor::property_value{std::string("DenPWR1")}));
    EXPECT_TRUE(device.wait_for_requests(before + 6));
    const auto reqs = device.requests();
    // The device must still receive the real passcode: masking applies to the log, not to the
    // bytes sent.
    EXPECT_NE(std::find(reqs.begin(), reqs.end(), "SPC9876"), reqs.end());
    EXPECT_EQ(std::find(reqs.begin(), reqs.end(), "PWR1"), reqs.end());  // no smuggled command

    const auto log = qor::test::captured_log();
    // Covers sent commands, awaited replies and the late echo alike, because the log is scanned as
    // a whole.
    for (const auto& record : log) {
        EXPECT_EQ(record.find("9876"), std::string::npos) << record;
    }
    // The command code stays readable and only the value is replaced, so the log still shows what
    // was exchanged.
    EXPECT_TRUE(qor::test::log_contains("TX: 'SPC***;'"));
    EXPECT_TRUE(qor::test::log_contains("TX: 'CPC***;'"));
    EXPECT_TRUE(qor::test::log_contains("RX: SPC***"));
}
