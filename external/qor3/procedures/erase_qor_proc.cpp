/*
 * Supplies the erase variant of the shared upload task: the base class drives the procedure, and
 * the overrides here give it the profile's erase commands, a null measurement context, a progress
 * function and the completion text. The builder at the end hands the object out as an upload_proc.
 */
#include "procedures/erase_qor_proc.h"

#include "procedures/upload_proc_task.h"

namespace qor {
namespace {

mini_pals::logging::LocalLogger ERASE_QOR("ERASE_QOR");

class erase_qor_proc_impl : public upload_proc_task {
public:
    erase_qor_proc_impl(std::shared_ptr<connection_holder> holder, std::function<void(err_t)> error,
                        std::function<void()> canceled, std::function<void()> done, progress_callback progress)
        : upload_proc_task(std::move(holder), ERASE_QOR, std::move(error), std::move(canceled), std::move(done),
                           std::move(progress)) {}

    // Stops here rather than in a base destructor: once this body has ended, virtual calls no
    // longer reach the overrides below.
    ~erase_qor_proc_impl() override { stop_for_destruction(ERASE_QOR, "erase_qor_proc_impl"); }

protected:
    measurement_context const* control_context() const override { return nullptr; }

    std::unique_ptr<command_generator> build_commands(target_profile const& profile,
                                                      measurement_context const*) override {
        return profile.erase_commands();
    }

    // The erase is short: its progress goes straight to the caller, without a check point.
    std::function<void(std::size_t, std::size_t)> progress_function() override {
        // Calling an empty std::function throws, so without a callback no wrapper is made.
        if (!on_progress) {
            return nullptr;
        }
        return [this](std::size_t done, std::size_t total) { on_progress(done, total); };
    }

    const char* completed_text() const override { return "QOR erase completed"; }
};

}  // namespace

// Cancel and done callbacks share one type, so swapping them here would still compile.
std::unique_ptr<upload_proc> upload_proc::build_erase_qor_proc(std::shared_ptr<connection_holder> holder,
                                                               std::function<void(err_t)> on_error,
                                                               std::function<void()> on_canceled,
                                                               std::function<void()> on_done,
                                                               progress_callback on_progress) {
    return std::make_unique<erase_qor_proc_impl>(std::move(holder), std::move(on_error), std::move(on_canceled),
                                                 std::move(on_done), std::move(on_progress));
}

}  // namespace qor
