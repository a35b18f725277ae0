/*
 * Supplies the upload's own part of the shared upload task: the measurement context, the commands
 * built from the open document, and the progress function. The base task takes exclusive control,
 * calls build_commands once, and sends the result as often as the connection requires. Names are
 * stripped of unsafe characters before the profile sees them, and the token is checked after
 * encoding and at every progress report.
 */
#include "procedures/upload_proc.h"

#include "device/command_value_text.h"
#include "file_management/file.h"
#include "device/upload_arguments.h"
#include "procedures/upload_proc_task.h"

namespace qor {
namespace {

mini_pals::logging::LocalLogger UPLOAD("UPLOAD");

// Names come from the user or from an opened document and end up inside device commands:
// whatever would end, turn into a query or split a request is left out before any family sees
// them. A family's own name filter may shorten them further.
std::string command_safe_name(std::string const& name, const char* what) {
    std::string safe = strip_unsafe_command_chars(name);
    // Stripping only removes characters, so a shorter result is enough to tell that something was
    // left out: "Den;2" becomes "Den2", 5 characters against 4. The message gives the kind of
    // name, not its text.
    if (safe.size() != name.size()) {
        QOR_LOG_INFO(UPLOAD, "The {} holds characters a device command cannot carry; they are left out", what);
    }
    return safe;
}

class upload_proc_impl : public upload_proc_task {
public:
    upload_proc_impl(std::shared_ptr<connection_holder> holder, std::string name, file& document,
                     std::function<void(err_t)> error, std::function<void()> canceled, std::function<void()> done,
                     progress_callback progress)
        : upload_proc_task(std::move(holder), UPLOAD, std::move(error), std::move(canceled), std::move(done),
                           std::move(progress)),
          name(std::move(name)),
          document(document) {}

    // Stops the task here, in the most derived class, because a running task still uses name,
    // document and the overrides below, which are gone once a base destructor runs.
    ~upload_proc_impl() override { stop_for_destruction(UPLOAD, "upload_proc_impl"); }

protected:
    // The base passes this one pointer both to the exclusive-control commands and to
    // build_commands, so taking control and uploading work from the same context.
    measurement_context const* control_context() const override {
        return document.measurement_metadata.get_measurement_context();
    }

    std::unique_ptr<command_generator> build_commands(target_profile const& profile,
                                                      measurement_context const* context) override {
        upload_arguments results;
        results.levels = document.levels;
        results.distance_units = static_cast<int>(document.distance_units);
        results.distances = document.normalized_delays;
        results.phase_filters = document.phase_filters;
        results.customizations = document.target_customizations_map;
        results.equalizations = document.channel_equalizations;
        results.profile_enables = document.speaker_mapping.profile_enables;
        results.profile_names = document.speaker_mapping.profile_names;
        // Only the mapped names are cleaned; the keys that tie them to their profiles stay as they
        // are.
        for (auto& entry : results.profile_names) {
            entry.second = command_safe_name(entry.second, "profile name");
        }
        auto commands = profile.upload_commands(command_safe_name(name, "correction name"), context, results);
        // Encoding does not look at the token, so a cancel or pause that arrived meanwhile is
        // thrown here, before the first upload command is sent.
        token.check_point();
        return commands;
    }

    std::function<void(std::size_t, std::size_t)> progress_function() override {
        // A canceled upload stops reporting at the next command.
        return [this](std::size_t done, std::size_t total) {
            // Throws out of the engine's execute call, and does so before on_progress, so a
            // canceled or pausing upload reports no further step. The callback itself may be
            // empty.
            token.check_point();
            if (on_progress) {
                on_progress(done, total);
            }
        };
    }

    const char* completed_text() const override { return "Upload completed"; }

private:
    std::string name;
    file& document;
};

}  // namespace

std::unique_ptr<upload_proc> upload_proc::build_upload_proc(std::shared_ptr<connection_holder> holder,
                                                            std::string name, file& document,
                                                            std::function<void(err_t)> on_error,
                                                            std::function<void()> on_canceled,
                                                            std::function<void()> on_done,
                                                            progress_callback on_progress) {
    return std::make_unique<upload_proc_impl>(std::move(holder), std::move(name), document, std::move(on_error),
                                              std::move(on_canceled), std::move(on_done), std::move(on_progress));
}

}  // namespace qor
