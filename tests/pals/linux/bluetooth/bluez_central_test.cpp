#include <gtest/gtest.h>

#include <spdlog/spdlog.h>

#include <thread>

#include "device/basic_command.h"
#include "device/basic_command_generator.h"
#include "device/connection_helper.h"
#include "pals/common/bluetooth/bluetooth_device_finder.h"
#include "pals/common/discovery_and_connection/make_finder.h"
#include "pals/common/logging/log_helper.h"
#include "pals/linux/bluetooth/bluez_central.h"
#include "support/fakes/fake_bluez.h"
#include "support/fakes/private_dbus.h"
#include "support/temp_folder.h"

using namespace std::chrono_literals;
using qor::basic_command;
using qor::basic_command_generator;
using qor::connection_helper;
using qor::mini_pals::bluetooth::bluez_central;
using qor::mini_pals::discovery_and_connection::bluetooth_device_finder;
using qor::mini_pals::discovery_and_connection::device_connection_interruption_hook;
using qor::mini_pals::discovery_and_connection::hdevice_descriptor_t;

namespace {

bool find_within(qor::mini_pals::discovery_and_connection::device_finder& f, hdevice_descriptor_t& out,
                 std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        f.send_discovery();
        if (f.check_once(out)) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

std::string device_answer(const std::string& command) {
    if (command.size() > 2 && command.compare(command.size() - 2, 2, "?;") == 0) {
        return command.substr(0, command.size() - 2) + "-35;";
    }
    return command;  // a setter is answered by its echo
}

}  // namespace

TEST(bluez_central, finds_connects_and_runs_commands_over_a_private_bus) {
    qor::test::private_dbus bus;
    qor::test::fake_bluez bluez(bus.address(), {.address = "C0:FF:EE:00:00:01",
                                                .name = "HOLSUB01|Den sub|v1",
                                                .alias = "C0-FF-EE-00-00-01",
                                                .service_uuid = "5461b27b-e747-4867-bb63-6d0397e5fb57"});
    bluez.reply = device_answer;

    bluetooth_device_finder finder(2, bluez_central::create(bus.address()));
    hdevice_descriptor_t d;
    ASSERT_TRUE(find_within(finder, d, 5s));
    EXPECT_EQ(d.friendly_name, "Den sub");  // from Name, not Alias
    EXPECT_EQ(d.code_name, "HOLSUB01");
    EXPECT_EQ(d.serial_number, "C0:FF:EE:00:00:01");

    const auto filter = bluez.discovery_filter();
    ASSERT_EQ(filter.count("UUIDs"), 1u);
    EXPECT_EQ(filter.at("UUIDs").get<std::vector<std::string>>(),
              std::vector<std::string>{"00001800-0000-1000-8000-00805f9b34fb"});
    EXPECT_EQ(filter.at("Transport").get<std::string>(), "le");
    EXPECT_TRUE(filter.at("DuplicateData").get<bool>());

    device_connection_interruption_hook hook;
    auto connection = finder.connect(d, hook);
    ASSERT_TRUE(connection && connection->is_open());

    connection_helper engine(connection);
    basic_command_generator commands;
    commands.emplace_command(basic_command::validate_mode::setter_only, "name", "IDF",
                             "A rather long friendly name");
    commands.emplace_command(basic_command::validate_mode::getter_only, "volume", "VOL");
    EXPECT_TRUE(engine.execute(&commands));
    EXPECT_EQ(commands.at(1).result_value(), "-35");

    const auto writes = bluez.writes();
    ASSERT_GE(writes.size(), 3u);
    EXPECT_EQ(writes[0].size(), 20u);
    EXPECT_EQ(std::string(writes[0].begin(), writes[0].end()), "IDFA rather long fri");
    for (const auto& w : writes) {
        EXPECT_LE(w.size(), 20u);
    }
    connection->close(hook);
    EXPECT_FALSE(connection->is_open());
}

TEST(bluez_central, without_bluez_the_finder_reports_nothing_and_says_so_once_each) {
    qor::test::temp_folder tmp;
    qor::mini_pals::logging::LogHelper::InitializeLogging(tmp.str());
    qor::test::private_dbus bus;  // a bus on which no org.bluez runs

    for (const std::string& address : {bus.address(), std::string("unix:path=/nonexistent/bus")}) {
        bluetooth_device_finder finder(2, bluez_central::create(address));
        finder.send_discovery();
        finder.send_discovery();
        hdevice_descriptor_t d;
        EXPECT_FALSE(finder.check_once(d));
        device_connection_interruption_hook hook;
        d.finder_index = 2;
        EXPECT_EQ(finder.connect(d, hook), nullptr);
        finder.suspend();
    }
    spdlog::apply_all([](const std::shared_ptr<spdlog::logger>& l) { l->flush(); });
    const std::string log = qor::test::read_file(tmp / "QorLog.txt");
    size_t count = 0;
    for (auto pos = log.find("Bluetooth unavailable"); pos != std::string::npos;
         pos = log.find("Bluetooth unavailable", pos + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 2u) << log;
}

namespace {

// A transport that always has one device to report.
class one_device_finder : public qor::mini_pals::discovery_and_connection::device_finder {
public:
    void suspend() override {}
    void send_discovery() override {}
    bool check_once(hdevice_descriptor_t& out) override {
        out.code_name = "DEMO";
        return true;
    }
    std::shared_ptr<qor::mini_pals::discovery_and_connection::device_connection> connect(
        hdevice_descriptor_t const&, device_connection_interruption_hook&) override {
        return nullptr;
    }
};

}  // namespace

TEST(bluez_central, without_bluez_discovery_goes_on_with_the_other_transports) {
    using qor::AppConnection;
    qor::test::private_dbus bus;
    auto config = qor::mini_pals::discovery_and_connection::default_finder_config();
    const std::string address = bus.address();
    config.bluetooth = [address](std::size_t index) -> std::shared_ptr<qor::mini_pals::discovery_and_connection::device_finder> {
        return std::make_shared<bluetooth_device_finder>(index, bluez_central::create(address));
    };
    auto finder = qor::mini_pals::discovery_and_connection::make_finder(
        {AppConnection::bluetooth, AppConnection::demo}, std::make_shared<one_device_finder>(), config);
    finder->send_discovery();
    for (int i = 0; i < 4; ++i) {
        hdevice_descriptor_t d;
        ASSERT_TRUE(finder->check_once(d));
        EXPECT_EQ(d.code_name, "DEMO");
    }
    finder->suspend();
}
