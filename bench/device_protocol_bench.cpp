// The device protocol's hot paths: framing received bytes, judging replies, masking secrets,
// and one command's round trip through the engine over an in-memory connection.
#include <benchmark/benchmark.h>

#include <cstring>
#include <deque>
#include <string>

#include "device/basic_command.h"
#include "device/basic_command_generator.h"
#include "device/connection_helper.h"
#include "device/reply_framer.h"
#include "pals/common/discovery_and_connection/sensitive_values.h"

namespace dc = qor::mini_pals::discovery_and_connection;
using mode = qor::basic_command::validate_mode;

namespace {

// Answers every request at once: setters with their echo, queries with a value.
class echo_connection : public dc::device_connection {
public:
    dc::hdevice_descriptor_t getInfo() override { return {}; }
    // Turns the request into its own reply: "VOL?;" becomes "VOL-20;", and "VOL-20;" comes back as
    // it is. Only the end of the buffer is examined, so of several commands sent together just the
    // last can be answered as a query. Replies queue in pending_ until readBytes takes them.
    std::size_t sendBytes(void const* data, std::size_t n) override {
        std::string r(static_cast<const char*>(data), n);
        // The size test must come first: on a shorter string, size() - 2 would wrap round and
        // compare would throw.
        if (r.size() >= 2 && r.compare(r.size() - 2, 2, "?;") == 0) r = r.substr(0, r.size() - 2) + "-20;";
        pending_ += r;
        return n;
    }
    // Hands over at most capacity bytes and keeps the rest for the next call. The timeout is
    // ignored: with nothing pending it returns 0 at once.
    std::size_t readBytes(void* buffer, std::size_t capacity, std::chrono::milliseconds) override {
        const std::size_t n = std::min(capacity, pending_.size());
        std::memcpy(buffer, pending_.data(), n);
        pending_.erase(0, n);
        return n;
    }
    bool is_open() override { return true; }
    void close(dc::device_connection_interruption_hook&) override {}
    void reconnect(dc::device_connection_interruption_hook&) override {}

private:
    std::string pending_;
};

void BM_frame_replies(benchmark::State& state) {
    std::string stream;
    while (stream.size() < 64 * 1024) stream += "PRGB0001A2B3C4D5E6F708192A3B4C5D6E7F;VOL-20;IDS1.2.3\n";
    qor::reply_framer f;
    for (auto _ : state) {
        std::size_t lines = 0;
        // The stream is 1237 copies of a 53-byte text, 65561 bytes, fed as 64 pieces of 1024 and a
        // last one of 25. As 1024 is no multiple of 53, replies are split across pieces and the
        // framer has to join them. The stream ends on a line end, so a pass does not stop in the
        // middle of a reply.
        for (std::size_t at = 0; at < stream.size(); at += 1024) {
            f.feed(stream.data() + at, std::min<std::size_t>(1024, stream.size() - at));
            while (f.pop_line()) ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_frame_replies);

void BM_verify_replies(benchmark::State& state) {
    qor::basic_command c(mode::both, "volume", "VOL", "-20");
    // The exact echo, another value, another command, and two replies that start with an
    // exclamation mark.
    const char* replies[] = {"VOL-20", "VOL-25", "PWR1", "!VOL-20", "!VOL?"};
    for (auto _ : state) {
        for (const char* r : replies) {
            benchmark::DoNotOptimize(c.verify_setter(r));
            benchmark::DoNotOptimize(c.verify_getter(r));
        }
    }
    // Five replies, each judged as a setter's and as a getter's: 10 items a pass.
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_verify_replies);

void BM_mask_line(benchmark::State& state) {
    const dc::sensitive_codes codes{"SPC", "CPC"};
    // Only SPC1234 starts with one of the two codes given above; the line also has a long PRGB
    // value and a plain volume.
    const std::string line = "PRGB0001A2B3C4D5E6F708192A3B4C5D6E7F;SPC1234;VOL-20;";
    for (auto _ : state) benchmark::DoNotOptimize(codes.mask(line));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_mask_line);

void BM_engine_round_trip(benchmark::State& state) {
    // Made once, outside the loop, so connecting is not measured. The replies are ready as soon as
    // a request is sent, which leaves the engine's own work as the time of a round trip.
    qor::connection_helper engine(std::make_shared<echo_connection>());
    qor::basic_command_generator g;
    g.emplace_command(mode::both, "volume", "VOL", "-20");
    for (auto _ : state) benchmark::DoNotOptimize(engine.execute_internal(&g));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_engine_round_trip);

}  // namespace
