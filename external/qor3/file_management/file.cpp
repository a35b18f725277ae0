/*
 * Defines operations of the document that each end in a std::runtime_error carrying the
 * operation's name. They share one helper that builds the message and throws, and none of them
 * reads or changes a member first, so the document is the same after the exception as before the
 * call.
 */
#include "file_management/file.h"

#include <stdexcept>

namespace qor {
namespace {

// The [[noreturn]] is what lets the operations with a result, such as get_max_progress and
// validate, end without a return statement. The message for auto_level reads "auto_level: not
// implemented".
[[noreturn]] void not_implemented(const char* operation) {
    throw std::runtime_error(std::string(operation) + ": not implemented");
}

}  // namespace

file_progress file::get_max_progress() const { not_implemented("get_max_progress"); }
file_progress file::get_min_progress() const { not_implemented("get_min_progress"); }
void file::accept_and_update_device_info(device_information) { not_implemented("accept_and_update_device_info"); }
// The context is passed by value, so it is destroyed when the exception leaves the call; the
// caller does not get it back.
void file::accept_initial_measurement_context(std::unique_ptr<measurement_context>, std::string) {
    not_implemented("accept_initial_measurement_context");
}
void file::accept_and_update_measurement_context(calculator_args, std::unique_ptr<measurement_context>) {
    not_implemented("accept_and_update_measurement_context");
}
void file::accept_and_update_mappings(calculator_args, qor::speaker_mapping&&) { not_implemented("accept_and_update_mappings"); }
// Arguments taken by && are only bound, not moved from, so the caller's metadata, curves and
// delays still hold their contents after the exception.
void file::profile_measurement_partial_complete(speaker_profile const*, audio_measurements_metadata&&,
                                                speaker_position_curves&&, speaker_values&&) {
    not_implemented("profile_measurement_partial_complete");
}
void file::profile_measurement_complete(calculator_args, speaker_profile const*, audio_measurements_metadata&&,
                                        speaker_position_curves&&, speaker_values&&) {
    not_implemented("profile_measurement_complete");
}
void file::accept_remeasurements(speaker_profile const*, const remeasure_choice&) { not_implemented("accept_remeasurements"); }
void file::accept_and_update_enables(calculator_args, speaker_profile const*, group_enables&&) {
    not_implemented("accept_and_update_enables");
}
void file::accept_and_update_levels(calculator_args, speaker_profile const*, levels_t&&, speaker_curves&&,
                                    qor::distance_units) {
    not_implemented("accept_and_update_levels");
}
void file::accept_and_update_targets(calculator_args, speaker_profile const*, customization_info&&) {
    not_implemented("accept_and_update_targets");
}
void file::auto_level(calculator_args, speaker_profile const*) { not_implemented("auto_level"); }
void file::auto_target(calculator_args, speaker_profile const*) { not_implemented("auto_target"); }
void file::auto_optimize(calculator_args, speaker_profile const*) { not_implemented("auto_optimize"); }
void file::perform_all_calculations_to(calculator_args, speaker_profile const*, file_progress) {
    not_implemented("perform_all_calculations_to");
}
void file::perform_all_calculations(calculator_args) { not_implemented("perform_all_calculations"); }
bool file::validate(worker_threadpool&, qor::mini_pals::logging::LocalLogger const&) { not_implemented("validate"); }

}  // namespace qor
