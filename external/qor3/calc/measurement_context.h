#pragma once
// A device family's measurement configuration: what is measured and how, and the user's
// customisations of it. Declared here so that the calculations can read it; every family
// implements it. Used by one thread at a time; owned through std::unique_ptr.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/distance_units.h"
#include "calc/speaker_combination_capabilities.h"
#include "foundation/basic_property.h"
#include "foundation/dictionary.h"
#include "foundation/measurement_info.h"
#include "foundation/speaker_id.h"
#include "foundation/speaker_model.h"
#include "foundation/type_erased_binding.h"

namespace qor {

class measurement_context {
public:
    // The distance the profile's reference speaker is set to, in a distance unit.
    struct distance_norm {
        qor::speaker const* speaker = nullptr;
        distance_units units = distance_units::Metric;
        double distance = 0.0;

        bool operator==(const distance_norm&) const = default;
    };

    using binding_rows = std::vector<std::unique_ptr<type_erased_binding>>;
    using measured_speakers_property = stored_basic_property<std::vector<speaker const*>>;

    // The customisation rows. They point into the context, which must stay alive and in place
    // while they are in use.
    struct customize_results {
        binding_rows rows;  // profile-wide rows
        dictionary<speaker_profile const*, binding_rows> profile_rows;
        std::unique_ptr<measured_speakers_property> measured_speakers;
        dictionary<speaker_profile const*, std::unique_ptr<measured_speakers_property>> profile_measured_speakers;
    };

    virtual ~measurement_context() = default;

    virtual std::unique_ptr<measurement_context> clone() const = 0;
    // The profile whose measurements an unmeasured profile uses.
    virtual speaker_profile const* get_default_source(speaker_profile const* profile) const = 0;
    // The profiles to map, in order, given the measured ones.
    virtual std::vector<speaker_profile const*> get_profiles(std::vector<speaker_profile const*> const& measured) const = 0;
    virtual region_of_room region_of(speaker_profile const* profile, qor::speaker const* spkr) const = 0;
    virtual double get_chirp_level_offset() const = 0;
    virtual void set_chirp_level_offset(double db) = 0;
    virtual std::size_t get_position_count(speaker_profile const* profile) const = 0;
    virtual speaker_combination_capabilities const& get_combination_capabilities(
        speaker_profile const* profile, speaker_combination const* group) const = 0;
    virtual std::int32_t get_biquad_count(speaker_profile const* profile, qor::speaker const* spkr,
                                          std::int32_t biquads_per_channel) const = 0;
    virtual std::vector<qor::speaker const*> get_speakers() const = 0;
    virtual std::vector<measurement_info> get_measurement_plan() const = 0;
    // The device's channel number of the speaker.
    virtual std::int32_t get_channel_index(qor::speaker const* spkr, speaker_profile const* profile) const = 0;
    // Same family and same values.
    virtual bool equals(measurement_context const& other) const = 0;
    // Default: every group.
    virtual bool is_front_combination(speaker_profile const* profile, speaker_combination const* group) const;
    virtual customize_results customize() = 0;
    // The user's name of the profile.
    virtual std::string get_profile_name(speaker_profile const* profile) const = 0;
    // Default: Metric.
    virtual distance_units get_distance_units() const;
    // Default: {the "None" speaker, Metric, 0}; families that measure delays supply their own.
    virtual distance_norm get_distance_norm(speaker_profile const* profile) const;
    // Where the room drawing places the speaker; the profile is null for the drawing of what every
    // profile shares. Default: the usual home-cinema place of each named speaker, NONE for a
    // speaker without one.
    virtual Speaker_ID speaker_id(speaker const* spkr, speaker_profile const* profile) const;
};

}  // namespace qor
