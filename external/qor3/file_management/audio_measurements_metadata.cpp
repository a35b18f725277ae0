/*
 * Answers questions about a measurement plan by comparing its steps with stored curves and delays.
 * The plan is fetched from the context on each call and is not cached. Queries that can do without
 * a context go through plan(), which is then empty, while the others use required_plan(), which
 * throws. Profiles, speakers and positions are matched by pointer, so an equal object at another
 * address does not count as the same one.
 */
#include "file_management/audio_measurements_metadata.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "file_management/json/json_time.h"

namespace qor {
namespace {

struct named_pair {
    speaker_profile const* profile;
    speaker const* spkr;
    bool operator==(const named_pair&) const = default;
};

// A plan repeats a pair for every position; each pair is kept once, in order of first appearance.
std::vector<named_pair> named_pairs(const std::vector<measurement_info>& plan) {
    std::vector<named_pair> pairs;
    for (const auto& step : plan) {
        const named_pair p{step.profile, step.speaker};
        if (std::find(pairs.begin(), pairs.end(), p) == pairs.end()) pairs.push_back(p);
    }
    return pairs;
}

bool names_profile(const std::vector<named_pair>& pairs, speaker_profile const* profile) {
    return std::any_of(pairs.begin(), pairs.end(), [&](const named_pair& p) { return p.profile == profile; });
}

// Keeps the profiles the plan names and, within each, the speakers it names with that profile.
template <class Table>
Table keep_named(Table table, const std::vector<named_pair>& pairs) {
    // If the plan names (A, L) and (A, R), a table with A: {L, C} and B: {L} becomes A: {L}. B
    // goes as a whole, C goes from A, and R is not added.
    Table kept;
    for (auto& [profile, speakers] : table) {
        if (!names_profile(pairs, profile)) continue;
        typename Table::mapped_type kept_speakers;
        for (auto& entry : speakers) {
            if (std::find(pairs.begin(), pairs.end(), named_pair{profile, entry.first}) != pairs.end()) {
                // The entry is moved, which is fine because table is this function's own copy and
                // is dropped afterwards.
                kept_speakers.insert(std::move(entry));
            }
        }
        kept.insert({profile, std::move(kept_speakers)});
    }
    return kept;
}

}  // namespace

audio_measurements_metadata::audio_measurements_metadata(std::string_view name,
                                                         std::unique_ptr<measurement_context> ctx)
    : code_name(name),
      context(std::move(ctx)),
      measurement_date(microsecond_now()) {}

audio_measurements_metadata::audio_measurements_metadata(const audio_measurements_metadata& other)
    : code_name(other.code_name),
      context(other.context ? other.context->clone() : nullptr),
      measurement_date(other.measurement_date),
      mic_eq_range(other.mic_eq_range) {}

audio_measurements_metadata::audio_measurements_metadata(audio_measurements_metadata&& other) noexcept
    : code_name(std::move(other.code_name)),
      context(std::move(other.context)),
      measurement_date(other.measurement_date),
      mic_eq_range(other.mic_eq_range) {
    // A moved-from string has an unspecified value, so it is cleared to give the source a definite
    // empty name.
    other.code_name.clear();
}

audio_measurements_metadata& audio_measurements_metadata::operator=(const audio_measurements_metadata& other) {
    if (this != &other) {
        // The clone is made before anything is assigned, so an exception while copying leaves this
        // object unchanged.
        audio_measurements_metadata copy(other);
        *this = std::move(copy);
    }
    return *this;
}

audio_measurements_metadata& audio_measurements_metadata::operator=(audio_measurements_metadata&& other) noexcept {
    // Without this test, a self-move would clear the object's own code name.
    if (this != &other) {
        code_name = std::move(other.code_name);
        other.code_name.clear();
        context = std::move(other.context);
        measurement_date = other.measurement_date;
        mic_eq_range = other.mic_eq_range;
    }
    return *this;
}

void audio_measurements_metadata::set_measurment_context_and_date(std::unique_ptr<measurement_context> ctx,
                                                                  time_point const& date) {
    context = std::move(ctx);
    measurement_date = date;
}

std::vector<measurement_info> audio_measurements_metadata::plan() const {
    return context ? context->get_measurement_plan() : std::vector<measurement_info>{};
}

// The operation name goes into the exception text, so the message tells which query lacked a
// context.
std::vector<measurement_info> audio_measurements_metadata::required_plan(const char* operation) const {
    if (!context) {
        throw std::runtime_error(std::string(operation) + ": the measurement metadata has no measurement context");
    }
    return context->get_measurement_plan();
}

std::vector<measurement_info> audio_measurements_metadata::filter_measurement_list_from_context(
    target_capabilities const*, speaker_profile const* profile, speaker_curves const& measurements,
    bool check_measurements, speaker_delays const& delays, bool check_delays) const {
    std::vector<measurement_info> steps;
    measurement_position const* last_position = nullptr;
    for (const auto& step : required_plan("filter_measurement_list_from_context")) {
        if (step.profile != profile) continue;
        bool take = false;
        // A missing curve takes the step by itself, whatever the delays say; the delay rule below
        // is only tried when this one does not apply.
        if (check_measurements) {
            const auto curves = measurements.find(step.speaker);
            take = curves == measurements.end() || !curves->second.contains(step.position);
        }
        if (!take) {
            if (!check_delays || delays.contains(step.speaker)) continue;
            // Suppose all curves exist, no delays do, and the plan is L at P1, R at P1, L at P2, R
            // at P2. L at P1 is taken because steps is empty, R at P1 because the position
            // matches, and both P2 steps are passed over.
            take = steps.empty() || last_position == step.position;
        }
        if (take) {
            steps.push_back(step);
            // Updated for steps taken by either rule, so the delay rule compares with the latest
            // step taken.
            last_position = step.position;
        }
    }
    return steps;
}

std::vector<speaker_profile const*> audio_measurements_metadata::get_completed_profiles(
    target_capabilities const* capabilities, measurements_t const& measurements, delays_t const& delays,
    bool check_delays) const {
    std::vector<speaker_profile const*> complete;
    // Only gives the pointer something valid to refer to. It is passed on only when check_delays
    // is false, and the filter then never looks at the delays.
    static const speaker_delays no_delays;
    // Without a context this list is empty, so the loop does not run and the filter's exception is
    // not reached.
    for (speaker_profile const* profile : get_measured_profiles()) {
        const auto curves = measurements.find(profile);
        if (curves == measurements.end()) continue;
        const speaker_delays* profile_delays = &no_delays;
        if (const auto found = delays.find(profile); found != delays.end()) {
            profile_delays = &found->second;
        } else if (check_delays) {
            continue;
        }
        // Complete means that the filter finds no step left. A profile whose curve table exists
        // but is empty is therefore not complete, as each of its steps lacks a curve.
        if (filter_measurement_list_from_context(capabilities, profile, curves->second, true, *profile_delays,
                                                 check_delays)
                .empty()) {
            complete.push_back(profile);
        }
    }
    return complete;
}

std::vector<speaker_profile const*> audio_measurements_metadata::get_measured_profiles() const {
    std::vector<speaker_profile const*> profiles;
    for (const auto& step : plan()) {
        if (std::find(profiles.begin(), profiles.end(), step.profile) == profiles.end()) {
            profiles.push_back(step.profile);
        }
    }
    return profiles;
}

audio_measurements_metadata::measurements_t audio_measurements_metadata::discard_unused_measurements(
    measurements_t measurements) const {
    // The plan is fetched before any filtering, so without a context this throws instead of
    // returning an empty table.
    return keep_named(std::move(measurements), named_pairs(required_plan("discard_unused_measurements")));
}

audio_measurements_metadata::delays_t audio_measurements_metadata::discard_unused_delays(delays_t delays) const {
    return keep_named(std::move(delays), named_pairs(required_plan("discard_unused_delays")));
}

}  // namespace qor
