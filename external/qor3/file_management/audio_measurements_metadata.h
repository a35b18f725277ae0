#pragma once
// For which device model and under which measurement configuration a document's curves were
// taken, and the questions asked of that configuration's measurement plan: which steps are still
// to be measured, which profiles are complete, which profiles the plan names, and which stored
// curves and delays it no longer names. No input or output, no lock.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/measurement_context.h"
#include "calc/target_capabilities.h"
#include "dsp/curve.h"
#include "foundation/dictionary.h"
#include "foundation/frequency.h"
#include "foundation/measurement_info.h"
#include "foundation/speaker_model.h"

namespace qor {

class audio_measurements_metadata {
public:
    using time_point = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

    using position_curves = dictionary<measurement_position const*, CCurve>;
    using speaker_curves = dictionary<speaker const*, position_curves>;
    using measurements_t = dictionary<speaker_profile const*, speaker_curves>;
    using speaker_delays = dictionary<speaker const*, double>;  // milliseconds
    using delays_t = dictionary<speaker_profile const*, speaker_delays>;

    static constexpr frequency_range_t default_mic_eq_range{5.0, 20000.0};

    // No code name, no context, the epoch, the default range.
    audio_measurements_metadata() = default;
    // Dated now.
    audio_measurements_metadata(std::string_view code_name, std::unique_ptr<measurement_context> context);

    // A copy owns a clone of the context.
    audio_measurements_metadata(const audio_measurements_metadata& other);
    // The source is left without a context and with an empty code name.
    audio_measurements_metadata(audio_measurements_metadata&& other) noexcept;
    audio_measurements_metadata& operator=(const audio_measurements_metadata& other);
    audio_measurements_metadata& operator=(audio_measurements_metadata&& other) noexcept;
    ~audio_measurements_metadata() = default;

    void set_measurment_context_and_date(std::unique_ptr<measurement_context> context, time_point const& date);
    void set_mic_eq_range(frequency_range_t range) { mic_eq_range = range; }
    void set_code_name(std::string name) { code_name = std::move(name); }

    std::string_view get_code_name() const { return code_name; }
    measurement_context const* get_measurement_context() const { return context.get(); }
    time_point const& get_measurement_date() const { return measurement_date; }
    frequency_range_t const& get_mic_eq_range() const { return mic_eq_range; }
    bool verify_measurement_context() const { return context != nullptr; }

    // The plan's steps of `profile` still to be taken, in plan order. A step is taken when
    // check_measurements asks for curves and its curve is missing (at every position). Otherwise,
    // when check_delays asks for delays and the speaker has none, it is taken only at the
    // position of the first step taken, since a delay belongs to the speaker, not to a position.
    // Throws std::runtime_error without a context. `capabilities` is not consulted.
    std::vector<measurement_info> filter_measurement_list_from_context(target_capabilities const* capabilities,
                                                                       speaker_profile const* profile,
                                                                       speaker_curves const& measurements,
                                                                       bool check_measurements,
                                                                       speaker_delays const& delays,
                                                                       bool check_delays) const;

    // The profiles of get_measured_profiles() that have curves and nothing left to take; a profile
    // without a delay table counts as having no delays, or is skipped when check_delays asks for
    // them. Empty without a context.
    std::vector<speaker_profile const*> get_completed_profiles(target_capabilities const* capabilities,
                                                               measurements_t const& measurements,
                                                               delays_t const& delays, bool check_delays) const;

    // The distinct profiles of the plan in the order they first appear; empty without a context.
    std::vector<speaker_profile const*> get_measured_profiles() const;

    // Without the profiles and (profile, speaker) pairs that the plan does not name; a kept
    // speaker keeps all its positions. Order is kept. Throw std::runtime_error without a context.
    measurements_t discard_unused_measurements(measurements_t measurements) const;
    delays_t discard_unused_delays(delays_t delays) const;

private:
    std::vector<measurement_info> plan() const;
    std::vector<measurement_info> required_plan(const char* operation) const;

    std::string code_name;
    std::unique_ptr<measurement_context> context;
    time_point measurement_date{};
    frequency_range_t mic_eq_range = default_mic_eq_range;
};

}  // namespace qor
