/*
 * Answers queries from public fields or with fixed values, so a test shapes a measurement by
 * assignment. An empty profile list, an empty norm or a negative biquad count hands the question
 * back to the caller's argument or the base class. Profiles and speakers are held as plain
 * pointers, so they must outlive the context and its clones.
 */
#pragma once
// A measurement context whose answers a test sets directly; everything else keeps the
// interface's defaults.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/measurement_context.h"

namespace qor::test {

class fake_measurement_context : public measurement_context {
public:
    std::vector<speaker_profile const*> profiles;
    std::vector<speaker const*> speakers;
    dictionary<speaker_combination const*, speaker_combination_capabilities> capabilities;
    speaker_combination_capabilities fallback_capabilities;
    double chirp_level_offset = 0.0;
    std::size_t positions = 1;
    std::int32_t biquads = -1;  // negative: the count handed in
    std::optional<distance_norm> norm;  // empty: the interface's default ("None")

    std::unique_ptr<measurement_context> clone() const override {
        return std::make_unique<fake_measurement_context>(*this);
    }
    speaker_profile const* get_default_source(speaker_profile const* profile) const override { return profile; }
    std::vector<speaker_profile const*> get_profiles(std::vector<speaker_profile const*> const& measured) const override {
        return profiles.empty() ? measured : profiles;
    }
    region_of_room region_of(speaker_profile const*, speaker const*) const override { return region_of_room::FRONT; }
    double get_chirp_level_offset() const override { return chirp_level_offset; }
    void set_chirp_level_offset(double db) override { chirp_level_offset = db; }
    std::size_t get_position_count(speaker_profile const*) const override { return positions; }
    // Returns a reference into this object, either to the map's entry or to the fallback, so the
    // context must stay alive while the caller uses it.
    speaker_combination_capabilities const& get_combination_capabilities(speaker_profile const*,
                                                                          speaker_combination const* group) const override {
        auto it = capabilities.find(group);
        return it == capabilities.end() ? fallback_capabilities : it->second;
    }
    // With biquads at -1 a request for 10 per channel answers 10; with biquads at 0 it answers 0.
    std::int32_t get_biquad_count(speaker_profile const*, speaker const*, std::int32_t per_channel) const override {
        return biquads < 0 ? per_channel : biquads;
    }
    std::vector<speaker const*> get_speakers() const override { return speakers; }
    std::vector<measurement_info> get_measurement_plan() const override { return {}; }
    // The index is the position in speakers, so reordering that list renumbers the channels.
    std::int32_t get_channel_index(speaker const* spkr, speaker_profile const*) const override {
        for (std::size_t i = 0; i < speakers.size(); ++i) {
            if (speakers[i] == spkr) return static_cast<std::int32_t>(i);
        }
        return -1;
    }
    // Only the speaker list, in order, and the chirp level offset count: contexts that differ in
    // profiles, capabilities, positions, biquads or norm still compare equal. A context of an
    // unrelated type fails the cast and is unequal.
    bool equals(measurement_context const& other) const override {
        auto* o = dynamic_cast<fake_measurement_context const*>(&other);
        return o != nullptr && o->speakers == speakers && o->chirp_level_offset == chirp_level_offset;
    }
    customize_results customize() override { return {}; }
    distance_norm get_distance_norm(speaker_profile const* profile) const override {
        return norm ? *norm : measurement_context::get_distance_norm(profile);
    }
    std::string get_profile_name(speaker_profile const* profile) const override { return std::string(profile->name()); }
};

}  // namespace qor::test
