/*
 * Turns the library's callback-driven procedures into blocking calls that a test can run one after
 * another. Callbacks write their outcome through event_log::update, and the calling thread sleeps
 * in event_log::wait until a flag written there says the run has ended. The log's mutex therefore
 * guards a step's local state as well as the list of events. A demo_library comes first: discover,
 * then connect, whose holder the measuring, uploading and calibrating steps take. Procedures are
 * destroyed before the locals their callbacks refer to, and that order has to be kept.
 */
#include "integration/road_steps.h"

#include <algorithm>
#include <thread>

#include <gtest/gtest.h>

#include <spdlog/spdlog.h>

#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "procedures/measurement/auto_meas_context_proc.h"
#include "procedures/measurement/full_measurement_proc.h"
#include "procedures/upload_proc.h"
#include "support/fakes/fake_network_device.h"
#include "support/fakes/loopback_discovery.h"

namespace qor::test::road {

using namespace std::chrono_literals;
namespace dc = mini_pals::discovery_and_connection;

void event_log::add(std::string e) {
    update([&] { events_.push_back(std::move(e)); });
}

std::vector<std::string> event_log::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

// Takes the lock itself, so a condition passed to wait cannot call it: the mutex is not recursive.
// wait_count repeats the counting inside its condition, where the lock is already held.
std::size_t event_log::count(const std::string& e) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count(events_.begin(), events_.end(), e));
}

// Gives the condition's last value: true at once when it already holds, false when the limit
// passes first. A wake-up does not start the limit again.
bool event_log::wait(const std::function<bool()>& done, std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, done);
}

bool event_log::wait_count(const std::string& e, std::size_t n, std::chrono::seconds limit) {
    return wait([&] { return static_cast<std::size_t>(std::count(events_.begin(), events_.end(), e)) >= n; }, limit);
}

// Also serves callers that change their own variables and add no event: a flag changed outside it
// would race with the condition reading it and might not wake the waiter. `f` must not call
// another operation of the same log, which would lock the mutex twice.
void event_log::update(const std::function<void()>& f) {
    // Woken under the lock: a waiter whose condition now holds may destroy the log as soon as it
    // has the lock back, so nothing here may touch the log after unlocking.
    std::lock_guard lock(mutex_);
    f();
    changed_.notify_all();
}


demo_library::demo_library(const temp_folder& log_dir, std::string firmware_dir) {
    // Replaces the connection kept before. The callback captures this, so the library has to be
    // gone before the members are.
    auto settings = loopback_demo_settings([this](std::shared_ptr<recording_connection> c) {
        std::lock_guard lock(mutex_);
        last_ = std::move(c);
    });
    settings.command_clock = command_clock;
    lib = qor_lib::initialize(AppType::all_models, &dispatcher, std::move(firmware_dir), log_dir.str(),
                              std::move(settings));
    lib->set_demo_mode(true);
}

// The order matters: discovery is stopped while the library still exists, and the second drain
// takes what the library's destruction may have queued. The reset is explicit because the members
// declared after lib, which the callbacks write to, would otherwise be destroyed before it.
demo_library::~demo_library() {
    stop_discovery();
    dispatcher.drain();
    lib.reset();
    dispatcher.drain();
}

std::vector<std::shared_ptr<dev_info_t>> demo_library::discover(std::size_t last) {
    auto* proc = lib->get_discovery_proc();
    EXPECT_NE(proc, nullptr);
    if (!proc) {
        return {};
    }
    // Set before the start, so the destructor still cancels a discovery whose devices never all
    // appear.
    discovering_ = true;
    proc->start_discovery(
        [this](std::shared_ptr<dev_info_t> d) {
            // found_ is guarded by the lock of discovery_events_, not by mutex_, so the condition
            // below can read it and is checked again after each device.
            discovery_events_.update([&] { found_.push_back(std::move(d)); });
        },
        [](auto) {}, [this](auto) { discovery_events_.add("lost"); },
        [this](discovery_and_query_proc::err_t e) { discovery_events_.add("error " + std::to_string(e)); },
        [this] { discovery_events_.add("stopped"); });
    // A simulated device carries its position in the descriptor's port. The condition below tests
    // is_demo first, so another device's port is not taken for a position.
    auto position = [](const dev_info_t& d) { return static_cast<const dev_info_impl&>(d).descriptor().port; };
    std::vector<std::shared_ptr<dev_info_t>> listed;
    const bool all = discovery_events_.wait([&] {
        // Built afresh on each check, as the condition runs repeatedly over a growing found_. With
        // last = 5 it holds when exactly six simulated devices at positions 0 to 5 are listed;
        // devices beyond those are ignored.
        listed.clear();
        for (const auto& d : found_) {
            if (d->is_demo() && position(*d) <= last) {
                listed.push_back(d);
            }
        }
        return listed.size() == last + 1;
    });
    EXPECT_TRUE(all) << "simulated devices listed: " << listed.size() << " of " << found_.size() << " found";
    // After sorting, a complete list has the device at position p at index p, whatever order the
    // devices were found in.
    std::sort(listed.begin(), listed.end(), [&](const auto& a, const auto& b) { return position(*a) < position(*b); });
    return listed;
}

void demo_library::stop_discovery() {
    if (!discovering_) {
        return;
    }
    discovering_ = false;
    // The "stopped" callback is awaited just when cancel returns true; otherwise the wait could
    // run into its limit.
    if (lib->get_discovery_proc()->cancel()) {
        EXPECT_TRUE(discovery_events_.wait_count("stopped", 1));
    }
    dispatcher.drain();
}

std::shared_ptr<connection_holder> demo_library::connect(const dev_info_t& device, std::vector<std::string> passcodes,
                                                         event_log& log) {
    std::shared_ptr<connection_holder> holder;
    auto answers = std::make_shared<std::vector<std::string>>(std::move(passcodes));
    auto ended = std::make_shared<bool>(false);
    lib->get_discovery_proc()->connect_and_query(
        device, false,
        [&log](std::string current, std::string offered, std::function<void(discovery_and_query_proc::firmware_prompt_result_t)> answer) {
            log.add("firmware prompt " + current + " -> " + offered);
            answer(discovery_and_query_proc::ignore);
        },
        [&log] { log.add("checking for update"); }, [&log](std::string, std::string) { log.add("update started"); },
        [](unsigned) {},
        [&log, answers](std::function<void(std::string)> answer) {
            std::string next;
            log.update([&] {
                if (!answers->empty()) {
                    next = answers->front();
                    answers->erase(answers->begin());
                }
            });
            log.add("passcode prompt");
            // Called with the log unlocked, since the answer may lead straight to another callback
            // that writes to the log.
            answer(next);
        },
        [&log, ended](discovery_and_query_proc::err_t e) {
            log.update([&] { *ended = true; });
            log.add("connect error " + std::to_string(e));
        },
        [&log, ended] {
            log.update([&] { *ended = true; });
            log.add("connect canceled");
        },
        [&log, ended, &holder](std::shared_ptr<connection_holder> h) {
            log.update([&] {
                // Holder and flag change in one update, so a waiter that sees the end also sees
                // the holder.
                holder = std::move(h);
                *ended = true;
            });
            log.add("connected");
        });
    EXPECT_TRUE(log.wait([&] { return *ended; }));
    // Lets callbacks still queued run while holder, which the last callback writes by reference,
    // exists.
    dispatcher.drain();
    std::shared_ptr<connection_holder> result;
    log.update([&] { result = holder; });
    return result;
}

std::shared_ptr<recording_connection> demo_library::last_connection() const {
    std::lock_guard lock(mutex_);
    return last_;
}

const temp_folder& log_folder() {
    static temp_folder folder;
    return folder;
}

std::string log_file_text() {
    // Loggers may still hold lines in memory; without the flush the file could lack the latest
    // ones.
    spdlog::apply_all([](const std::shared_ptr<spdlog::logger>& l) { l->flush(); });
    return read_file(log_folder() / "QorLog.txt");
}

std::unique_ptr<measurement_context> read_context(const std::shared_ptr<connection_holder>& holder,
                                                  std::string& model, event_log& log) {
    std::unique_ptr<measurement_context> context;
    bool ended = false;
    auto proc = auto_meas_context_proc::build_auto_meas_context_proc(
        holder, [&log](auto_meas_context_proc::err_t e) { log.add("context error " + std::to_string(e)); },
        [&log, &ended] { log.update([&] { ended = true; }); },
        [&](std::unique_ptr<measurement_context> c, std::string code) {
            log.update([&] {
                context = std::move(c);
                model = std::move(code);
                ended = true;
            });
        });
    proc->start();
    EXPECT_TRUE(log.wait([&] { return ended; }));
    // The callbacks refer to locals of this function, so the procedure goes before they do.
    proc.reset();
    return context;
}

namespace {

// Runs an upload or erase procedure to its end; true when it completed.
bool run_tool(demo_library& demo, event_log& log, const std::string& what,
              const std::function<std::unique_ptr<upload_proc>(std::function<void(upload_proc::err_t)>,
                                                                std::function<void()>, std::function<void()>)>& make) {
    // Two flags, because an end is not yet a success: an error or a cancel sets ended alone,
    // completion sets both.
    auto ended = std::make_shared<bool>(false);
    auto done = std::make_shared<bool>(false);
    auto proc = make(
        // An error waits for the user's retry or cancel: the road ends there.
        [&log, ended, what](upload_proc::err_t e) {
            log.update([&] { *ended = true; });
            log.add(what + " error " + std::to_string(e));
        },
        [&log, ended] { log.update([&] { *ended = true; }); },
        [&log, ended, done, what] {
            log.update([&] { *ended = *done = true; });
            log.add(what + " done");
        });
    proc->start();
    EXPECT_TRUE(log.wait([&] { return *ended; }, std::chrono::seconds(120))) << what;
    // The procedure is destroyed before the drain and the flag is read last, so a completion
    // delivered by the drain still counts.
    proc.reset();
    demo.dispatcher.drain();
    bool completed = false;
    log.update([&] { completed = *done; });
    return completed;
}

}  // namespace

bool upload_document(demo_library& demo, const std::shared_ptr<connection_holder>& holder, const std::string& name,
                     file& doc, event_log& log) {
    return run_tool(demo, log, "upload", [&](auto error, auto canceled, auto done) {
        return upload_proc::build_upload_proc(holder, name, doc, std::move(error), std::move(canceled),
                                              std::move(done), [](std::uint64_t, std::uint64_t) {});
    });
}

bool erase_correction(demo_library& demo, const std::shared_ptr<connection_holder>& holder, event_log& log) {
    return run_tool(demo, log, "erase", [&](auto error, auto canceled, auto done) {
        return upload_proc::build_erase_qor_proc(holder, std::move(error), std::move(canceled), std::move(done),
                                                 [](std::uint64_t, std::uint64_t) {});
    });
}

std::optional<file> save_and_reopen(const std::filesystem::path& folder, const std::string& name, file const& doc,
                                    worker_threadpool& pool, mini_pals::logging::LocalLogger const& logger) {
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    file_manager files(folder.string(), pool);
    if (!files.save_as(path, doc)) {
        // ADD_FAILURE records the failure without leaving the function, so each check returns the
        // empty result itself.
        ADD_FAILURE() << "not saved: " << path;
        return std::nullopt;
    }
    auto record = files.open(path);
    if (!record.has_value()) {
        ADD_FAILURE() << "not opened again: " << path;
        return std::nullopt;
    }
    file reopened(std::move(*record));
    if (!reopened.validate(pool, logger)) {
        ADD_FAILURE() << "not valid once reopened: " << path;
        return std::nullopt;
    }
    return reopened;
}

std::shared_ptr<microphone_handle> demonstration_microphone() {
    auto microphone = std::make_shared<microphone_handle>();
    microphone->name = "Demo";
    microphone->info.kind = 3;
    return microphone;
}

profile_measurement measure_profile(const std::shared_ptr<connection_holder>& holder,
                                    const std::shared_ptr<microphone_handle>& microphone,
                                    audio_measurements_metadata const& metadata, speaker_profile const* profile) {
    profile_measurement result;
    // A private log without events: just its lock and its wake-ups are used, to guard result and
    // ended.
    event_log log;
    bool ended = false;
    std::unique_ptr<full_measurement_proc> proc = full_measurement_proc::build_full_measurement_proc(
        holder, microphone, metadata.get_measurement_context(), metadata, profile, {}, {}, true);
    full_measurement_proc::callbacks cb;
    cb.on_prompt = [&](measurement_info, region_of_room) {
        log.update([&] { ++result.prompts; });
        // Resumed after the update has released the lock, because the procedure may report again
        // from within resume. proc is captured by reference and is already assigned when measuring
        // starts.
        proc->resume();
    };
    cb.on_error = [&](full_measurement_proc::err_t e, full_measurement_proc::error_argument) {
        log.update([&] {
            result.errors.push_back(e);
            // A rejected take is recorded and the run goes on; any other error ends it. Once true,
            // ended stays true, so a later rejected take cannot reopen the wait.
            ended = ended || e != full_measurement_proc::take_rejected_retrying;
        });
    };
    cb.on_canceled = [&] { log.update([&] { ended = true; }); };
    cb.on_complete = [&] {
        log.update([&] {
            result.complete = true;
            ended = true;
        });
    };
    cb.on_frequency_range = [](frequency_range_t) {};
    cb.on_delay = [&](measurement_info step, double ms) { log.update([&] { result.delays[step.speaker] = ms; }); };
    cb.on_result = [&](measurement_info step, CCurve const& response, double) {
        log.update([&] {
            // A take repeated for the same speaker and position replaces the earlier curve, so the
            // last one remains; a speaker not seen yet gets its entry after the loop.
            for (auto& [s, by_position] : result.curves) {
                if (s == step.speaker) {
                    by_position[step.position] = response;
                    return;
                }
            }
            result.curves[step.speaker][step.position] = response;
        });
    };
    proc->start_measuring(std::move(cb));
    EXPECT_TRUE(log.wait([&] { return ended; }, std::chrono::seconds(120)));
    // After an error ended is already true, so it cannot show that the cancel has finished. The
    // condition that never holds makes this a plain two-second pause for late callbacks, before
    // the variables they write go away.
    if (!result.complete && proc->cancel()) {
        log.wait([&] { return false; }, std::chrono::seconds(2));
    }
    proc.reset();
    return result;
}

phase_calibration calibrate_phase(const std::shared_ptr<connection_holder>& holder, test_dispatcher& dispatcher,
                                  const std::shared_ptr<microphone_handle>& microphone, file const& doc) {
    phase_calibration out;
    event_log log;
    auto proc = auto_phase_calibrator_proc::build_auto_phase_calibrator_proc(holder, microphone, doc);
    // Serves two callbacks of the procedure, so both kinds of rated curve land in one list, by
    // speaker alone.
    const auto rated = [&](speaker const* s, CCurve const&, double, double) {
        log.update([&] { out.rated.push_back(s); });
    };
    const auto end = [&] { log.update([&] { out.ended = true; }); };
    proc->start_measuring([&] { log.update([&] { out.prompted = true; }); }, rated, rated,
                          [&](auto_phase_calibrator_proc::err_t e) {
                              log.update([&] {
                                  out.errors.push_back(e);
                                  // Only a rejected take is repeated; every other error ends the run.
                                  out.ended = out.ended || e != auto_phase_calibrator_proc::poor_take;
                              });
                          },
                          end, end,
                          [&](auto_phase_calibrator_proc::result_t r) {
                              log.update([&] {
                                  out.results.push_back(std::move(r));
                                  out.ended = true;
                              });
                          });
    // A run can end before it prompts, so either flag is enough; waiting for the prompt alone
    // would then last until the limit.
    EXPECT_TRUE(log.wait([&] { return out.prompted || out.ended; }));
    dispatcher.drain();
    bool prompted = false;
    log.update([&] { prompted = out.prompted; });
    if (prompted) {
        proc->resume();
        EXPECT_TRUE(log.wait([&] { return out.ended; }, std::chrono::seconds(120)));
    }
    // The callbacks write to out, so the procedure is destroyed and the dispatcher drained before
    // out is copied and goes away.
    proc.reset();
    dispatcher.drain();
    phase_calibration result;
    log.update([&] { result = out; });
    return result;
}

}  // namespace qor::test::road
