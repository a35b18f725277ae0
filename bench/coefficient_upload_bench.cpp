// The coefficient image and its block commands: one subwoofer channel (the upload of the
// powered subwoofers) and a large multi-profile image, built, encoded and framed.

#include <benchmark/benchmark.h>

#include "profiles/common/coefficient_upload.h"
#include "profiles/registry/all_families.h"
#include "profiles/subwoofers/ozb_subs.h"

namespace {

using namespace qor;

// Makes n sections that all differ slightly, so no two in a channel are equal. With n = 15, k runs
// from 0 to 0.014, and the first coefficient from 1.01 to 1.024.
channel_equalization_t some_eq(std::size_t n) {
    channel_equalization_t eq;
    eq.gain = 1.4;
    for (std::size_t i = 0; i < n; ++i) {
        const double k = 0.001 * static_cast<double>(i);
        eq.biquads.push_back({1.01 + k, -1.9 + k, 0.9 - k, -1.9 + k, 0.91 - k});
    }
    return eq;
}

void BM_subwoofer_upload_commands(benchmark::State& state) {
    profiles::install_all_families();
    // The cast is to a reference, so a model of another class at this index throws std::bad_cast
    // instead of giving null.
    auto const& p = dynamic_cast<ozb_subs const&>(*ozb_subs::models().at(12));  // newer generation
    upload_arguments args;
    // One profile, one speaker and one rate with 15 sections. The arguments are filled before the
    // loop, so the figure covers only the making of the commands.
    args.equalizations[&basic_speaker_profile::profile1][basic_speaker::subwoofer()].insert_or_assign(
        &basic_sampling_frequency::f48000, some_eq(15));
    args.profile_enables.insert_or_assign(&basic_speaker_profile::profile1, true);
    for (auto _ : state) {
        auto g = p.upload_commands("Room", nullptr, args);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_subwoofer_upload_commands);

// The image covers 4 profiles x 8 speakers x 2 rates = 64 equalisations of 15 sections each, 960
// sections in all. Each pass builds the image again as well as framing it.
void BM_large_image_build_and_frame(benchmark::State& state) {
    target_capabilities caps;
    caps.biquads_per_channel = 15;
    caps.profiles = {&basic_speaker_profile::profile1, &basic_speaker_profile::profile2,
                     &basic_speaker_profile::profile3, &basic_speaker_profile::profile4};
    caps.sampling_frequencies = {&basic_sampling_frequency::f48000, &basic_sampling_frequency::f44100};
    caps.speakers = {basic_speaker::left(),          basic_speaker::right(),         basic_speaker::center(),
                     basic_speaker::surround_left(), basic_speaker::surround_right(), basic_speaker::back_left(),
                     basic_speaker::back_right(),    basic_speaker::subwoofer()};
    upload_arguments args;
    // Fills every combination that caps lists, so a profile, speaker or rate added above also gets
    // an equalisation and an enable.
    for (auto* p : caps.profiles) {
        args.profile_enables.insert_or_assign(p, true);
        for (auto* s : caps.speakers)
            for (auto* r : caps.sampling_frequencies) args.equalizations[p][s].insert_or_assign(r, some_eq(15));
    }
    const auto encoder = coefficient_encoder::imxrt();
    // Summed over all passes, because SetBytesProcessed takes the total for the run and not the
    // size of one image.
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto image = build_coefficient_image(caps, args.equalizations, args.profile_enables, encoder);
        // A new generator for each pass: a shared one would collect the commands of the passes
        // before it.
        basic_command_generator g;
        append_coefficient_upload(g, "", "1", image, 12);
        bytes += image.size();
        benchmark::DoNotOptimize(g);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_large_image_build_and_frame);

}  // namespace
