// The firmware checks of a connection attempt: a self-update from the network, an update from
// the firmware file the application carries, and the device's minimum host version.

#include <algorithm>
#include <cmath>
#include <future>
#include <mutex>

#include "device/target_profile.h"
#include "logging/local_logger.h"
#include <fmt/format.h>
#include "procedures/callback_delivery.h"
#include "procedures/connection_target.h"
#include "profiles/common/property_names.h"

namespace qor::discovery_detail {
namespace {

mini_pals::logging::LocalLogger DISCOVERY("DISCOVERY");

using namespace std::chrono_literals;
using err = discovery_and_query_proc;

// A device that never comes back is given up after 30 x 20 = 600 one-second sleeps, plus the time
// the reconnect attempts take.
constexpr int reboot_cycles = 30;
constexpr int sleeps_per_cycle = 20;

std::string version_text(const version_t& v) { return fmt::format("{}.{}.{}", v.major, v.minor, v.patch); }

// Progress of an upload: a cancel stops it at the next block; whole percentages 1..99, each
// reported once.
std::function<void(std::size_t, std::size_t)> progress_function(connection_target& target) {
    // Holds the target by reference, so it must not outlive the attempt. With 512 of 2048 done it
    // reports 25; 0 done is raised to 1 and a full count is lowered to 99, because 100 is left to
    // finish_update. A total of 0 would divide by zero and counts as 99.
    return [&target](std::size_t done, std::size_t total) {
        target.token->check_point();
        int percent = total == 0 ? 99 : static_cast<int>(std::floor(static_cast<double>(done) * 100.0 /
                                                                    static_cast<double>(total)));
        percent = std::clamp(percent, 1, 99);
        if (percent != target.last_percent) {
            target.last_percent = percent;
            run_if_set(target.dispatcher, target.on_update_progress, static_cast<unsigned>(percent));
        }
    };
}

// Queries the device first and then copies the value out of the property cache; `out` is untouched
// on failure. The value is still a variant, and nothing here checks that it holds a version_t, so
// callers must handle another type.
bool read_version(connection_target& target, connection_helper& engine, property_container& properties,
                  property_value& out) {
    if (!query_property(properties, engine, target.profile, shared_property::firmware_version)) {
        return false;
    }
    const property_value* value = cached_value(properties, shared_property::firmware_version);
    if (!value) {
        return false;
    }
    out = *value;
    return true;
}

// After an update the device restarts: it is looked for once every 20 s, 30 times.
bool wait_for_reboot(connection_target& target, connection_helper& engine, property_container& properties) {
    for (int cycle = 0; cycle < reboot_cycles; ++cycle) {
        for (int i = 0; i < sleeps_per_cycle; ++i) {
            // Sleeping in one-second slices with a check before each lets a cancel end the wait
            // without sitting out the whole 20 s cycle.
            target.token->check_point();
            target.pauses.sleep(1s);
        }
        property_value version;
        // A reconnect alone is not enough: the device must also answer the version query. The
        // local copy is dropped, but the value stays in `properties`, where self_update reads it
        // afterwards.
        if (engine.reconnect() && read_version(target, engine, properties, version)) {
            return true;
        }
    }
    return false;
}

// Sends the values that progress_function cannot: 0 before an upload, 100 once it is installed and
// 101 once the new version is confirmed. It bypasses last_percent.
void progress(connection_target& target, unsigned value) {
    run_if_set(target.dispatcher, target.on_update_progress, value);
}

// An installed update ends the same way whatever its source: progress at 100 %, the engine's
// set-up commands dropped (the restarted device is not in update mode), the device found again.
bool finish_update(connection_target& target, connection_helper& engine, property_container& properties) {
    progress(target, 100);
    // Has to come before the wait, whose reconnects would otherwise run the kept set-up commands
    // on the restarted device.
    engine.start(nullptr, nullptr);
    if (!wait_for_reboot(target, engine, properties)) {
        QOR_LOG_ERROR(DISCOVERY, "check_firmware: Failed to update device firmware (couldn't find device after reboot)");
        report_error(target, err::update_failed);
        return false;
    }
    return true;
}

// Stage 1. Sets `done` when the check ends here (successfully).
bool self_update(connection_target& target, connection_helper& engine, property_container& properties,
                 self_update_firmware_manager& manager, bool& done) {
    done = false;
    target.token->check_point();
    auto verify = manager.get_verify_supports_self_update();
    if (!engine.execute(verify.get())) {
        report_error(target, err::update_failed);
        return false;
    }
    if (!manager.supports_self_update()) {
        done = true;
        return true;
    }
    run_if_set(target.dispatcher, target.on_checking_for_update);
    auto check = manager.get_check_for_update_commands(target.prompt_for_self_update);
    if (!engine.execute(check.get())) {
        report_error(target, err::update_failed);
        return false;
    }
    const auto info = manager.get_version_info();
    const std::string current = version_text(info.current_version);
    const std::string offered = version_text(info.new_version);
    // With nothing newer on offer the callback gets the current version twice, for example 2.1.0
    // and 2.1.0, and no progress values follow.
    if (!info.is_new_update) {
        run_if_set(target.dispatcher, target.on_update_started, current, current);
        target.pauses.sleep(2s);
        done = true;
        return true;
    }
    target.pauses.sleep(2s);
    if (target.prompt_for_self_update) {
        // Tested here because do_fw_prompt answers a missing callback with true, which would
        // install an update the caller wanted to be asked about.
        if (!target.on_firmware_prompt) {
            return true;
        }
        const bool install = do_fw_prompt(target.dispatcher, target, current, offered);
        // A cancel during the prompt comes back as a plain refusal. This check turns it into the
        // token's exception, so that the attempt ends as canceled instead of going on to the next
        // stage. file_update does the same after its prompt.
        target.token->check_point();
        if (!install) {
            return true;
        }
    }
    run_if_set(target.dispatcher, target.on_update_started, current, offered);
    progress(target, 0);
    bool installed = false;
    {
        // The returned object lives only for this block, so the upload runs under these settings
        // and finish_update starts after it is gone.
        auto backup = engine.apply_settings(connection_helper::settings{progress_function(target), false, true});
        auto install = manager.get_download_and_install_commands();
        installed = engine.execute(install.get());
    }
    if (!installed) {
        report_error(target, err::update_failed);
        return false;
    }
    if (!finish_update(target, engine, properties)) {
        return false;
    }
    // The cache was refreshed by the successful read in wait_for_reboot, so this is the version of
    // the restarted device. A missing value or one of another type leaves `version` null and
    // counts as a mismatch.
    const property_value* found = cached_value(properties, shared_property::firmware_version);
    const auto* version = found ? std::get_if<version_t>(found) : nullptr;
    if (version && *version == info.new_version) {
        progress(target, 101);
        return true;
    }
    QOR_LOG_ERROR(DISCOVERY, "check_firmware: Firmware did not match after an update. expected:{}, got:{}", offered,
                  version ? version_text(*version) : std::string("(none)"));
    report_error(target, err::update_failed);
    return false;
}

// Stage 2, the update from the application's firmware file.
bool file_update(connection_target& target, connection_helper& engine, property_container& properties,
                 const firmware_manager& manager) {
    if (target.firmware_dir.empty() || !manager.offers_file_update() || !target.on_firmware_prompt) {
        return true;
    }
    property_value version;
    if (!read_version(target, engine, properties, version)) {
        report_error(target, err::internal_error);
        return false;
    }
    update_check_result needed;
    try {
        needed = manager.check_if_needs_update(version);
    } catch (const std::bad_variant_access&) {
        QOR_LOG_ERROR(DISCOVERY, "check_firmware: The device's firmware version could not be read as a version");
        report_error(target, err::internal_error);
        return false;
    }
    if (!needed.needed) {
        return true;
    }
    const bool install = do_fw_prompt(target.dispatcher, target, needed.device_version, needed.required_version);
    target.token->check_point();
    if (!install) {
        return true;
    }
    progress(target, 0);
    // `context` links the set-up to the upload: it is passed on to get_firmware_update_commands
    // below.
    auto [start, stop, context] = manager.get_update_setup();
    // The engine keeps the set-up commands and runs them again after a reconnect.
    if (!engine.start(std::move(start), std::move(stop)) && !engine.reconnect()) {
        report_error(target, err::internal_error);
        return false;
    }
    std::unique_ptr<command_generator> update;
    try {
        update = manager.get_firmware_update_commands(target.firmware_dir, version, context);
    } catch (const std::exception& e) {
        // A file of another product or variant or with inconsistent sizes is refused here too,
        // before any erase or programming command.
        QOR_LOG_ERROR(DISCOVERY, "check_firmware: Failed to get update firmware ({})", e.what());
        report_error(target, err::update_failed);
        return false;
    }
    if (!update) {
        QOR_LOG_ERROR(DISCOVERY, "check_firmware: Failed to get update firmware");
        report_error(target, err::update_failed);
        return false;
    }
    bool uploaded = false;
    {
        // As in self_update, the settings object is confined to the upload and is gone before the
        // reboot wait.
        auto backup = engine.apply_settings(connection_helper::settings{progress_function(target), true, true});
        uploaded = engine.execute(update.get());
    }
    if (!uploaded) {
        QOR_LOG_ERROR(DISCOVERY, "check_firmware: Failed to update device firmware (upload failed)");
        report_error(target, err::update_failed);
        return false;
    }
    if (!finish_update(target, engine, properties)) {
        return false;
    }
    // finish_update keeps its reading to itself, so `version` still holds the value from before
    // the update and must be read again before it is judged.
    if (!read_version(target, engine, properties, version)) {
        report_error(target, err::internal_error);
        return false;
    }
    bool successful = false;
    // A version that cannot be read as one counts as a failed update here, whereas before the
    // update it was an internal error.
    try {
        successful = manager.check_if_successful(version);
    } catch (const std::bad_variant_access&) {
        successful = false;
    }
    if (!successful) {
        QOR_LOG_ERROR(DISCOVERY, "check_firmware: Failed to update device firmware (device refused update file)");
        report_error(target, err::update_failed);
        return false;
    }
    progress(target, 101);
    return true;
}

// Stage 3, whether the device accepts this host.
bool host_version(connection_target& target, connection_helper& engine, const firmware_manager& manager) {
    if (!manager.has_minimum_version_check()) {
        return true;
    }
    // Starts false, so the host is accepted only if the commands set it. It is declared before
    // them so that it outlives them, and it is read only after they succeeded.
    bool fulfilled = false;
    auto commands = manager.get_minimum_version_commands(fulfilled);
    if (!engine.execute(commands.get())) {
        QOR_LOG_INFO(DISCOVERY, "check_firmware: failed to verify the minimum supported host version");
        report_error(target, err::internal_error);
        return false;
    }
    if (!fulfilled) {
        QOR_LOG_INFO(DISCOVERY, "check_firmware: minimum version requirement not fulfilled");
        report_error(target, err::firmware_update_required);
        return false;
    }
    return true;
}

}  // namespace

// Blocks the attempt's thread until the user interface calls the resolver or a cancel does it
// instead. Every answer but `ignore` means install. A cancel also yields `ignore`, so the caller
// must run check_point afterwards to tell the two apart.
bool do_fw_prompt(dispatcher_t* dispatcher, connection_target& target, std::string current, std::string offered) {
    if (!target.on_firmware_prompt) {
        return true;
    }
    using result_t = discovery_and_query_proc::firmware_prompt_result_t;
    // Shared, because the user interface may keep its copy of the resolver and call it after this
    // function has returned.
    auto answer = std::make_shared<std::promise<result_t>>();
    auto once = std::make_shared<std::once_flag>();
    std::future<result_t> chosen = answer->get_future();
    std::function<void(result_t)> resolve = [answer, once](result_t r) {
        // The user's answer and a cancel can both arrive, and a second set_value on one promise
        // would throw; the first one wins.
        std::call_once(*once, [&] { answer->set_value(r); });
    };
    // Set before the prompt is posted, so that a cancel while the prompt is open can end the wait
    // below.
    target.token->set_hook([resolve] { resolve(discovery_and_query_proc::ignore); });
    dispatch_async(dispatcher, target.on_firmware_prompt, std::move(current), std::move(offered), resolve);
    const result_t r = chosen.get();
    target.token->drop_hook();
    return r != discovery_and_query_proc::ignore;
}

// Runs the stages in order: self-update, firmware file, host version. False means a stage has
// already reported its error, so the caller only has to return. A device without a profile, or
// without a firmware manager for the later stages, passes unchecked.
bool connection_target_handler::check_firmware(connection_target& target, connection_helper& engine,
                                               property_container& properties) {
    if (!target.profile) {
        return true;
    }
    if (auto self = target.profile->make_self_update_firmware_manager()) {
        bool done = false;
        if (!self_update(target, engine, properties, *self, done)) {
            return false;
        }
        // The self-update check was conclusive, so neither the firmware file nor the host version
        // is looked at.
        if (done) {
            return true;
        }
    }
    const auto& manager = target.profile->lookup_firmware_manager();
    if (!manager) {
        return true;
    }
    if (!file_update(target, engine, properties, *manager)) {
        return false;
    }
    return host_version(target, engine, *manager);
}

}  // namespace qor::discovery_detail
