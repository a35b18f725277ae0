#pragma once
// The automatic phase adjust's implementation; see auto_phase_calibrator_proc.h.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "calc/measurement_context.h"
#include "calc/target_capabilities.h"
#include "device/auto_managers.h"
#include "measurement/audio_recorder.h"
#include "procedures/async_base.h"
#include "procedures/measurement/auto_phase_calibrator_proc.h"

namespace qor {

class auto_phase_calibrator_proc_impl : public async_pauseable_base<auto_phase_calibrator_proc> {
public:
    // `context` is the document's measurement context (cloned here), `customizations` the
    // document's per-profile customisations; both are what the family's manager reads.
    auto_phase_calibrator_proc_impl(std::shared_ptr<connection_holder> holder,
                                    std::shared_ptr<microphone_handle> microphone, file const* document,
                                    measurement_context const* context,
                                    auto_phase::customizations_map const* customizations);
    ~auto_phase_calibrator_proc_impl() override;

    void start_measuring(std::function<void()> on_prompt_start, measurement_callback on_first_measurement,
                         measurement_callback on_measurement, std::function<void(err_t)> on_error,
                         std::function<void()> on_paused, std::function<void()> on_canceled,
                         std::function<void(result_t)> on_complete) override;

    // The rating of one response around f Hz, as the search compares them: `sensitivity` is
    // the RMS level over f/2 to 2f in dB, `dip` the deepest point there in dB, `weighted` their
    // mean. The curve is converted to dB-polar form.
    struct rating {
        double sensitivity = 0.0;
        double dip = 0.0;
        double weighted = 0.0;
    };
    static rating rate(CCurve& smoothed, double f);

    std::unique_ptr<measurement_context> context;
    file const* document;
    std::function<void(result_t)> on_complete;
    std::function<void()> on_prompt_start;
    measurement_callback on_first_measurement;
    measurement_callback on_measurement;
    target_capabilities::chirp_info const* chirp;
    auto_phase_manager const* manager = nullptr;
    std::unique_ptr<audio_recorder> recorder;
    bool first = true;
    double best_phase = 0.0;
    double best_dip = -1e300;
    double best_sensitivity = -1e300;
    double best_weighted = -1e300;
    std::unordered_map<double, double> sensitivity_by_phase;
    std::unordered_map<double, double> dip_by_phase;

private:
    // How a run ended, for the way out.
    enum class ending { completed, not_uploaded, canceled, paused, failed };

    void task();
    ending run(bool& stopped, std::vector<auto_phase::item>& items,
               std::unique_ptr<auto_level_manager>& level_manager, result_t& result);
    void wait_at_prompt();
    // Runs the leave sequence; true when it succeeded.
    bool leave_measuring();
    double set_level(auto_level_manager* level_manager, auto_phase::measurement const& m, double base_level);
    void search(auto_phase::item const& item, auto_phase::measurement& m, double level);
    void handle_measurement(auto_phase::measurement& m, double phase, double level, double f);
    CCurve capture_measurement(auto_phase::measurement const& m, double level);
    CCurve capture_once(auto_phase::measurement const& m, double level, command_generator* start,
                        command_generator* stop);
    void send_start(command_generator* start);
    // Stops the sweeps with quiet settings (no progress, no retry, reconnect on); a cancel or
    // pause meeting it here is left to the next check point.
    void stop_sweeps_quietly(command_generator* stop);

    auto_phase::customizations_map const* customizations;
};

}  // namespace qor
