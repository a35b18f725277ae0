/*
 * Checks how an opened USB connection transfers data: read sizes, time-outs, cancelled transfers,
 * vendor requests and missing pipes. The fixture's open goes through the real finder, because its
 * connect decides whether a device gets a decorator in front of the plain connection. Tests then
 * set the mode of the fake device, transfer once or twice, and compare the result, the exception
 * or the recorded waits. No real time passes, since the backend only reports its waits through
 * on_wait.
 */
#include "pals/common/usb/usb_device_connection_impl.h"

#include <gtest/gtest.h>

#include "pals/common/usb/usb_device_finder.h"
#include "support/fakes/fake_usb_backend.h"

namespace qor::mini_pals::discovery_and_connection {
namespace {

using qor::test::fake_usb_backend;
using qor::test::fake_usb_device;
using qor::test::fake_write_mode;

class UsbConnection : public ::testing::Test {
protected:
    // Attaches only this device, so the first check_once must return it. The fixture keeps the
    // finder, the backend and the hook, which lets a test hold just the connection. Calling open
    // again replaces the finder, so the loops below let their previous connection go out of scope
    // first.
    std::shared_ptr<device_connection> open(std::shared_ptr<fake_usb_device> device) {
        device_ = device;
        backend->attached = {device};
        backend->on_wait = [this](std::chrono::milliseconds d) { waited.push_back(d); };
        usb_connection_options o;
        // The start-up of older subwoofers would otherwise really pause here.
        o.legacy_pause = [](std::chrono::milliseconds) {};
        finder = std::make_unique<usb_device_finder>(backend, usb_finder_index, o);
        finder->send_discovery();
        hdevice_descriptor_t d;
        EXPECT_TRUE(finder->check_once(d));
        auto c = finder->connect(d, hook);
        // Waits recorded during discovery and connecting are dropped, so a test sees just those of
        // its own transfers.
        waited.clear();
        return c;
    }

    std::shared_ptr<fake_usb_backend> backend = std::make_shared<fake_usb_backend>();
    std::unique_ptr<usb_device_finder> finder;
    std::shared_ptr<fake_usb_device> device_;
    std::vector<std::chrono::milliseconds> waited;
    device_connection_interruption_hook hook;
};

// A plain read asks for the smaller of the capacity and the packet size: 255 against 64 gives 64,
// 10 against 64 gives 10, and 255 against 512 gives 255. A caller that wants more than one packet
// has to read again.
TEST_F(UsbConnection, ReadAsksForAtMostOnePacket) {
    struct read_case {
        std::shared_ptr<fake_usb_device> device;
        std::size_t capacity;
        std::size_t asked;
        std::size_t returned;
    };
    const std::vector<read_case> cases{
        {qor::test::make_cdc_device(0x1B35, 0x100A, 1, 7, "S", 64), 255, 64, 64},
        {qor::test::make_cdc_device(0x1B35, 0x100A, 1, 7, "S", 64), 10, 10, 10},
        {qor::test::make_cdc_device(0x1B35, 0x100A, 1, 7, "S", 512), 255, 255, 255},
        {qor::test::make_older_subwoofer(0x1B35, 0x1002, 0x0100, 1, 7, "S"), 255, 8, 8},
        // The decorator in front of it reads a whole packet and keeps the rest for later.
        {qor::test::make_older_subwoofer(0x1B35, 0x1002, 0x0100, 1, 7, "S"), 5, 8, 5},
    };
    for (auto const& c : cases) {
        auto connection = open(c.device);
        // The start-up of an older subwoofer already reads from the pipe, so those sizes have to
        // go before the one read under test.
        c.device->read_sizes.clear();
        // 300 bytes are more than the largest request of 255, so the amount of waiting data never
        // limits a result.
        c.device->in_pipe = std::string(300, 'x');
        std::vector<char> buffer(c.capacity);
        std::size_t n = connection->readBytes(buffer.data(), c.capacity, std::chrono::milliseconds(50));
        ASSERT_EQ(c.device->read_sizes.size(), 1u);
        EXPECT_EQ(c.device->read_sizes[0], c.asked);
        EXPECT_EQ(n, c.returned);
    }
}

// The caller's time-out is raised to at least 100 ms: 0 becomes 100, while 700 is used as given.
// Running out of time is a normal result of 0 bytes, not an exception.
TEST_F(UsbConnection, ReadTimeOutReturnsNothingAndWaitsAtLeast100ms) {
    auto connection = open(qor::test::make_cdc_device(0x1B35, 0x100A, 1, 7, "S"));
    char buffer[64];
    EXPECT_EQ(connection->readBytes(buffer, sizeof buffer, std::chrono::milliseconds(0)), 0u);
    EXPECT_EQ(connection->readBytes(buffer, sizeof buffer, std::chrono::milliseconds(700)), 0u);
    EXPECT_EQ(waited, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(100),
                                                               std::chrono::milliseconds(700)}));
}

// The time-out and the end of the transfer can cross. The cancel then finds a finished transfer,
// whose six bytes must be handed over, or a part of the device's answer would vanish.
TEST_F(UsbConnection, ATimedOutReadThatCompletedMeanwhileKeepsItsBytes) {
    auto device = qor::test::make_cdc_device(0x1B35, 0x100A, 1, 7, "S");
    auto connection = open(device);
    device->read_mode = qor::test::fake_read_mode::late_data;
    device->late_bytes = "VOL10;";
    char buffer[64] = {};
    ASSERT_EQ(connection->readBytes(buffer, sizeof buffer, std::chrono::milliseconds(100)), 6u);
    EXPECT_EQ(std::string(buffer, 6), "VOL10;");

    device->read_mode = qor::test::fake_read_mode::cancel_fails;
    EXPECT_EQ(connection->readBytes(buffer, sizeof buffer, std::chrono::milliseconds(100)), 0u)
        << "a read that cannot be cancelled is given up; it keeps its own buffer";
}

// An overflow status comes with the bytes that did arrive, and these are returned as from a normal
// read.
TEST_F(UsbConnection, AnOverrunReadStillDeliversItsBytes) {
    auto device = qor::test::make_cdc_device(0x1B35, 0x100A, 1, 7, "S");
    auto connection = open(device);
    device->in_pipe = "VOL10;";
    device->next_read_overflows = true;
    char buffer[64] = {};
    ASSERT_EQ(connection->readBytes(buffer, sizeof buffer, std::chrono::milliseconds(100)), 6u);
    EXPECT_EQ(std::string(buffer, 6), "VOL10;");
}

TEST_F(UsbConnection, WriteEndings) {
    struct write_case {
        fake_write_mode mode;
        std::size_t result;         // when it returns
        const char* raises;         // or the failure it raises
        bool written;
    };
    const std::vector<write_case> cases{
        {fake_write_mode::complete, 6, nullptr, true},
        // Timed out, but by the time of the cancel it had completed: its count counts.
        {fake_write_mode::time_out_already_done, 6, nullptr, true},
        // The cancel could not be started: nothing known, nothing counted.
        {fake_write_mode::time_out_cancel_fails, 0, nullptr, false},
        // Cancelled: the aborted write is a failure.
        {fake_write_mode::time_out_cancelled, 0, "transfer cancelled", false},
        {fake_write_mode::completion_fails, 0, "input/output error", false},
        {fake_write_mode::submit_fails, 0, "error unable to perform write", false},
    };
    for (auto const& c : cases) {
        auto device = qor::test::make_cdc_device(0x1B35, 0x100A, 1, 7, "S");
        auto connection = open(device);
        // Set after open, so that connecting is not affected by the failure.
        device->write_mode = c.mode;
        // When an exception is expected, the result in the table has no meaning and is not
        // compared.
        if (c.raises) {
            try {
                connection->sendBytes("VOL10;", 6);
                ADD_FAILURE() << "no exception for mode " << int(c.mode);
            } catch (dc_exception const& e) {
                EXPECT_STREQ(e.what(), c.raises);
                EXPECT_STREQ(e.name, "sendBytes");
            }
        } else {
            EXPECT_EQ(connection->sendBytes("VOL10;", 6), c.result) << int(c.mode);
        }
        EXPECT_EQ(!device->written.empty(), c.written) << int(c.mode);
        // A write that cannot even be submitted also closes the connection, so the caller has to
        // reconnect before trying again.
        if (c.mode == fake_write_mode::submit_fails) {
            EXPECT_FALSE(connection->is_open());
        }
    }
}

// sendBytes takes no time-out from its caller, so a stuck device can hold it for these six
// seconds.
TEST_F(UsbConnection, WriteWaitsSixSecondsBeforeCancelling) {
    auto device = qor::test::make_cdc_device(0x1B35, 0x100A, 1, 7, "S");
    auto connection = open(device);
    device->write_mode = fake_write_mode::time_out_already_done;
    EXPECT_EQ(connection->sendBytes("AB;", 3), 3u);
    EXPECT_EQ(waited, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(6000)});
}

TEST_F(UsbConnection, VendorRequests) {
    auto device = qor::test::make_cdc_device(0x1B35, 0x100A, 1, 7, "S");
    // The request function belongs to the more specific class, while open returns the general
    // device_connection. A failed cast gives null, which the assertion stops on.
    auto connection = std::dynamic_pointer_cast<usb_device_connection>(open(device));
    ASSERT_TRUE(connection);
    EXPECT_TRUE(connection->usb_send_vsr(640));
    ASSERT_EQ(device->control_requests.size(), 1u);
    // 0xC0 is the USB request type for a vendor request to the device with data going to the host.
    // The argument of usb_send_vsr travels in the value field.
    EXPECT_EQ(device->control_requests[0].request_type, 0xC0);
    EXPECT_EQ(device->control_requests[0].request, 0);
    EXPECT_EQ(device->control_requests[0].value, 640);
    EXPECT_EQ(device->control_requests[0].index, 0);

    device->vendor_requests_fail = true;
    EXPECT_FALSE(connection->usb_send_vsr(0));

    connection->close(hook);
    EXPECT_FALSE(connection->usb_send_vsr(0)) << "no interface: false, nothing sent, no raise";
    // The request that failed was sent and is counted; the one after close was not.
    EXPECT_EQ(device->control_requests.size(), 2u);
}

TEST_F(UsbConnection, TransfersWithoutAPipeRaiseNullInterface) {
    auto no_in = qor::test::make_cdc_device(0x1B35, 0x100A, 1, 7, "S");
    // The data interface keeps a single endpoint. Its address 0x02 lacks the direction bit 0x80,
    // so it is an OUT endpoint and there is nothing to read from.
    no_in->config.interfaces[1].endpoints = {{0x02, 0x02, 64, 0}};
    auto connection = open(no_in);
    char buffer[8];
    try {
        connection->readBytes(buffer, sizeof buffer, std::chrono::milliseconds(10));
        FAIL() << "no exception";
    } catch (dc_exception const& e) {
        EXPECT_STREQ(e.what(), "error: null interface");
        EXPECT_STREQ(e.name, "readBytes");
    }
    // Connecting succeeds with one pipe missing, and the pipe that exists stays usable after the
    // failed read.
    EXPECT_EQ(connection->sendBytes("A;", 2), 2u);

    connection->close(hook);
    try {
        connection->sendBytes("A;", 2);
        FAIL() << "no exception";
    } catch (dc_exception const& e) {
        EXPECT_STREQ(e.what(), "error: null interface");
        EXPECT_STREQ(e.name, "sendBytes");
    }
    EXPECT_EQ(connection->getInfo().serial_number, "S") << "getInfo stays valid after close";
}

}  // namespace
}  // namespace qor::mini_pals::discovery_and_connection
