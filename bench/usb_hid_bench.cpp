// The per-command cost of the transports' own translation layers: HID hex framing and the
// older subwoofers' pseudo-command decorator, over in-memory devices.

#include <benchmark/benchmark.h>

#include <cstring>
#include <deque>

#include "pals/common/discovery_and_connection/hex_text.h"
#include "pals/common/hid/hid_device_connection.h"
#include "pals/common/usb/old_ozb_subs_connection.h"

namespace dac = qor::mini_pals::discovery_and_connection;

namespace {

// Answers every output report with its own payload.
class echo_hid : public dac::hid_device_io {
public:
    // Holds just the latest report: a second write before a read replaces the first. The length
    // must fit the 64-byte store.
    int write(std::uint8_t const* data, std::size_t length) override {
        std::memcpy(report_, data, length);
        pending_ = true;
        return static_cast<int>(length);
    }
    // Each write can be read back once; a further read returns 0 at once, whatever the timeout.
    // The copy takes the length the reader asks for, not the length written, so a longer read also
    // returns bytes left in the store.
    int read_timeout(std::uint8_t* data, std::size_t length, int) override {
        if (!pending_) return 0;
        pending_ = false;
        std::memcpy(data, report_, length);
        return static_cast<int>(length);
    }

private:
    std::uint8_t report_[64] = {};
    bool pending_ = false;
};

class echo_hid_backend : public dac::hid_backend {
public:
    std::vector<dac::hid_enumerated_device> enumerate(std::uint16_t, std::uint16_t) override { return {}; }
    // The path is ignored and every open gives a fresh device, so no report carries over between
    // connections.
    std::shared_ptr<dac::hid_device_io> open_path(std::string const&) override {
        return std::make_shared<echo_hid>();
    }
};

// Accepts every command with an empty line.
class quiet_usb : public dac::usb_device_connection {
public:
    dac::hdevice_descriptor_t getInfo() override { return {}; }
    // Arms exactly one answer; readBytes hands it out and then returns 0 until the next send.
    std::size_t sendBytes(void const*, std::size_t length) override {
        answered_ = false;
        return length;
    }
    std::size_t readBytes(void* buffer, std::size_t, std::chrono::milliseconds) override {
        if (answered_) return 0;
        answered_ = true;
        static_cast<char*>(buffer)[0] = '\n';
        return 1;
    }
    bool is_open() override { return true; }
    void close(dac::device_connection_interruption_hook&) override {}
    void reconnect(dac::device_connection_interruption_hook&) override {}
    bool usb_send_vsr(int) override { return true; }
    void usb_set_option(int) override {}

private:
    // Starts as answered, so a read before any send finds nothing.
    bool answered_ = true;
};

void BM_hid_command_round_trip(benchmark::State& state) {
    dac::hdevice_descriptor_t d;
    d.path = "bench";
    dac::device_connection_interruption_hook hook;
    dac::hid_device_connection connection(std::make_shared<echo_hid_backend>(), d, hook);
    // The argument counts payload bytes and each takes two hex digits: 52 gives 104 digits, or 105
    // characters with the semicolon.
    const std::string command(static_cast<std::size_t>(state.range(0)) * 2, 'A');
    const std::string text = command + ";";
    char reply[256];
    for (auto _ : state) {
        connection.sendBytes(text.data(), text.size());
        // The echo is ready as soon as sendBytes returns, so a zero timeout is enough and no
        // waiting is measured. DoNotOptimize keeps the result from being discarded.
        benchmark::DoNotOptimize(connection.readBytes(reply, sizeof reply, std::chrono::milliseconds(0)));
    }
}
BENCHMARK(BM_hid_command_round_trip)->Arg(2)->Arg(52)->Arg(62);

void BM_hex_decode_62(benchmark::State& state) {
    // 124 digits decode to 62 bytes, matching the largest argument of the round-trip benchmark.
    const std::string text(124, 'F');
    for (auto _ : state) benchmark::DoNotOptimize(dac::decode_hex_bytes(text));
}
BENCHMARK(BM_hex_decode_62);

void BM_legacy_command_then_get(benchmark::State& state) {
    // One connection serves all iterations, so any state the decorator keeps runs on from one to
    // the next.
    qor::usb_devices::old_ozb_subs_connection connection(std::make_shared<quiet_usb>());
    char reply[64];
    for (auto _ : state) {
        // An iteration covers two exchanges, the command and then the "<GET>", so the reported
        // time is for the pair. The lengths 3 and 5 are those of the literals and must change with
        // them.
        connection.sendBytes("t3;", 3);
        benchmark::DoNotOptimize(connection.readBytes(reply, sizeof reply, std::chrono::milliseconds(0)));
        connection.sendBytes("<GET>", 5);
        benchmark::DoNotOptimize(connection.readBytes(reply, sizeof reply, std::chrono::milliseconds(0)));
    }
}
BENCHMARK(BM_legacy_command_then_get);

}  // namespace
