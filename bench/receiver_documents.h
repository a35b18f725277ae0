#pragma once
// The receivers' correction documents the receiver benchmarks start from, each built once
// through the wizard's whole road (test::calculated_document) over the real family's model and
// its own measurement context, every speaker recorded in the virtual room and turned into a
// curve by the real sweep processor:
//   current receiver: the family's biggest model type (four subwoofers), 9.4.6 (19 speakers) at
//                     8 positions; 15 sections per speaker at 7 device rates
//   earlier receiver: a model with two height pairs, 7.1.4 (12 speakers) at 5 positions
// to_calculate() sends a copy back to the speaker-group enables, where the calculate screen's
// work (perform_all_calculations) starts; upload_arguments_of() is what the upload procedure
// hands the family from the document.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

#include "device/upload_arguments.h"
#include "file_management/file.h"
#include "profiles/registry/all_families.h"
#include "profiles/current_receivers/vhk_gn4.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "profiles/earlier_receivers/vhk_gn2.h"
#include "profiles/earlier_receivers/vhk_gn2_contexts.h"
#include "support/profiles/calculated_document.h"
#include "support/rooms/pipeline_room.h"

namespace qor::bench {

inline qor::mini_pals::logging::LocalLogger const& receiver_bench_logger() {
    static const qor::mini_pals::logging::LocalLogger logger("RECEIVER_BENCH");
    return logger;
}

// A room of its own for each speaker: the 7.1 layout's paths (its subwoofer's for subwoofers)
// shifted in level, delay and noise so that no two speakers measure alike.
inline std::vector<test::placed_speaker> receiver_layout(std::vector<speaker const*> const& speakers) {
    const auto base = test::layout_7_1();
    std::vector<test::placed_speaker> mains, subs;
    for (auto const& p : base) (p.spkr->isSub() ? subs : mains).push_back(p);
    std::vector<test::placed_speaker> layout;
    for (std::size_t i = 0; i < speakers.size(); ++i) {
        const auto& pool = speakers[i]->isSub() ? subs : mains;
        test::placed_speaker p = pool[i % pool.size()];
        p.spkr = speakers[i];
        p.room.gain_db += 0.7 * static_cast<double>(i % 5) - 1.4;
        p.delay_ms += 0.25 * static_cast<double>(i);
        p.room.delay = std::lround(p.delay_ms * 48.0);
        p.room.seed = 1000 + static_cast<std::uint32_t>(i);
        layout.push_back(std::move(p));
    }
    return layout;
}

template <class Model>
Model const& model_of_type(std::vector<target_profile const*> const& models, auto type) {
    for (auto const* p : models) {
        auto const& m = dynamic_cast<Model const&>(*p);
        if (m.get_model_type() == type) return m;
    }
    throw std::invalid_argument("no model of the type");
}

inline file receiver_document(target_profile const& model, std::unique_ptr<measurement_context> context,
                              std::size_t speakers) {
    profiles::install_all_families();
    const auto measured = context->get_speakers();
    if (measured.size() != speakers) throw std::logic_error("the receiver's context plans another layout");
    worker_threadpool pool(8);
    return test::calculated_document(pool, receiver_bench_logger(), model, std::move(context),
                                     receiver_layout(measured));
}

// 9.4.6 on the current family's biggest model type.
inline file const& current_receiver_document() {
    static const file doc = [] {
        auto const& model =
            model_of_type<vhk_gn4_base>(vhk_gn4_base::models(), gn4_model_type::processor_top);
        auto context = std::make_unique<gn4_priv::vhk_gn4_measurement_context>(gn4_model_type::processor_top);
        auto& v = context->values.profiles.at(&basic_speaker_profile::profile1);
        v.enabled = true;
        v.num_pos = 8;
        v.centers = v.wides = v.surrounds = v.backs = v.heights_1 = v.heights_2 = v.heights_3 = true;
        v.subwoofers_count = static_cast<std::int32_t>(gn4_priv::SubwoofersCount::four);
        return receiver_document(model, std::move(context), 19);
    }();
    return doc;
}

// 7.1.4 on an earlier receiver with two height pairs.
inline file const& earlier_receiver_document() {
    static const file doc = [] {
        constexpr gn2_model_type two_height_pairs = 1;
        auto const& model = model_of_type<vhk_gn2_base>(vhk_gn2_base::receiver_models(), two_height_pairs);
        auto context = std::make_unique<gn2_priv::vhk_measurement_context>(two_height_pairs);
        auto& s = context->profiles.at(&basic_speaker_profile::profile1);
        s.enabled = true;
        s.num_pos = 5;
        s.centers = s.surrounds = s.backs = s.heights_1 = s.heights_2 = s.subwoofers = true;
        context->normalize();
        return receiver_document(model, std::move(context), 12);
    }();
    return doc;
}

// A copy of a finished document, every finished profile sent back to its enables.
inline file to_calculate(file const& finished) {
    file doc = finished;
    for (auto& [profile, progress] : doc.profile_progress) {
        if (progress == file_progress::done) progress = file_progress::customizing_enables;
    }
    return doc;
}

inline bool all_done(file const& doc) {
    return !doc.profile_progress.empty() && doc.get_min_progress() == file_progress::done;
}

// What the upload procedure hands the family from the document.
inline upload_arguments upload_arguments_of(file const& doc) {
    upload_arguments results;
    results.levels = doc.levels;
    results.distance_units = static_cast<int>(doc.distance_units);
    results.distances = doc.normalized_delays;
    results.phase_filters = doc.phase_filters;
    results.customizations = doc.target_customizations_map;
    results.equalizations = doc.channel_equalizations;
    results.profile_enables = doc.speaker_mapping.profile_enables;
    results.profile_names = doc.speaker_mapping.profile_names;
    return results;
}

}  // namespace qor::bench
