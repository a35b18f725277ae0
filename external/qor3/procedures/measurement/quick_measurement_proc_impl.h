/*
 * Declares the state that Quick Measure's tasks share between calls. The public methods hand work
 * to a background task and the private ones do it there, using recorder and context, which is why
 * the destructor must end the task before these members go. recorder is made once in the
 * constructor and started again for each run, while context comes from prepare.
 */
#pragma once
// The quick measurement's implementation; see quick_measurement_proc.h.

#include "calc/target_capabilities.h"
#include "device/quick_measurement_context.h"
#include "measurement/audio_recorder.h"
#include "procedures/async_base.h"
#include "procedures/measurement/quick_measurement_proc.h"

namespace qor {

class quick_measurement_proc_impl : public async_pauseable_base<quick_measurement_proc> {
public:
    quick_measurement_proc_impl(std::shared_ptr<connection_holder> holder, std::shared_ptr<microphone_handle> microphone,
                                std::function<void(err_t)> on_error, std::function<void()> on_canceled,
                                std::function<void(CCurve const&, double)> on_result);
    ~quick_measurement_proc_impl() override;

    void prepare(std::function<void()> on_prepared) override;
    void cleanup(std::function<void()> on_cleaned_up) override;
    std::vector<speaker_profile const*> profiles() override;
    std::vector<speaker const*> measured_speakers(speaker_profile const* profile) override;
    bool processing_switchable(speaker_profile const* profile) override;
    void start(bool apply_processing, speaker_profile const* profile, speaker const* speaker) override;

    // Sensitivity in dB of a response as delivered: RMS magnitude over 30-200 Hz for a
    // subwoofer, 300-3000 Hz otherwise; nothing measurable reads 20·log10(1e-40).
    static double sensitivity_db(CCurve& response, bool subwoofer);

    std::function<void(CCurve const&, double)> on_result;
    // Borrowed from the connection's profile and not owned here.
    target_capabilities::chirp_info const* chirp;
    std::unique_ptr<audio_recorder> recorder;
    // Null until a prepare has got as far as starting the recorder. Null makes the list methods
    // answer empty or false and makes start() post not_supported.
    std::unique_ptr<quick_measurement_context> context;

private:
    void prepare_task(const std::function<void()>& on_prepared);
    void cleanup_task(const std::function<void()>& on_cleaned_up);
    void measuring_task(bool apply_processing, speaker_profile const* profile, speaker const* speaker);
    // Returns once the recorder runs; a cancel or pause leaves it as an exception.
    void restart_recorder();
    void ended_by_error(const std::string& what);
};

}  // namespace qor
