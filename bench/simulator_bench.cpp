// The simulated device's turn-around: one query answered through a connection, a batch of
// commands in one send, and the longest-key lookup over long block commands.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "simulator/device_shim_ozb.h"
#include "simulator/shim_connection.h"
#include "simulator/shim_finder.h"

namespace {

using namespace qor::device_shim;

// Each benchmark builds its own rig ahead of its loop, so finding and connecting to the device
// stay out of the timed part.
struct rig {
    rig() {
        device = std::make_shared<device_shim_ozb>("", OZB_HOLMUND, std::istringstream("{}"));
        finder = std::make_unique<shim_finder>(std::vector<std::shared_ptr<device_shim>>{device});
        // The same descriptor passes through check_once and then connect, so these two calls must
        // keep their order.
        qor::mini_pals::discovery_and_connection::hdevice_descriptor_t d;
        finder->check_once(d);
        connection = finder->connect(d, hook);
    }
    // Sends and reads until `expected` bytes have come back.
    void round_trip(const std::string& text, std::size_t expected) {
        connection->sendBytes(text.data(), text.size());
        std::size_t got = 0;
        // A reply may arrive in several reads, so the counts are summed. The loop ends only once
        // `expected` is reached, so callers must pass no more than the device will answer. Only
        // the count matters: each read overwrites the buffer.
        while (got < expected) {
            got += connection->readBytes(buffer, sizeof buffer, std::chrono::milliseconds(1000));
        }
    }
    std::shared_ptr<device_shim> device;
    std::unique_ptr<shim_finder> finder;
    qor::mini_pals::discovery_and_connection::device_connection_interruption_hook hook;
    std::shared_ptr<qor::mini_pals::discovery_and_connection::device_connection> connection;
    char buffer[65536];
};

void BM_query_round_trip(benchmark::State& state) {
    rig r;
    for (auto _ : state) {
        r.round_trip("VOL?;", 7);
    }
}
BENCHMARK(BM_query_round_trip)->UseRealTime();

void BM_batch_of_100_sets_and_queries(benchmark::State& state) {
    rig r;
    std::string text;
    for (int i = 0; i < 50; ++i) {
        // The first pair is "LPF40;LPF?;" and the last "LPF89;LPF?;".
        text += "LPF" + std::to_string(40 + i) + ";LPF?;";
    }
    std::size_t expected = 0;
    for (int i = 0; i < 50; ++i) {
        // Per pair, one byte answers the set, then the query returns the three-letter name, the
        // digits and one closing byte: 1 + 3 + 2 + 1 = 7. Fifty pairs make 350 bytes.
        expected += 1 + 3 + std::to_string(40 + i).size() + 1;
    }
    for (auto _ : state) {
        r.round_trip(text, expected);
    }
    // Fifty pairs are 100 commands, so the reported rate is per command and not per send.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_batch_of_100_sets_and_queries)->UseRealTime();

void BM_block_upload_commands(benchmark::State& state) {
    rig r;
    // Ten 128-byte block commands of 256 hex digits each, in one send.
    std::string text;
    for (int i = 0; i < 10; ++i) {
        // One command is 17 + 256 + 9 = 282 characters, so the whole send is 2820 bytes.
        text += "PRGB10000000C0080" + std::string(256, 'A') + "DEADBEEF;";
    }
    for (auto _ : state) {
        // One byte is awaited for each of the ten commands.
        r.round_trip(text, 10);
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_block_upload_commands)->UseRealTime();

}  // namespace
