/*
 * Reads and writes a speaker's pairing set-up and plays its tone, each as a background task that
 * ends in a completion callback, or without one after a reported error. customize() comes first:
 * it creates context_, without which the other two refuse to work, and fills name_, type_ and
 * paired_. The rows it returns are bound to those fields by address, so edits in the rows are what
 * set_name_and_type() later picks up. A stop_guard in each task stops the engine on every way out.
 */
#include "procedures/pairing_tool_proc.h"

#include <algorithm>
#include <optional>

#include "device/command_value_text.h"
#include "device/target_profile.h"
#include "procedures/async_base.h"

namespace qor {
namespace {

mini_pals::logging::LocalLogger PAIRING_TOOL("PAIRING_TOOL");

constexpr std::chrono::milliseconds reconnect_pause{500};
constexpr const char* title_prefix = "<NOTR>";

// The name goes into a set-name command: these characters would end it, turn it into a query,
// mark it as an error reply or split the device's framing.
bool name_is_sendable(std::string_view name) {
    return !has_unsafe_command_chars(name) && name.find('!') == std::string_view::npos;
}

// Stops the engine when the scope is left, whether by return or by a cancel travelling as an
// exception. The engine must outlive the guard.
class stop_guard {
public:
    explicit stop_guard(connection_helper& engine) : engine_(engine) {}
    ~stop_guard() {
        try {
            engine_.stop();
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(PAIRING_TOOL, "Stop commands failed: {}", e.what());
        }
    }

private:
    connection_helper& engine_;
};

class pairing_tool_proc_impl : public connected_async_base<pairing_tool_proc> {
public:
    pairing_tool_proc_impl(std::shared_ptr<connection_holder> holder, std::function<void(err_t)> error,
                           std::function<void()> canceled, pairing_tool_timing timing)
        : connected_async_base(std::move(holder)), timing_(std::move(timing)) {
        on_error = std::move(error);
        on_canceled = std::move(canceled);
        if (connection->profile) {
            manager_ = connection->profile->lookup_pairing_manager().get();
        }
    }

    // Called here and not left to the base, because this class's members are destroyed before a
    // base destructor runs, and a running task still uses them.
    ~pairing_tool_proc_impl() override { stop_for_destruction(PAIRING_TOOL, "pairing_tool_proc_impl"); }

    void customize(rooms_callback on_rooms) override {
        start_async_task([this, on_rooms = std::move(on_rooms)] {
            run_guarded(
                PAIRING_TOOL,
                [this, &on_rooms] {
                    auto rooms = guarded([this] { return customize_task(); });
                    finish(on_rooms, std::move(rooms));
                },
                [this](const std::string&) { dispatch_async(dispatcher, on_canceled); });
        });
    }

    void set_name_and_type(rooms_callback on_rooms) override {
        // The name and type are copied at the moment of the call, so edits made in the rows while
        // the task runs do not change what is being written.
        start_async_task([this, on_rooms = std::move(on_rooms), name = name_, type = type_] {
            run_guarded(
                PAIRING_TOOL,
                [this, &on_rooms, &name, type] {
                    auto rooms = guarded([&] { return set_name_and_type_task(name, type); });
                    finish(on_rooms, std::move(rooms));
                },
                [this](const std::string&) { dispatch_async(dispatcher, on_canceled); });
        });
    }

    void play_id_tone(std::function<void()> on_tone_done) override {
        start_async_task([this, on_tone_done = std::move(on_tone_done)] {
            run_guarded(
                PAIRING_TOOL,
                [this, &on_tone_done] {
                    // False means that an error has already been reported, so on_tone_done is not
                    // called.
                    if (guarded([this] { return play_id_tone_task(); })) {
                        end_completed(on_tone_done);
                    } else {
                        end_quietly();
                    }
                },
                [this](const std::string&) { dispatch_async(dispatcher, on_canceled); });
        });
    }

private:
    // An unforeseen failure of a task is a failed operation: reported while the task still runs,
    // so that the user's cancel reaches it, and the task ends once answered. The guard of the
    // task only sees what happens after the commit, when no answer could reach it; it ends the
    // procedure as canceled.
    template <class Task>
    auto guarded(Task&& task) -> decltype(task()) {
        try {
            return task();
        } catch (const std::exception& e) {
            report_failure(PAIRING_TOOL, e, operation_failed);
            // Gives false for the tone task and an empty optional for the other two; either one
            // leads to end_quietly().
            return {};
        }
    }

    void end_quietly() {
        // The error has been shown and answered by now, so no callback is posted; the hook and
        // token are put back for the next task.
        restore_cancel_hook();
        token.reset();
    }

    void finish(const rooms_callback& on_rooms, std::optional<std::vector<te_speaker_room>> rooms) {
        if (rooms) {
            // A vector of move-only rows claims to be copyable, so it travels in a shared box.
            auto packed = std::make_shared<std::vector<te_speaker_room>>(std::move(*rooms));
            // The rows are moved out of the box, so this closure is good for one call.
            end_completed([on_rooms, packed] { on_rooms(std::move(*packed)); });
        } else {
            end_quietly();
        }
    }

    // Posts the error and lets the task end once resumed.
    template <class T>
    std::optional<T> failed(err_t e) {
        report_error(e);
        return std::nullopt;
    }

    // Builds a single room with the rows Name, Type and Paired from what context_ holds. It
    // overwrites name_, type_ and paired_ and binds the rows to their addresses, so the rows must
    // not be used after this object is gone.
    std::vector<te_speaker_room> customize_rooms() {
        std::vector<te_speaker_room> rooms(1);
        te_speaker_room& room = rooms.front();

        name_ = manager_->name_of(*context_);
        auto name = std::make_unique<basic_text_type_erased_binding>(
            "Name", &name_, value_descriptor_t<unsigned long>{0, manager_->max_name_length(*context_), 1}, true);
        // The title keeps a pointer to the value inside the name row. Moving the unique_ptr into
        // settings below does not move the row itself, so that pointer stays good.
        room.title = std::make_unique<prefixed_property_string_clone>(&name->value, title_prefix);
        room.title->setup_monitors();
        room.settings.push_back(std::move(name));

        // The callback holds the pointed-to list and not a reference to room, because the rooms
        // are moved out to the caller while the list stays at its address.
        auto* speakers = room.speakers.get();
        const pairing_manager* manager = manager_;
        auto on_type = [speakers, manager](unsigned long t) {
            auto ids = manager->speakers_for_type(t);
            // Observers are notified only when the list differs: going from type 0 to 1 is silent
            // if both give the same speakers.
            if (ids != speakers->get()) {
                speakers->set_and_notify(std::move(ids));
            }
        };
        type_ = manager_->type_of(*context_);
        auto type = std::make_unique<basic_ranged_type_erased_binding<unsigned long>>(
            "Type", &type_, std::vector<unsigned long>{0, 1}, manager_->type_names(), true);
        // Called once by hand so that the speakers match the type just read, before any change
        // reaches the monitor.
        on_type(type_);
        type->value.add_monitor(on_type);
        room.settings.push_back(std::move(type));

        paired_ = manager_->is_paired(*context_);
        room.settings.push_back(std::make_unique<basic_bool_type_erased_binding>("Paired", &paired_, false));
        return rooms;
    }

    std::optional<std::vector<te_speaker_room>> customize_task() {
        stop_guard guard(*connection->engine);
        if (manager_ == nullptr) {
            QOR_LOG_INFO(PAIRING_TOOL, "no manager from target device");
            return failed<std::vector<te_speaker_room>>(operation_failed);
        }
        auto [reader, context] = manager_->make_context();
        context_ = std::move(context);
        // The reader fills the context when it is executed, so customize_rooms() must not run
        // before this has succeeded.
        if (!connection->engine->execute(reader.get())) {
            QOR_LOG_ERROR(PAIRING_TOOL, "Failed to customize (commands failed)");
            return failed<std::vector<te_speaker_room>>(operation_failed);
        }
        auto rooms = customize_rooms();
        // The rows are built before the commit, so a failure while building them can still be
        // reported and answered through guarded().
        token.commit();
        restore_cancel_hook();
        QOR_LOG_INFO(PAIRING_TOOL, "customize completed");
        return rooms;
    }

    // The manager, or an error report when there is none or no set-up was read yet.
    pairing_manager* usable_manager(const char* operation) {
        pairing_manager* manager =
            connection->profile ? connection->profile->lookup_pairing_manager().get() : nullptr;
        if (manager == nullptr) {
            QOR_LOG_ERROR(PAIRING_TOOL, "Product does not support pairing");
            report_error(operation_failed);
            return nullptr;
        }
        if (!context_) {
            QOR_LOG_ERROR(PAIRING_TOOL, "{} needs the set-up that customize reads first", operation);
            report_error(operation_failed);
            return nullptr;
        }
        return manager;
    }

    bool play_id_tone_task() {
        install_cancel_hook();
        stop_guard guard(*connection->engine);
        // A cancel that is already waiting ends the task here, before any command is sent.
        token.check_point();
        pairing_manager* manager = usable_manager("play_id_tone");
        if (manager == nullptr) {
            return false;
        }
        auto commands = manager->identify_commands(*context_);
        if (!connection->engine->execute(commands.get())) {
            QOR_LOG_ERROR(PAIRING_TOOL, "Failed to play_id_tone (commands failed)");
            report_error(operation_failed);
            return false;
        }
        token.commit();
        restore_cancel_hook();
        QOR_LOG_INFO(PAIRING_TOOL, "play_id_tone completed");
        return true;
    }

    std::optional<std::vector<te_speaker_room>> set_name_and_type_task(const std::string& name, unsigned long type) {
        using rooms_t = std::vector<te_speaker_room>;
        connection_helper& engine = *connection->engine;
        install_cancel_hook();
        stop_guard guard(engine);
        token.check_point();
        pairing_manager* manager = usable_manager("set_name_and_type");
        if (manager == nullptr) {
            return std::nullopt;
        }
        // Tested before any command is built, so a refused name leaves the device unchanged. For
        // example, "Den!" is stopped by the test for '!'.
        if (!name_is_sendable(name)) {
            QOR_LOG_ERROR(PAIRING_TOOL,
                          "Failed to get the set_name_and_type commands (the name holds ';', '?', '!' or a control "
                          "character)");
            return failed<rooms_t>(operation_failed);
        }
        std::vector<pairing_step> steps;
        try {
            // This builds the whole list of steps before the first one is run, so an exception
            // here also comes before any change to the device.
            steps = manager->set_name_and_type_commands(*context_, name, type);
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(PAIRING_TOOL, "Failed to get the set_name_and_type commands ({})", e.what());
            return failed<rooms_t>(operation_failed);
        }
        for (auto& step : steps) {
            {
                const bool must_work = !step.may_fail;
                // Held in an inner block so that it covers this step's commands and is gone before
                // the reconnect below.
                auto backup = engine.apply_settings({nullptr, must_work, must_work});
                // A step with may_fail set runs once and its failure passes silently, since
                // must_work is false. Any other step is reported as step_failed and run again
                // after each resume, until it works or the task is canceled.
                while (!engine.execute(step.commands.get()) && must_work) {
                    QOR_LOG_ERROR(PAIRING_TOOL, "Error in set_name_and_type (commands failed)");
                    report_error(step_failed);
                }
            }
            if (step.reconnect_after) {
                // The pause comes once per step, not before each retry: if two reconnects fail and
                // the third works, there are two step_failed reports and one wait of 500 ms.
                timing_.sleep(reconnect_pause);
                while (!engine.reconnect()) {
                    QOR_LOG_ERROR(PAIRING_TOOL, "Error in set_name_and_type (reconnect failed)");
                    report_error(step_failed);
                }
            }
        }
        // Refreshes the fields from context_, so edits made in the rows since the call are
        // replaced by what the context holds.
        auto rooms = customize_rooms();
        token.commit();
        restore_cancel_hook();
        QOR_LOG_INFO(PAIRING_TOOL, "set_name_and_type completed");
        return rooms;
    }

    // Borrowed from the profile, which has to keep it alive. Null when there is no profile or no
    // manager, and customize() then reports operation_failed.
    pairing_manager* manager_ = nullptr;
    // Set by customize() before its commands run and used by both other operations; each
    // customize() replaces it.
    std::unique_ptr<pairing_manager_context> context_;
    // The rows handed to the screen point at this and the next two fields, so they have to stay
    // where they are for as long as the rows are in use.
    std::string name_;
    bool paired_ = false;
    unsigned long type_ = 0;
    pairing_tool_timing timing_;
};

}  // namespace

std::unique_ptr<pairing_tool_proc> pairing_tool_proc::build_pairing_tool_proc(std::shared_ptr<connection_holder> holder,
                                                                              std::function<void(err_t)> on_error,
                                                                              std::function<void()> on_canceled,
                                                                              pairing_tool_timing timing) {
    return std::make_unique<pairing_tool_proc_impl>(std::move(holder), std::move(on_error), std::move(on_canceled),
                                                    std::move(timing));
}

}  // namespace qor
