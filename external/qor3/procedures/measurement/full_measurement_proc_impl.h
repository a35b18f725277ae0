#pragma once
// The full measurement's implementation; see full_measurement_proc.h. The measuring task, its
// step operations and the level and distance checks that precede the plan.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "calc/target_capabilities.h"
#include "device/auto_managers.h"
#include "device/command_generator.h"
#include "measurement/audio_recorder.h"
#include "procedures/async_base.h"
#include "procedures/measurement/full_measurement_proc.h"

namespace qor {

// The distance checks' own recording (defined with them).
class distance_take;

class full_measurement_proc_impl : public async_pauseable_base<full_measurement_proc> {
public:
    full_measurement_proc_impl(std::shared_ptr<connection_holder> holder, std::shared_ptr<microphone_handle> microphone,
                               measurement_context const* context, audio_measurements_metadata const& metadata,
                               speaker_profile const* profile,
                               dictionary<speaker const*, dictionary<measurement_position const*, CCurve>> const& measurements,
                               dictionary<speaker const*, double> const& delays, bool check_delays);
    ~full_measurement_proc_impl() override;

    void start_measuring(callbacks&& cb) override;

    // The steps not yet delivered, in plan order.
    std::vector<measurement_info> remaining() const;

    std::unique_ptr<measurement_context> context;
    speaker_profile const* profile;
    // Empty when the device's sweep level cannot be changed.
    std::unique_ptr<auto_level_manager> level_manager;
    std::shared_ptr<microphone_handle> microphone;
    std::vector<measurement_info> plan;
    // The steps whose speakers still need a relative delay.
    std::vector<measurement_info> delay_list;
    // remaining() is plan[remaining_first, end).
    std::size_t remaining_first = 0;
    std::function<void(frequency_range_t)> on_frequency_range;
    std::function<void(measurement_info, region_of_room)> on_prompt;
    std::function<void()> on_complete;
    std::function<void(measurement_info, CCurve const&, double)> on_result;
    std::function<void(measurement_info, double)> on_delay;
    target_capabilities const* capabilities;
    // The sweep level set on the device, dB at or below full level.
    double chirp_level_offset;
    // The plan's distinct speakers in order of first appearance.
    std::vector<speaker const*> speakers;
    // What the level checks found, as if every sweep had been played at full level.
    dictionary<speaker const*, double> levels;
    dictionary<speaker const*, double> main_levels;

private:
    void measuring_task();
    void enter_measuring();
    void measure_plan();
    void leave_measuring();
    std::unique_ptr<audio_recorder> start_recorder();

    void prompt_position(measurement_info const& step, region_of_room region);
    double capture_measurement(audio_recorder& recorder, measurement_info const& step, double level_offset);
    void change_chirp_level(double level);
    void do_level_checks();
    void do_distance_checks();
    // One relative-delay pass over delay_list; false when its distances are to be measured again.
    bool distance_pass(distance_take& take);

    void report(err_t e, error_argument argument = std::string{});
    // Error 10 for a pause taken inside a recording step; waits until the user resumes.
    void pause_as_error();
    // Reports error 8 with the text until a reconnect succeeds.
    void reconnect_after_failure(const char* log_text, std::string const& argument = {});
    // Executes the sequence; a failure is logged and reported until a reconnect succeeds, then
    // the sequence is tried again.
    void execute_until_done(command_generator* commands, const char* log_text);
    // Stops the sweeps after a recording under quiet settings; the result does not matter.
    void stop_sweeps(command_generator* sweeps_off);
};

}  // namespace qor
