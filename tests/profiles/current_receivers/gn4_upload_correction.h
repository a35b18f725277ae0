#pragma once
// What the current receivers' upload tests share: a small fixed correction for a model, whose
// equalisers differ by profile, speaker and rate so that a record found in the wrong place
// shows; and the setter texts of an upload generator.

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "device/upload_arguments.h"
#include "support/profiles/gn4_test_support.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "profiles/current_receivers/vhk_gn4_tables.h"
#include "profiles/current_receivers/vhk_gn4_upload.h"
#include "support/program_region_records.h"

namespace qor::test {

// Tuesday 15 December 2026, 12:00:00 UTC.
inline constexpr std::time_t fixed_upload_time = 1797336000;

inline std::size_t index_of(std::vector<sampling_frequency const*> const& v, sampling_frequency const* f) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == f) return i;
    }
    return v.size();
}

// The equaliser of speaker number s at rate number r in profile number p, with `sections`
// sections; the first has b0 2 so that the TI normalisation shows.
inline channel_equalization_t marked_equalizer(std::size_t p, std::size_t s, std::size_t r, std::size_t sections) {
    channel_equalization_t eq;
    eq.gain = 0.5 + 0.1 * static_cast<double>(p) + 0.01 * static_cast<double>(s) + 0.001 * static_cast<double>(r);
    for (std::size_t k = 0; k < sections; ++k) {
        const double x = static_cast<double>(k + 1);
        eq.biquads.push_back(biquad{k == 0 ? 2.0 : 1.0, 0.01 * x, 0.001 * static_cast<double>(s + 1),
                                    -0.1 - 0.01 * static_cast<double>(r), 0.02 * x});
    }
    return eq;
}

// Every profile of the model enabled and named "Room N", the fronts crossed at 80 Hz, one
// subwoofer at 80 Hz, the reference at 75 dB, and an equaliser of 15 sections (13 for the
// speakers that `context` gives the height shelf) for every speaker at every rate.
inline upload_arguments fixed_correction(vhk_gn4_base const& model,
                                         gn4_priv::vhk_gn4_measurement_context const& context) {
    upload_arguments a;
    auto const& caps = model.capabilities();
    std::size_t p = 0;
    for (auto const* profile : caps.profiles) {
        a.profile_enables[profile] = true;
        a.profile_names[profile] = "Room " + std::to_string(p + 1);
        customization_info cust;
        cust.speaker_combination_infos[basic_speaker_combination::fronts()] = speaker_info_t{80};
        cust.subwoofer_combination_infos[basic_speaker_combination::subwoofer1()] = subwoofer_info_t{80};
        a.customizations[profile] = cust;
        a.levels[profile].reference_level = {75.0, 0.0};
        std::size_t s = 0;
        for (auto const* x : caps.speakers) {
            const std::size_t sections = context.is_atmos_speaker(profile, x) ? 13 : 15;
            std::size_t r = 0;
            for (auto const* f : caps.sampling_frequencies) {
                a.equalizations[profile][x][f] = marked_equalizer(p, s, r++, sections);
            }
            ++s;
        }
        ++p;
    }
    return a;
}

// The setters a generator holds, in order, without their terminator.
inline std::vector<std::string> upload_setters(command_generator& g) {
    std::vector<std::string> out;
    g.restart();
    while (g.hasMore()) {
        std::string text(g.pop()->setter().text);
        if (!text.empty()) {
            text.pop_back();
            out.push_back(std::move(text));
        }
    }
    g.restart();
    return out;
}

// Setters and queries, as the engine sends them (setter first).
inline std::vector<std::string> upload_texts(command_generator& g) {
    std::vector<std::string> out;
    g.restart();
    while (g.hasMore()) {
        command* c = g.pop();
        if (!c->setter().text.empty()) out.emplace_back(c->setter().text);
        if (!c->getter().text.empty()) out.emplace_back(c->getter().text);
    }
    g.restart();
    return out;
}

}  // namespace qor::test
