#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/connection_helper.h"
#include "file_management/file.h"
#include "procedures/measurement/auto_phase_calibrator_proc_impl.h"
#include "support/profiles/document_family.h"
#include "support/fakes/fake_clock.h"
#include "support/gate.h"
#include "support/noted_callbacks.h"
#include "support/rooms/phase_room.h"
#include "support/fakes/scripted_connection.h"
#include "support/profiles/scripted_phase_profile.h"
#include "support/fakes/synthetic_capture.h"
#include "support/fakes/test_dispatcher.h"
#include "support/profiles/user_context_kept.h"

namespace {

using qor::auto_phase_calibrator_proc;
using qor::basic_speaker;
using qor::basic_speaker_combination;
using qor::basic_speaker_profile;
using qor::CCurve;
using namespace qor::test;
using proc_t = auto_phase_calibrator_proc;

constexpr double crossover = 80.0;
const std::string step_prefix = "STEP Subwoofer ";
// The first take of the subwoofer item: at phase 0, with the front pair.
const std::string first_subwoofer_step = step_prefix + "0 Front Left,Front Right";

class auto_phase_test : public ::testing::Test, protected noted_callbacks {
protected:
    // The documents it reads leave their profile current: put back as found when the test ends.
    qor::test::user_context_kept user_context;
    auto_phase_test() {
        install_document_family();
        connection->on_send = [this](std::string_view text) -> std::vector<std::string> {
            std::string t(text);
            std::unique_lock lock(mutex);
            sent.push_back(t);
            if (failures_left.count(t) != 0 && failures_left[t] > 0) {
                --failures_left[t];
                throw scripted_connection::dc_exception("refused", "sendBytes");
            }
            const bool has_correction = uploaded;
            lock.unlock();
            changed.notify_all();
            if (t == "UPLOADED?;") {
                if (hold_upload_check) upload_check_gate.wait();
                return {has_correction ? "UPLOADED1;" : "UPLOADED0;"};
            }
            if (t.rfind(step_prefix, 0) == 0 && std::isdigit(static_cast<unsigned char>(t[step_prefix.size()]))) {
                play_step(t);
            } else if (t.rfind("STEP ", 0) == 0) {
                capture->play(nullptr);  // the room has only the one subwoofer
            }
            return {};
        };
        holder->dispatcher = &dispatcher;
        holder->engine = std::make_unique<qor::connection_helper>(connection, clock);
        holder->profile = &profile;

        auto context = std::make_unique<document_context>();
        context->chirp_level_offset = -6.0;
        context->speakers = {basic_speaker::left(), basic_speaker::right(), basic_speaker::subwoofer()};
        document.measurement_metadata.set_code_name(document_family_model);
        document.measurement_metadata.set_measurment_context_and_date(std::move(context), {});
        document.target_customizations_map[&basic_speaker_profile::profile1] = {};
        room.inherent_lag = 80.0;  // sums best at 100 degrees
    }
    ~auto_phase_test() override {
        upload_check_gate.open();  // a failed test must not leave the task waiting for ever
        proc.reset();
        capture->stop_background();
        dispatcher.drain();
    }

    static qor::auto_phase::item subwoofer_item(double resolution) {
        return {&basic_speaker_profile::profile1, {basic_speaker::left(), basic_speaker::right()},
                basic_speaker::subwoofer(), resolution, crossover};
    }

    // "STEP Subwoofer <phase> <mains>": the sum of mains and subwoofer at that phase.
    void play_step(const std::string& t) {
        const double phase = std::stod(t.substr(step_prefix.size()));
        std::vector<double> loop;
        {
            std::lock_guard lock(mutex);
            if (silent) {
                capture->play(nullptr);
                return;
            }
            auto& cached = loops[phase];
            if (cached.empty()) cached = room.period(phase);
            loop = cached;
        }
        capture->set_loop(basic_speaker::subwoofer(), loop);
        capture->play(basic_speaker::subwoofer());
    }

    void build(std::shared_ptr<qor::microphone_handle> microphone) {
        proc = proc_t::build_auto_phase_calibrator_proc(holder, std::move(microphone), document);
    }
    void start(bool with_on_paused = true) {
        auto measured = [this](bool first) {
            return [this, first](qor::speaker const* s, CCurve const& c, double rating, double phase) {
                note([&] {
                    adjusted.push_back(s);
                    EXPECT_EQ(c.format(), qor::CVECT_DB_POLAR);
                    EXPECT_TRUE(std::isfinite(rating));
                    (first ? first_phases : phases).push_back(phase);
                    rated.push_back(phase);
                });
            };
        };
        proc->start_measuring([this] { note([&] { ++prompts; }); }, measured(true), measured(false),
                              [this](proc_t::err_t e) { note([&] { errors.push_back(e); }); },
                              with_on_paused ? std::function<void()>([this] { note([&] { ++paused; }); }) : nullptr,
                              [this] { note([&] { ++canceled; }); },
                              [this](proc_t::result_t r) {
                                  note([&] {
                                      results.push_back(std::move(r));
                                  });
                              });
    }
    template <class P>
    void wait_for(P&& done) {
        wait_until(std::forward<P>(done), std::chrono::seconds(120));
    }
    void pass_the_prompt() {
        wait_for([&] { return prompts == 1; });
        proc->resume();
    }
    std::size_t count_steps() {
        std::lock_guard lock(mutex);
        return static_cast<std::size_t>(std::count_if(sent.begin(), sent.end(), [](const std::string& s) {
            return s.rfind(step_prefix, 0) == 0;
        }));
    }
    // Everything is over: the end callback has run and nothing else is queued.
    void settle() { dispatcher.drain(); }
    // The user cancels; the run ends as canceled and everything is over.
    void cancel_and_settle() {
        EXPECT_TRUE(proc->cancel());
        wait_for([&] { return canceled == 1; });
        settle();
    }

    std::map<std::string, int> failures_left;
    std::map<double, std::vector<double>> loops;
    bool uploaded = true;
    bool silent = false;
    // The device answers the uploaded check only when the gate opens.
    bool hold_upload_check = false;
    gate upload_check_gate;
    std::vector<proc_t::err_t> errors;
    std::vector<double> first_phases, phases, rated;
    std::vector<qor::speaker const*> adjusted;
    std::vector<proc_t::result_t> results;
    int prompts = 0;
    int paused = 0;
    int canceled = 0;

    test_dispatcher dispatcher;
    std::shared_ptr<fake_clock> clock = std::make_shared<fake_clock>();
    std::shared_ptr<scripted_connection> connection = std::make_shared<scripted_connection>(clock);
    scripted_phase_profile profile;
    std::shared_ptr<qor::connection_holder> holder = std::make_shared<qor::connection_holder>();
    std::shared_ptr<synthetic_capture> capture = std::make_shared<synthetic_capture>();
    phase_room room{qor::target_capabilities::chirp_info{}, crossover};
    qor::file document;
    std::unique_ptr<proc_t> proc;
};

struct search_case {
    double resolution;
    double finest_step;
    std::size_t rated_takes;  // including the confirming last one
};

// Readable case names in the test list.
void PrintTo(const search_case& c, std::ostream* os) { *os << "resolution " << c.resolution; }

class auto_phase_search_test : public auto_phase_test, public ::testing::WithParamInterface<search_case> {};

TEST_P(auto_phase_search_test, delivers_the_best_phase_within_the_finest_step_and_the_document_keeps_it) {
    const search_case c = GetParam();
    profile.phase_manager.list = {subwoofer_item(c.resolution)};
    const double best = room.best_phase(crossover);
    ASSERT_NEAR(best, 100.0, 0.11);
    capture->run_in_background(16384, std::chrono::milliseconds(20));
    build(capture->make_handle());
    start();
    pass_the_prompt();
    wait_for([&] { return results.size() == 1 || canceled > 0; });
    settle();

    std::lock_guard lock(mutex);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(profile.phase_manager.seen_customizations, &document.target_customizations_map);
    const auto& result = results[0];
    ASSERT_EQ(result.size(), 1u);
    ASSERT_EQ(result.begin()->first, &basic_speaker_profile::profile1);
    ASSERT_EQ(result.begin()->second.size(), 1u);
    EXPECT_EQ(result.begin()->second.begin()->first, basic_speaker_combination::subwoofers());
    const qor::basic_phase_filter filter = result.begin()->second.begin()->second;
    EXPECT_EQ(filter.frequency, 80.0);
    EXPECT_LE(std::fabs(filter.phase - best), c.finest_step) << filter.phase;

    // The search: the coarse pass first, every phase measured once, the chosen one confirmed
    // last; the first rated take goes to on_first_measurement.
    EXPECT_EQ(first_phases, (std::vector<double>{0.0}));
    ASSERT_EQ(rated.size(), c.rated_takes);
    EXPECT_EQ(adjusted, std::vector<qor::speaker const*>(rated.size(), basic_speaker::subwoofer()));
    EXPECT_EQ(std::vector<double>(rated.begin(), rated.begin() + 4), (std::vector<double>{0, 60, 120, 180}));
    EXPECT_EQ(rated.back(), filter.phase);
    std::set<double> distinct(rated.begin(), rated.end() - 1);
    EXPECT_EQ(distinct.size(), rated.size() - 1);
    for (double p : rated) EXPECT_EQ(std::fmod(p, c.finest_step), 0.0) << p;
    // One take more than rated (the settling take), each started and stopped; control given
    // back once at the end.
    EXPECT_EQ(count_steps(), c.rated_takes + 1);
    EXPECT_EQ(count_sent("STEP None"), 2 * (c.rated_takes + 1));
    EXPECT_EQ(count_sent("ENTER"), 1u);
    EXPECT_EQ(count_sent("LEAVE"), 1u);
    EXPECT_EQ(sent.back(), "LEAVE");
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& t) { return t.rfind("LEVEL", 0) == 0; }),
              0);
    EXPECT_EQ(canceled, 0);

    // The screen stores the result in the document, which writes and reads it back.
    document.phase_filters = result;
    nlohmann::json written;
    qor::to_json(written, static_cast<const qor::persisted_file&>(document));
    qor::persisted_file reread;
    qor::from_json(written, reread);
    EXPECT_EQ(reread.phase_filters.size(), 1u);
    EXPECT_EQ(reread.phase_filters.at(&basic_speaker_profile::profile1).at(basic_speaker_combination::subwoofers()),
              filter);
    EXPECT_TRUE(dispatcher.errors().empty());
}

// Resolution 5 runs both fine passes (4 coarse + 6 + 4 + 1), above 5 only the 15-degree pass.
INSTANTIATE_TEST_SUITE_P(resolutions, auto_phase_search_test,
                         ::testing::Values(search_case{5.0, 5.0, 15}, search_case{10.0, 15.0, 11}));

struct edge_case {
    double inherent_lag;                // the room then sums best at 180 - inherent_lag
    std::vector<double> fifteen_pass;   // the phases the 15-degree pass adds
};

void PrintTo(const edge_case& c, std::ostream* os) { *os << "inherent lag " << c.inherent_lag; }

class auto_phase_edge_test : public auto_phase_test, public ::testing::WithParamInterface<edge_case> {};

// A best phase at an end of the range: the 15-degree pass stays inside 0..180 and measures only
// what the coarse pass left out. A resolution of 10 runs no 5-degree pass.
TEST_P(auto_phase_edge_test, a_best_phase_at_an_end_keeps_the_fine_pass_in_range) {
    const edge_case c = GetParam();
    room.inherent_lag = c.inherent_lag;
    const double best = room.best_phase(crossover);
    profile.phase_manager.list = {subwoofer_item(10.0)};
    capture->run_in_background(16384, std::chrono::milliseconds(20));
    build(capture->make_handle());
    start();
    pass_the_prompt();
    wait_for([&] { return results.size() == 1 || canceled > 0; });
    settle();
    std::lock_guard lock(mutex);
    ASSERT_EQ(results.size(), 1u);
    std::vector<double> expected{0, 60, 120, 180};
    expected.insert(expected.end(), c.fifteen_pass.begin(), c.fifteen_pass.end());
    ASSERT_EQ(rated.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<double>(rated.begin(), rated.end() - 1), expected);
    const double chosen = results[0].at(&basic_speaker_profile::profile1).at(basic_speaker_combination::subwoofers()).phase;
    EXPECT_EQ(rated.back(), chosen);
    EXPECT_LE(std::fabs(chosen - best), 15.0) << chosen;
}

INSTANTIATE_TEST_SUITE_P(ends, auto_phase_edge_test,
                         ::testing::Values(edge_case{0.0, {135, 150, 165}}, edge_case{180.0, {15, 30, 45}}));

TEST_F(auto_phase_test, without_a_phase_manager_the_run_gives_control_back_and_ends_canceled) {
    profile.has_phase_manager = false;
    build(capture->make_handle());
    start();
    wait_for([&] { return canceled == 1; });
    settle();
    std::lock_guard lock(mutex);
    EXPECT_EQ(sent, (std::vector<std::string>{"ENTER", "LEAVE"}));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(results.empty());
}

struct not_uploaded_case {
    bool resume;          // the user's answer to error 6: resume, or cancel
    int leave_failures;   // sends of the leave sequence that fail
    std::size_t leaves;   // the leave sequence's sends in all
};

void PrintTo(const not_uploaded_case& c, std::ostream* os) {
    *os << (c.resume ? "resume" : "cancel") << ", " << c.leave_failures << " failed leaves";
}

class auto_phase_not_uploaded_test : public auto_phase_test,
                                     public ::testing::WithParamInterface<not_uploaded_case> {};

// Error 6 comes after the device has left measuring; whatever the answer, the run ends with
// on_canceled (the screen's "ended without completing"), and a leave that failed is tried again
// on the way out.
TEST_P(auto_phase_not_uploaded_test, error_6_then_the_run_ends_canceled) {
    const not_uploaded_case c = GetParam();
    uploaded = false;
    failures_left["LEAVE"] = c.leave_failures;
    profile.phase_manager.list = {subwoofer_item(5.0)};
    build(capture->make_handle());
    start();
    wait_for([&] { return errors.size() == 1; });
    EXPECT_EQ(errors[0], proc_t::not_uploaded);
    EXPECT_EQ(count_sent("LEAVE"), 1u);
    if (c.resume) {
        proc->resume();
    } else {
        EXPECT_TRUE(proc->cancel());
    }
    wait_for([&] { return canceled == 1; });
    settle();
    std::lock_guard lock(mutex);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "LEAVE"), static_cast<long>(c.leaves));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "UPLOADED?;"), 1);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(paused, 0);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(rated.empty());
}

INSTANTIATE_TEST_SUITE_P(answers, auto_phase_not_uploaded_test,
                         ::testing::Values(not_uploaded_case{true, 0, 1}, not_uploaded_case{false, 0, 1},
                                           // the way out tries the failed leave once more
                                           not_uploaded_case{true, 1, 2}));

TEST_F(auto_phase_test, no_items_prompt_then_an_empty_result) {
    build(capture->make_handle());
    start();
    pass_the_prompt();
    wait_for([&] { return results.size() == 1; });
    settle();
    std::lock_guard lock(mutex);
    EXPECT_TRUE(results[0].empty());
    EXPECT_EQ(sent, (std::vector<std::string>{"ENTER", "UPLOADED?;", "LEAVE"}));
    EXPECT_EQ(canceled, 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(auto_phase_test, cancel_at_the_prompt_ends_canceled_and_leaves_once) {
    profile.phase_manager.list = {subwoofer_item(5.0)};
    build(capture->make_handle());
    start();
    wait_for([&] { return prompts == 1; });
    proc->pause();  // no effect while the run waits at the prompt
    cancel_and_settle();
    EXPECT_EQ(count_sent("LEAVE"), 1u);
    EXPECT_EQ(count_steps(), 0u);
    EXPECT_EQ(paused, 0);
}

class auto_phase_pause_test : public auto_phase_test, public ::testing::WithParamInterface<bool> {};

// A pause met outside a capture (here while the device answers the uploaded check) ends the run
// with on_paused, or on_canceled when the screen gave no on_paused; the prompt never shows.
TEST_P(auto_phase_pause_test, a_pause_before_the_prompt_ends_the_run) {
    const bool with_on_paused = GetParam();
    hold_upload_check = true;
    profile.phase_manager.list = {subwoofer_item(5.0)};
    build(capture->make_handle());
    start(with_on_paused);
    wait_for([&] { return std::count(sent.begin(), sent.end(), "UPLOADED?;") == 1; });
    proc->pause();
    upload_check_gate.open();
    wait_for([&] { return paused + canceled == 1; });
    settle();
    std::lock_guard lock(mutex);
    EXPECT_EQ(paused, with_on_paused ? 1 : 0);
    EXPECT_EQ(canceled, with_on_paused ? 0 : 1);
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(sent, (std::vector<std::string>{"ENTER", "UPLOADED?;", "LEAVE"}));
}

INSTANTIATE_TEST_SUITE_P(callbacks, auto_phase_pause_test, ::testing::Bool());

// Nothing is pumped: every capture waits for its take until the test intervenes.
TEST_F(auto_phase_test, pause_in_a_capture_reports_5_resume_repeats_it_cancel_ends_it) {
    profile.phase_manager.list = {subwoofer_item(5.0)};
    build(capture->make_handle());
    start();
    pass_the_prompt();
    wait_for([&] { return count_sent(first_subwoofer_step) == 1; });
    proc->pause();
    wait_for([&] { return errors.size() == 1; });
    EXPECT_EQ(errors[0], proc_t::paused_in_capture);
    EXPECT_EQ(count_sent("STEP None"), 1u);  // the sweeps stopped before the report
    proc->pause();                             // no effect while the report waits
    proc->resume();
    wait_for([&] { return count_sent(first_subwoofer_step) == 2; });
    cancel_and_settle();
    std::lock_guard lock(mutex);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "STEP None"), 2);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "LEAVE"), 1);
    EXPECT_TRUE(rated.empty());
    EXPECT_TRUE(results.empty());
}

TEST_F(auto_phase_test, start_commands_that_fail_report_3_and_are_sent_again_after_a_reconnect) {
    profile.phase_manager.list = {subwoofer_item(5.0)};
    failures_left[first_subwoofer_step] = 2;  // the first try and the engine's own retry
    build(capture->make_handle());
    start();
    pass_the_prompt();
    wait_for([&] { return errors.size() == 1; });
    EXPECT_EQ(errors[0], proc_t::command_failed);
    const int reconnects = connection->reconnects;
    proc->resume();
    wait_for([&] { return count_sent(first_subwoofer_step) == 3; });
    EXPECT_GT(connection->reconnects, reconnects);
    cancel_and_settle();
    EXPECT_EQ(count_sent("LEAVE"), 1u);
}

// Error 4 when the recorder cannot start, and when the capture fails during a take: after resume
// the recorder starts again and the take's sweeps are started again.
TEST_F(auto_phase_test, recorder_failures_report_4_and_the_recorder_starts_again) {
    profile.phase_manager.list = {subwoofer_item(5.0)};
    capture->failing_starts = 1;
    build(capture->make_handle());
    start();
    wait_for([&] { return errors.size() == 1; });
    EXPECT_EQ(errors[0], proc_t::recorder_failed);
    EXPECT_EQ(count_sent("ENTER"), 0u);  // nothing is sent before the recorder runs
    proc->resume();
    pass_the_prompt();
    wait_for([&] { return count_sent(first_subwoofer_step) == 1; });
    const int starts = capture->starts;
    capture->inject_error("AudioUnitRender() failed");
    wait_for([&] { return errors.size() == 2; });
    EXPECT_EQ(errors[1], proc_t::recorder_failed);
    EXPECT_EQ(count_sent("STEP None"), 1u);
    proc->resume();
    wait_for([&] { return count_sent(first_subwoofer_step) == 2; });
    EXPECT_GT(capture->starts, starts);
    cancel_and_settle();
    EXPECT_EQ(count_sent("LEAVE"), 1u);
}

// The subwoofer plays silence: the sweep processor refuses every take. The first three refusals
// post error 0 and are retried at once; the fourth in a row is error 2, which waits.
TEST_F(auto_phase_test, refused_takes_post_0_and_the_fourth_in_a_row_reports_2) {
    silent = true;
    profile.phase_manager.list = {subwoofer_item(5.0)};
    capture->run_in_background(16384, std::chrono::milliseconds(20));
    build(capture->make_handle());
    start();
    pass_the_prompt();
    wait_for([&] { return errors.size() == 4; });
    EXPECT_EQ(errors, (std::vector<proc_t::err_t>{proc_t::poor_take, proc_t::poor_take, proc_t::poor_take,
                                                   proc_t::critical_audio}));
    cancel_and_settle();
    std::lock_guard lock(mutex);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "LEAVE"), 1);
    EXPECT_TRUE(rated.empty());
}

struct level_case {
    std::size_t mains;     // main speakers playing with the subwoofer
    double lowest_level;   // the lowest level the device accepts
    double level;          // the level set and kept in the run's context
};

void PrintTo(const level_case& c, std::ostream* os) {
    *os << c.mains << " mains, lowest " << c.lowest_level;
}

class auto_phase_level_test : public auto_phase_test, public ::testing::WithParamInterface<level_case> {};

// With a level manager, two or more speakers playing together are measured 6 dB below the
// document's sweep level (-6 here); the device may take only a level near it, and the level it
// took is what the run measures at and keeps in its context.
TEST_P(auto_phase_level_test, the_sweep_level_is_set_before_the_item_is_measured) {
    const level_case c = GetParam();
    profile.has_level_manager = true;
    profile.lowest_level = c.lowest_level;
    auto item = subwoofer_item(5.0);
    item.speakers.resize(c.mains);
    profile.phase_manager.list = {item};
    build(capture->make_handle());
    start();
    pass_the_prompt();
    wait_for([&] { return count_steps() == 1; });
    cancel_and_settle();
    {
        std::lock_guard lock(mutex);
        const auto level_at = std::find(sent.begin(), sent.end(), "LEVEL " + phase_text(c.level));
        ASSERT_NE(level_at, sent.end());
        EXPECT_LT(level_at - sent.begin(), std::find_if(sent.begin(), sent.end(), [](const std::string& t) {
                                               return t.rfind(step_prefix, 0) == 0;
                                           }) - sent.begin());
    }
    auto* impl = dynamic_cast<qor::auto_phase_calibrator_proc_impl*>(proc.get());
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->context->get_chirp_level_offset(), c.level);
    // The document's own context is not touched.
    EXPECT_EQ(document.measurement_metadata.get_measurement_context()->get_chirp_level_offset(), -6.0);
}

INSTANTIATE_TEST_SUITE_P(levels, auto_phase_level_test,
                         ::testing::Values(level_case{2, -100.0, -12.0}, level_case{2, -10.0, -10.0},
                                           level_case{1, -100.0, -6.0}));

// The demonstration microphone's stored responses: every item runs the whole search, and the
// result has one filter per profile and speaker group, in the order the items first name them.
TEST_F(auto_phase_test, items_sharing_a_group_leave_the_last_filter_in_order_of_first_naming) {
    auto first_item = subwoofer_item(5.0);
    first_item.frequency = 90.4;
    auto other_profile = subwoofer_item(5.0);
    other_profile.profile = &basic_speaker_profile::profile2;
    other_profile.speaker = basic_speaker::subwoofer1();
    other_profile.frequency = 60.5;
    auto same_group = subwoofer_item(20.0);  // no fine pass
    same_group.speaker = basic_speaker::subwoofer_left();
    same_group.frequency = 100.0;
    profile.phase_manager.list = {first_item, other_profile, same_group};
    qor::microphone_info demo;
    demo.kind = 3;
    build(capture->make_handle(demo));
    start();
    pass_the_prompt();
    wait_for([&] { return results.size() == 1 || canceled > 0; });
    settle();
    std::lock_guard lock(mutex);
    ASSERT_EQ(results.size(), 1u);
    const auto& result = results[0];
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result.begin()->first, &basic_speaker_profile::profile1);
    EXPECT_EQ(std::next(result.begin())->first, &basic_speaker_profile::profile2);
    const auto& ones = result.at(&basic_speaker_profile::profile1);
    ASSERT_EQ(ones.size(), 1u);
    EXPECT_EQ(ones.at(basic_speaker_combination::subwoofers()).frequency, 100.0);
    EXPECT_EQ(result.at(&basic_speaker_profile::profile2).at(basic_speaker_combination::subwoofer1()).frequency, 61.0);
    // Each item's first rated take starts its graph; the coarse pass alone for the last item.
    EXPECT_EQ(first_phases.size(), 3u);
    // In item order; the last item runs the coarse pass and its confirming take only.
    ASSERT_GE(rated.size(), 15u);
    auto first_of = [&](qor::speaker const* s) { return std::find(adjusted.begin(), adjusted.end(), s) - adjusted.begin(); };
    EXPECT_EQ(first_of(basic_speaker::subwoofer()), 0);
    EXPECT_LT(first_of(basic_speaker::subwoofer()), first_of(basic_speaker::subwoofer1()));
    EXPECT_EQ(first_of(basic_speaker::subwoofer_left()), static_cast<long>(rated.size()) - 5);
    EXPECT_EQ(std::vector<double>(rated.end() - 5, rated.end() - 1), (std::vector<double>{0, 60, 120, 180}));
    EXPECT_EQ(ones.at(basic_speaker_combination::subwoofers()).phase, rated.back());
    EXPECT_TRUE(errors.empty());
}

TEST_F(auto_phase_test, a_second_start_on_the_same_object_is_refused_as_ended) {
    build(capture->make_handle());
    start();
    pass_the_prompt();
    wait_for([&] { return results.size() == 1; });
    settle();
    start();
    wait_for([&] { return canceled == 1; });
    settle();
    std::lock_guard lock(mutex);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "ENTER"), 1);
}

TEST(auto_phase_rating, mean_of_band_level_and_deepest_point) {
    std::vector<double> x, mag;
    for (double f = 10; f < 1000; f *= 1.02) {
        x.push_back(f);
        mag.push_back(f >= 40 && f <= 160 ? (std::fabs(f - 70) < 3 ? 0.1 : 1.0) : 10.0);
    }
    CCurve c(x.size(), qor::CINDX_FREQUENCY, qor::CVECT_POLAR, mag.data(), nullptr, x.data());
    const auto r = qor::auto_phase_calibrator_proc_impl::rate(c, 80.0);
    EXPECT_NEAR(r.dip, -20.0, 1e-9);
    EXPECT_LT(r.sensitivity, 0.0);
    EXPECT_GT(r.sensitivity, -3.0);
    EXPECT_NEAR(r.weighted, (r.sensitivity + r.dip) / 2.0, 1e-12);
    EXPECT_EQ(c.format(), qor::CVECT_DB_POLAR);
    std::fill(mag.begin(), mag.end(), 0.0);
    CCurve silent(x.size(), qor::CINDX_FREQUENCY, qor::CVECT_POLAR, mag.data(), nullptr, x.data());
    EXPECT_NEAR(qor::auto_phase_calibrator_proc_impl::rate(silent, 80.0).sensitivity, -800.0, 1e-9);
}

}  // namespace
