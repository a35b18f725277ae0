// Check-value throughput (block uploads and calibration files) and table/name lookups.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "foundation/crc32.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"

namespace {

// Times a CRC over a byte block and over 32-bit words fed in one at a time, then a dictionary
// access by speaker pointer and a speaker lookup by name. Both CRC benchmarks report bytes per
// second, so they can be compared at their common size of 4096. Results go through DoNotOptimize,
// as the compiler could otherwise discard work whose result is unused.
void crc32_bytes(benchmark::State& state) {
    const std::vector<unsigned char> data(static_cast<std::size_t>(state.range(0)), 0xA5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(qor::crc32_uint8(data.data(), data.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
// From 64 bytes, where the fixed cost of a call weighs most, up to 1 MiB.
BENCHMARK(crc32_bytes)->Arg(64)->Arg(4096)->Arg(1 << 20);

void crc32_words(benchmark::State& state) {
    // The argument is in bytes: 4096 gives 1024 words. Keep it a multiple of 4, since the division
    // drops a remainder that the byte rate would still count.
    const std::vector<unsigned> data(static_cast<std::size_t>(state.range(0)) / 4, 0xA5A5A5A5u);
    for (auto _ : state) {
        unsigned crc = qor::crc32_chain_begin();
        for (unsigned w : data) {
            // The running value goes in and comes back with each word, so every step depends on
            // the one before and the calls cannot overlap freely.
            crc = qor::crc32_chain32(w, crc);
        }
        benchmark::DoNotOptimize(qor::crc32_chain_end(crc));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(crc32_words)->Arg(4096);

// The last key of a full speaker table: the worst case of the linear search.
void dictionary_last_of_many(benchmark::State& state) {
    using B = qor::basic_speaker;
    const std::vector<qor::speaker const*> speakers{
        B::left(),          B::right(),          B::center(),         B::surround_left(),
        B::surround_right(), B::back_left(),     B::back_right(),     B::left_wide(),
        B::right_wide(),    B::height_1_left(),  B::height_1_right(), B::height_2_left(),
        B::height_2_right(), B::height_3_left(), B::height_3_right(), B::subwoofer1(),
        B::subwoofer2(),    B::subwoofer3(),     B::subwoofer4(),     B::subwoofer()};
    qor::dictionary<qor::speaker const*, double> table;
    for (auto* s : speakers) {
        // Inserted in list order, which makes subwoofer() the twentieth and last key.
        table[s] = 1.0;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.at(speakers.back()));
    }
}
BENCHMARK(dictionary_last_of_many);

void speaker_lookup_last_alias(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(qor::basic_speaker::lookup("Tallows 55K - Right"));
    }
}
BENCHMARK(speaker_lookup_last_alias);

}  // namespace
