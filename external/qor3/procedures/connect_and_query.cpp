// Connecting to a listed device: each attempt is a task on the discovery pool with a token of
// its own. The device is unlocked with its passcode when it has one, its firmware is checked,
// and the user interface gets the connection holder every later procedure shares.

#include <future>
#include <mutex>

#include "device/command_value_text.h"
#include "device/connection_helper.h"
#include "device/target_profile.h"
#include "logging/local_logger.h"
#include "logging/outside_text.h"
#include "procedures/callback_delivery.h"
#include "procedures/connection_target.h"
#include "procedures/discovery_proc_impl.h"

namespace qor {
namespace {

mini_pals::logging::LocalLogger DISCOVERY("DISCOVERY");

using mini_pals::discovery_and_connection::connection_type;
using mini_pals::discovery_and_connection::dc_exception;
using mini_pals::discovery_and_connection::device_connection;

constexpr std::string_view check_passcode_name = property_name("check_passcode");

// The engine's stop commands run when it is destroyed; by then the attempt's hook (which
// throws on a cancel) must be gone, since nothing may throw out of that destructor.
struct engine_owner {
    std::unique_ptr<connection_helper> engine;
    ~engine_owner() {
        // Null once query has moved the engine into the holder; query clears the hook itself
        // before that.
        if (engine) {
            engine->set_cancel_hook({});
        }
    }
};

}  // namespace

namespace discovery_detail {

// Ends the attempt: the token is committed before the callback runs. Unlike the error report of
// the connected procedures it does not wait for a resume, so callers return right after it.
void report_error(connection_target& target, discovery_and_query_proc::err_t e) {
    target.token->commit();
    run_if_set(target.dispatcher, target.on_error, e);
}

void connection_target_handler::connect(basic_threadpool& pool, connection_target&& target) {
    // std::function needs a copyable callable, so the task captures a shared pointer and the
    // target itself is only moved.
    auto shared = std::make_shared<connection_target>(std::move(target));
    if (pool.size() == 0) {
        // Without pool threads the whole attempt runs here and has ended by the time connect
        // returns.
        connect_impl(*shared);
        return;
    }
    pool.post([shared] { connect_impl(*shared); });
}

// The task body of one attempt: it connects, hands the connection to query and turns whatever is
// thrown on the way into one of the attempt's callbacks.
void connection_target_handler::connect_impl(connection_target& target) {
    // The log shows the name as the device sent it, escaped.
    try {
        // Two levels are needed because a handler does not catch what a sibling handler throws: a
        // token exception raised while the inner handler reports its error still reaches the outer
        // ones. The token's tags must not derive from std::exception, or a cancel would be
        // reported as an internal error.
        try {
            target.token->check_point();
            QOR_LOG_INFO(DISCOVERY, "connect_impl: About to connect to item {} and then query",
                         mini_pals::logging::outside_text(target.descriptor.friendly_name));
            std::shared_ptr<device_connection> connection;
            try {
                // A missing finder and a null connection are thrown as dc_exception so that they
                // share the handler below and are reported as connection_failed.
                if (!target.finder) {
                    throw dc_exception("finder was null", "connect_impl");
                }
                auto hook = target.token->make_hook();
                connection = target.finder->connect(target.descriptor, hook);
                if (!connection) {
                    throw dc_exception("connection was null", "connect_impl");
                }
                if (target.wrap_connection) {
                    connection = target.wrap_connection(std::move(connection));
                }
                // No later step uses the finder, so the attempt gives up its share as soon as the
                // connection exists.
                target.finder.reset();
                target.token->check_point();
                QOR_LOG_INFO(DISCOVERY, "connect_impl: Connected to device: {}",
                             mini_pals::logging::outside_text(target.descriptor.friendly_name));
            } catch (const dc_exception& e) {
                QOR_LOG_ERROR(DISCOVERY, "connect_impl: Failed to connect to device: {}, fn={}, error={}:",
                              mini_pals::logging::outside_text(target.descriptor.friendly_name),
                              e.name ? e.name : "", e.what());
                report_error(target, discovery_and_query_proc::connection_failed);
                return;
            }
            // Called outside the innermost try, so connection_failed is reported only for the
            // connecting itself.
            query(target, std::move(connection));
        } catch (const std::exception& e) {
            // Nothing the steps call is meant to throw anything else; the attempt still ends
            // with an error report rather than taking the process down.
            QOR_LOG_ERROR(DISCOVERY, "connect_impl: Connection ended by an unexpected error: {}", e.what());
            report_error(target, discovery_and_query_proc::internal_error);
        }
    } catch (const progress_token::canceled&) {
        post_if_set(target.dispatcher, target.on_canceled);
    } catch (const progress_token::paused&) {
        // An attempt has no callback for a pause, so it ends as a cancel would.
        post_if_set(target.dispatcher, target.on_canceled);
    }
}

// Unlocks the device, checks its firmware and then passes engine, properties and profile on in one
// holder. The owner covers every exit before the hand-over, including exceptions. A false from a
// step means its error is already reported, hence the bare returns.
void connection_target_handler::query(connection_target& target, std::shared_ptr<device_connection> connection) {
    engine_owner owner{std::make_unique<connection_helper>(std::move(connection), target.command_clock)};
    connection_helper& engine = *owner.engine;
    engine.set_cancel_hook(target.token->make_hook());
    property_container properties;
    passcode_manager* passcode = nullptr;
    const auto type = target.descriptor.connection_type;
    // For other connection types no passcode is checked and the holder's passcode pointer stays
    // null.
    if (type == connection_type::bluetooth || type == connection_type::demo) {
        if (!build_passcode_manager(target, engine, passcode)) {
            return;
        }
    }
    target.token->check_point();
    if (!check_firmware(target, engine, properties)) {
        return;
    }
    target.token->check_point();
    if (!target.on_connected) {
        return;
    }
    // The attempt is decided before anything is handed over, so a cancel no longer competes with
    // on_connected.
    target.token->commit();
    // The hook belongs to this attempt's token. The engine lives on in the holder, where each
    // connected procedure installs a hook of its own.
    engine.set_cancel_hook({});
    std::shared_ptr<connection_holder> holder(new connection_holder);
    holder->dispatcher = target.dispatcher;
    holder->properties = std::move(properties);
    holder->engine = std::move(owner.engine);
    holder->profile = target.profile;
    holder->is_demo = type == connection_type::demo;
    // A plain pointer to the manager that the engine took over in build_passcode_manager; the
    // holder keeps the engine beside it.
    holder->passcode = passcode;
    dispatch_async(target.dispatcher, target.on_connected, std::move(holder));
}

// True with a null `result` means the profile has no passcode property; false means the error is
// already reported.
bool connection_target_handler::build_passcode_manager(connection_target& target, connection_helper& engine,
                                                       passcode_manager*& result) {
    result = nullptr;
    auto property = target.profile ? target.profile->lookup_property(check_passcode_name) : nullptr;
    if (!property) {
        return true;
    }
    auto check = property->check_value();
    // Running the check fills in the property's value, which is read back below; before this the
    // value says nothing about the device.
    if (!engine.execute(check.get())) {
        QOR_LOG_INFO(DISCOVERY, "build_passcode_manager: Could not verify the current passcode state");
        report_error(target, discovery_and_query_proc::internal_error);
        return false;
    }
    auto manager = std::make_unique<passcode_manager>(property);
    const auto* state = std::get_if<std::string>(&property->get_value());
    // Only the text "0" counts as locked. With any other value the prompt is skipped, but the
    // manager is still created and kept for reconnects.
    if (state && *state == "0") {
        if (!target.on_passcode_needed) {
            QOR_LOG_ERROR(DISCOVERY,
                          "build_passcode_manager: The device is locked and nobody was given to enter its passcode");
            report_error(target, discovery_and_query_proc::internal_error);
            return false;
        }
        // There is no limit on attempts: the loop ends when the device accepts a passcode, or by
        // the exception that check_point throws after a cancel.
        for (;;) {
            target.token->check_point();
            // Each round needs a new promise, since one can be fulfilled only once. A late second
            // answer to the first prompt reaches the first round's promise and is ignored, not
            // taken as the answer to the second prompt.
            auto answer = std::make_shared<std::promise<std::string>>();
            auto once = std::make_shared<std::once_flag>();
            std::future<std::string> entered = answer->get_future();
            std::function<void(std::string)> resolve = [answer, once](std::string text) {
                std::call_once(*once, [&] { answer->set_value(std::move(text)); });
            };
            // A cancel answers in the user's place, since the thread is blocked in entered.get()
            // and would not see the token change.
            target.token->set_hook([resolve] { resolve(std::string()); });
            dispatch_async(target.dispatcher, target.on_passcode_needed, resolve);
            std::string passcode = entered.get();
            target.token->drop_hook();
            if (!manager->set_passcode(passcode)) {
                QOR_LOG_INFO(DISCOVERY,
                             "build_passcode_manager: The passcode was not sent: it is empty or holds ';', '?' or a "
                             "control character");
                // Back to the top, where check_point comes before a new prompt; this is also how a
                // cancel that ended the wait leaves the loop.
                continue;
            }
            if (engine.execute(manager.get())) {
                break;
            }
            QOR_LOG_INFO(DISCOVERY, "build_passcode_manager: The device did not accept the passcode");
        }
    }
    // Taken before the move: ownership passes to the engine, but the object stays where it is, so
    // the pointer remains good while the engine keeps it as its reconnect commands.
    result = manager.get();
    engine.set_reconnect_commands(std::move(manager));
    return true;
}

}  // namespace discovery_detail

// Collects everything an attempt needs into a target of its own and starts it. The returned
// function cancels this attempt alone and reports whether the cancel took effect; cancel() of the
// procedure acts on a different token.
std::function<bool()> discovery_and_query_proc_impl::connect_and_query(
    const dev_info_t& device, bool prompt_for_self_update, firmware_prompt_callback on_firmware_prompt,
    std::function<void()> on_checking_for_update, std::function<void(std::string, std::string)> on_update_started,
    std::function<void(unsigned)> on_update_progress, passcode_callback on_passcode_needed,
    std::function<void(err_t)> on_error, std::function<void()> on_canceled_cb, connected_callback on_connected) {
    discovery_detail::connection_target target;
    target.dispatcher = dispatcher;
    {
        std::lock_guard<std::mutex> lock(finder_mutex_);
        // Copied under the lock, so the attempt keeps its finder even if the member is replaced
        // meanwhile.
        target.finder = finder_;
    }
    {
        std::lock_guard<std::mutex> lock(list_mutex_);
        // The cast is unchecked: `device` must be an entry made by this procedure's own
        // implementation. Descriptor and profile are fetched under the list lock.
        const auto& impl = static_cast<const dev_info_impl&>(device);
        target.descriptor = impl.descriptor();
        target.profile = impl.profile();
    }
    target.prompt_for_self_update = prompt_for_self_update;
    target.on_connected = std::move(on_connected);
    target.on_firmware_prompt = std::move(on_firmware_prompt);
    target.on_checking_for_update = std::move(on_checking_for_update);
    target.on_update_started = std::move(on_update_started);
    target.on_update_progress = std::move(on_update_progress);
    target.on_passcode_needed = std::move(on_passcode_needed);
    target.on_error = std::move(on_error);
    target.on_canceled = std::move(on_canceled_cb);
    target.token = std::make_shared<progress_token>();
    target.firmware_dir = firmware_dir_;
    target.pauses.sleep = settings_.clock.sleep;
    target.wrap_connection = settings_.wrap_connection;
    target.command_clock = settings_.command_clock;
    // Must be copied before the target is moved away below; the returned function shares it and so
    // may be called even after the attempt has ended.
    auto token = target.token;
    {
        std::lock_guard<std::mutex> lock(list_mutex_);
        // Started before the task is queued, so an attempt still waiting for a thread can be
        // canceled: its first check_point then throws and on_canceled is posted without any
        // connecting.
        token->try_start();
        discovery_detail::connection_target_handler::connect(pool, std::move(target));
    }
    return [token] { return token->try_cancel(); };
}

}  // namespace qor
