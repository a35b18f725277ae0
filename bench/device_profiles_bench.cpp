// Building firmware upload plans, resuming them, and finding a model's profile by its code name.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "device/base_firmware_manager.h"
#include "device/base_target_profile.h"
#include "device/name_filters.h"
#include "device/target_profile_manager.h"

namespace {

// Writes five 32-bit words (20 bytes) and then image_bytes - 8 bytes of filler, so the file is
// image_bytes + 12 long: 16396 bytes for 16384. Below 8 the filler loop does not run. The size is
// part of the file name, so runs with different sizes do not overwrite each other's file.
std::string firmware_file(std::size_t image_bytes) {
    const auto path = std::filesystem::temp_directory_path() / ("bench_fw_" + std::to_string(image_bytes) + ".upd");
    std::string bytes;
    auto put = [&](std::uint32_t v) {
        // Low byte first, whatever the machine's own byte order: 0x12345678 goes out as 78 56 34
        // 12.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(2);
    put(1);
    put(7);
    put(0x12345678);
    put(static_cast<std::uint32_t>(image_bytes));
    // The cast keeps the low byte of i * 31. As 31 is odd, the filler goes through all 256 byte
    // values before it repeats.
    for (std::size_t i = 8; i < image_bytes; ++i) bytes.push_back(static_cast<char>(i * 31));
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

void firmware_plan(benchmark::State& state) {
    const std::string path = firmware_file(static_cast<std::size_t>(state.range(0)));
    const qor::base_firmware_manager m(qor::version_t{0, 2, 0}, "x.upd", qor::version_t{1, 0, 0}, 2, 7, 128, nullptr,
                                       {});
    const qor::property_value device = qor::version_t{0, 3, 0};
    for (auto _ : state) {
        // The build number and the context start afresh in each pass, so no plan resumes from the
        // one before. Destroying the context is part of the measured time.
        std::uint32_t build = 0;
        std::unique_ptr<qor::firmware_update_context> ctx;
        benchmark::DoNotOptimize(m.get_firmware_update_commands_from_file(path, device, build, ctx));
    }
    // Counts the size asked for, without the 12 further bytes of the file.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    // Only after the loop, since every pass is given this path.
    std::filesystem::remove(path);
}
BENCHMARK(firmware_plan)->Arg(16 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// A profile with just enough behind it to be constructed and registered: its commands are null and
// its lists empty. Only its brand, code name and display name, passed through the inherited
// constructors, tell one from another.
class bench_profile : public qor::base_target_profile {
public:
    using base_target_profile::base_target_profile;
    std::unique_ptr<qor::measurement_context> measurement_context_from_json(nlohmann::json const&) const override {
        return nullptr;
    }
    nlohmann::json measurement_context_to_json(qor::measurement_context const&) const override { return {}; }
    qor::target_capabilities const& capabilities() const override { return caps; }
    std::pair<generator, std::unique_ptr<qor::measurement_context>> pre_measurement_commands() const override {
        return {};
    }
    std::pair<generator, std::unique_ptr<qor::quick_measurement_context>> pre_quick_measurement_commands()
        const override {
        return {};
    }
    generator chirp_commands(qor::measurement_context const&, qor::speaker const*, bool) const override {
        return nullptr;
    }
    generator power_on_commands() const override { return nullptr; }
    generator reserved_commands() const override { return nullptr; }
    generator exclusive_control_commands(bool, bool, qor::measurement_context const*) const override {
        return nullptr;
    }
    generator upload_commands(std::string, qor::measurement_context const*,
                              qor::upload_arguments const&) const override {
        return nullptr;
    }
    generator erase_commands() const override { return nullptr; }
    std::vector<std::string_view> property_names() const override { return {}; }
    std::shared_ptr<qor::target_property> lookup_property(std::string_view) const override { return nullptr; }
    qor::target_capabilities caps;
};

void registry_lookup(benchmark::State& state) {
    // A deque, because emplace_back leaves the addresses of earlier elements valid, and the
    // families hold pointers to them; a vector would move its elements as it grows. Being static,
    // it gains 95 profiles with each call of this function, while f is new and lists only the 95
    // of its own call.
    static std::deque<bench_profile> store;
    qor::profile_families f;
    for (int i = 0; i < 95; ++i) {
        store.emplace_back(qor::Brand::VERRIN, "MODEL" + std::to_string(i), "Model");
        f.legacy_usb_subwoofers.push_back(&store.back());
    }
    const qor::target_profile_manager m(qor::AppType::all_models, f);
    // The 78th of the 95 registered names, so neither the first nor the last entry.
    const std::string wanted = "MODEL77";
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.LookupByModel(wanted));
    }
}
BENCHMARK(registry_lookup);

void name_filter(benchmark::State& state) {
    // 24 characters, more than the 16 passed with it, and including a semicolon and a question
    // mark.
    const std::string name = "My Living Room; Speaker?";
    for (auto _ : state) {
        benchmark::DoNotOptimize(qor::filter_string_name(name, 16));
    }
}
BENCHMARK(name_filter);

}  // namespace

// Defines main, so this file cannot be linked into a program that already has one.
BENCHMARK_MAIN();
