/*
 * Holds a table of replaceable calls into the core, each a std::function with a working default. A
 * connection begins with the discovery slot, whose procedure connect_and_query then takes by
 * reference. Each of the other slots takes the shared connection holder as its first argument, and
 * the measuring and phase slots add a shared microphone handle. Most results come back through
 * callbacks given when the procedure is built, while full_measurement and auto_phase_calibrator
 * take none at that point. The slots that return a unique_ptr leave the procedure with the caller,
 * so dropping the pointer destroys it.
 */
#pragma once
// Where the screens obtain the core procedures they start: one slot per procedure, each made
// with the core's own builder unless a test put a fake in its place (through the back-end
// initializer's options). A screen never calls a core builder directly, so that every screen
// can be walked against scripted devices and procedures.

#include <functional>
#include <memory>
#include <string>

#include "calc/measurement_context.h"
#include "procedures/connection_holder.h"
#include "procedures/data_terminal_proc.h"
#include "procedures/dev_info.h"
#include "procedures/discovery_and_query_proc.h"
#include "procedures/firmware_update_proc.h"
#include "procedures/measurement/auto_meas_context_proc.h"
#include "procedures/measurement/auto_phase_calibrator_proc.h"
#include "procedures/measurement/full_measurement_proc.h"
#include "procedures/measurement/microphone_enumerator.h"
#include "procedures/measurement/quick_measurement_proc.h"
#include "procedures/pairing_tool_proc.h"
#include "procedures/qor_lib.h"
#include "procedures/upload_proc.h"

namespace qor3_qml_cpp {

// A default-constructed table is complete, so a test may replace one slot, such as discovery, and
// leave the others calling the core. A slot has to be replaced rather than cleared: calling an
// empty std::function throws std::bad_function_call.
struct screen_procedures {
    using holder_ptr = std::shared_ptr<qor::connection_holder>;
    using microphone_ptr = std::shared_ptr<qor::microphone_handle>;

    // ---- discovery and connection ----------------------------------------------------
    using discovery_source = std::function<qor::discovery_and_query_proc*(qor::qor_lib&)>;
    using connect_and_query_call = std::function<std::function<bool()>(
        qor::discovery_and_query_proc&, const qor::dev_info_t&, bool prompt_for_self_update,
        qor::discovery_and_query_proc::firmware_prompt_callback on_firmware_prompt,
        std::function<void()> on_checking_for_update, std::function<void(std::string, std::string)> on_update_started,
        std::function<void(unsigned)> on_update_progress,
        qor::discovery_and_query_proc::passcode_callback on_passcode_needed,
        std::function<void(qor::discovery_and_query_proc::err_t)> on_error, std::function<void()> on_canceled,
        qor::discovery_and_query_proc::connected_callback on_connected)>;

    // The library's one discovery procedure.
    discovery_source discovery = [](qor::qor_lib& lib) { return lib.get_discovery_proc(); };
    // Connects through the discovery procedure given.
    connect_and_query_call connect_and_query =
        [](qor::discovery_and_query_proc& proc, const qor::dev_info_t& device, bool prompt_for_self_update,
           qor::discovery_and_query_proc::firmware_prompt_callback on_firmware_prompt,
           std::function<void()> on_checking_for_update,
           std::function<void(std::string, std::string)> on_update_started,
           std::function<void(unsigned)> on_update_progress,
           qor::discovery_and_query_proc::passcode_callback on_passcode_needed,
           std::function<void(qor::discovery_and_query_proc::err_t)> on_error, std::function<void()> on_canceled,
           qor::discovery_and_query_proc::connected_callback on_connected) {
            // The callbacks were taken by value, so each is moved on instead of copied. Their
            // order matters: on_checking_for_update and on_canceled have the same type, and
            // swapping them would still compile. The function returned by the procedure goes back
            // to the caller unchanged.
            return proc.connect_and_query(device, prompt_for_self_update, std::move(on_firmware_prompt),
                                          std::move(on_checking_for_update), std::move(on_update_started),
                                          std::move(on_update_progress), std::move(on_passcode_needed),
                                          std::move(on_error), std::move(on_canceled), std::move(on_connected));
        };

    // ---- the measurement context and the microphone ----------------------------------
    using auto_meas_context_builder = std::function<std::unique_ptr<qor::auto_meas_context_proc>(
        holder_ptr, std::function<void(qor::auto_meas_context_proc::err_t)> on_error,
        std::function<void()> on_canceled, qor::auto_meas_context_proc::done_callback on_done)>;
    using microphone_enumerator_builder = std::function<std::shared_ptr<qor::microphone_enumerator>(holder_ptr)>;

    // The address of a builder converts to its slot only while the parameter types stay
    // compatible, so a changed core signature shows up here as a compile error. The same holds for
    // the other slots below that are set from an address.
    auto_meas_context_builder auto_meas_context = &qor::auto_meas_context_proc::build_auto_meas_context_proc;
    // Unlike the procedures, the enumerator comes back as a shared_ptr, so several owners may keep
    // it alive. The holder is moved in, which spares one change of its reference count.
    microphone_enumerator_builder microphone_enumerator = [](holder_ptr holder) { return qor::microphone_enumerator::create(std::move(holder)); };

    // ---- measuring -------------------------------------------------------------------
    using full_measurement_builder = std::function<std::unique_ptr<qor::full_measurement_proc>(
        holder_ptr, microphone_ptr, qor::measurement_context const* context,
        qor::audio_measurements_metadata const& metadata, qor::speaker_profile const* profile,
        qor::dictionary<qor::speaker const*, qor::dictionary<qor::measurement_position const*, qor::CCurve>> const&
            measurements,
        qor::dictionary<qor::speaker const*, double> const& delays, bool check_delays)>;
    using quick_measurement_builder = std::function<std::unique_ptr<qor::quick_measurement_proc>(
        holder_ptr, microphone_ptr, std::function<void(qor::quick_measurement_proc::err_t)> on_error,
        std::function<void()> on_canceled, std::function<void(qor::CCurve const&, double)> on_result)>;

    // The context and the profile pass through as pointers, the metadata, measurements and delays
    // as const references. The slot copies none of them, so all must at least outlive the call.
    full_measurement_builder full_measurement = &qor::full_measurement_proc::build_full_measurement_proc;
    // Delivers its outcome through on_result, as a curve and a double. The curve arrives by const
    // reference, so a handler that needs it later should take its own copy.
    quick_measurement_builder quick_measurement = &qor::quick_measurement_proc::build_quick_measurement_proc;

    // ---- the phase of the subwoofers -----------------------------------------------------
    using auto_phase_calibrator_builder = std::function<std::unique_ptr<qor::auto_phase_calibrator_proc>(
        holder_ptr, microphone_ptr, qor::file const& document)>;

    // Null without a device behind the connection: the calibrator needs the device's sweep.
    auto_phase_calibrator_builder auto_phase_calibrator =
        [](holder_ptr holder, microphone_ptr microphone,
           qor::file const& document) -> std::unique_ptr<qor::auto_phase_calibrator_proc> {
        // The empty holder is tested first, because reading profile through it would dereference
        // null. Both cases give an empty pointer, which the caller must test before use. The
        // lambda names its return type because nullptr and the built unique_ptr would otherwise
        // deduce two different types.
        if (!holder || holder->profile == nullptr) return nullptr;
        return qor::auto_phase_calibrator_proc::build_auto_phase_calibrator_proc(std::move(holder),
                                                                                 std::move(microphone), document);
    };

    // ---- writing to the device ---------------------------------------------------------
    using upload_builder = std::function<std::unique_ptr<qor::upload_proc>(
        holder_ptr, std::string name, qor::file& document, std::function<void(qor::upload_proc::err_t)> on_error,
        std::function<void()> on_canceled, std::function<void()> on_done,
        qor::upload_proc::progress_callback on_progress)>;
    using erase_builder = std::function<std::unique_ptr<qor::upload_proc>(
        holder_ptr, std::function<void(qor::upload_proc::err_t)> on_error, std::function<void()> on_canceled,
        std::function<void()> on_done, qor::upload_proc::progress_callback on_progress)>;

    // The document is a non-const reference here, so a temporary cannot be passed, while the phase
    // calibrator takes a const one. on_canceled and on_done are neighbours of the same type;
    // swapped arguments would compile and report a cancelled upload as finished.
    upload_builder upload = &qor::upload_proc::build_upload_proc;
    // Yields the same procedure type as upload, so a screen can hold either in one pointer, but it
    // takes neither a name nor a document.
    erase_builder erase = &qor::upload_proc::build_erase_qor_proc;

    // ---- the tools -----------------------------------------------------------------------
    using firmware_update_builder = std::function<std::unique_ptr<qor::firmware_update_proc>(
        holder_ptr, std::string path, std::function<void(qor::firmware_update_proc::err_t)> on_error,
        std::function<void()> on_canceled, std::function<void(qor::version_t)> on_version,
        std::function<void(double)> on_progress, qor::firmware_update_timing timing)>;
    using data_terminal_builder = std::function<std::unique_ptr<qor::data_terminal_proc>(
        holder_ptr, std::function<void(qor::data_terminal_proc::err_t)> on_error, std::function<void()> on_canceled)>;
    using pairing_tool_builder = std::function<std::unique_ptr<qor::pairing_tool_proc>(
        holder_ptr, std::function<void(qor::pairing_tool_proc::err_t)> on_error, std::function<void()> on_canceled,
        qor::pairing_tool_timing timing)>;

    // The slot does not read firmware_update_timing by itself; the value counts only when the
    // caller passes it as the last argument. A std::function carries no default arguments, so the
    // timing can't be left out. Progress is a double here, whereas connect_and_query reports it as
    // unsigned.
    firmware_update_builder firmware_update = &qor::firmware_update_proc::build_firmware_update_proc;
    // What the screen hands the builder: tests shorten the reboot wait here.
    qor::firmware_update_timing firmware_update_timing;
    // The builder takes callbacks for an error and a cancellation only, with none for a normal
    // end.
    data_terminal_builder data_terminal = &qor::data_terminal_proc::build_data_terminal_proc;
    // As with the firmware update, the timing has to be passed explicitly as the last argument.
    pairing_tool_builder pairing_tool = &qor::pairing_tool_proc::build_pairing_tool_proc;
    // What the screen hands the builder: tests shorten the wait before a reconnect here.
    qor::pairing_tool_timing pairing_tool_timing;
};

}  // namespace qor3_qml_cpp
