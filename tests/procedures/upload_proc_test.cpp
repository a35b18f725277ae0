// The upload and erase procedures over a scripted device: preparation and send failures with
// the user's retry, cancel while waiting, release failures, progress, errors that are not the
// connection's, and the names that reach the upload commands.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/fakes/fake_measurement_context.h"
#include "file_management/file.h"
#include "logging/local_logger.h"
#include "procedures/upload_proc.h"
#include "support/fakes/fake_clock.h"
#include "support/log_capture.h"
#include "support/fakes/scripted_connection.h"
#include "support/profiles/scripted_upload_profile.h"
#include "support/fakes/test_dispatcher.h"
#include "support/tool_test_support.h"

namespace qor {
namespace {

const bool capture = test::install_log_capture();
// The procedures' loggers are made now, over the capture: a test that initialises the
// application's logging later in the same process replaces the sinks of loggers made after it.
const bool loggers_made = [] {
    for (const char* name : {"UPLOAD", "ERASE_QOR"}) {
        mini_pals::logging::LocalLogger(name).get();
    }
    return capture;
}();

using qor::test::without_terminator;

// Echoes every setter and answers a query with the last setter of that code; a text listed in
// `refusals` is refused ("!" reply) as many times as its count says.
struct scripted_device {
    std::mutex m;
    std::vector<std::string> setters;
    std::map<std::string, int> refusals;

    std::vector<std::string> answer(const std::string& request) {
        std::lock_guard lock(m);
        if (auto it = refusals.find(request); it != refusals.end() && it->second > 0) {
            --it->second;
            return {"!" + request + ";"};
        }
        if (!request.empty() && request.back() == '?') {
            const std::string code = request.substr(0, request.size() - 1);
            for (auto s = setters.rbegin(); s != setters.rend(); ++s) {
                if (s->rfind(code, 0) == 0) return {*s + ";"};
            }
            return {"!" + request + ";"};
        }
        setters.push_back(request);
        return {request + ";"};
    }
};

class upload_proc_test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(loggers_made);
        test::clear_captured_log();
        clock = std::make_shared<test::fake_clock>();
        connection = std::make_shared<test::scripted_connection>(clock);
        connection->on_send = [this](std::string_view r) { return device.answer(without_terminator(r)); };
        holder = test::make_holder(&dispatcher, &profile, connection, clock);
        doc.speaker_mapping.profile_names.insert_or_assign(&basic_speaker_profile::profile1, "Movies");
    }
    void TearDown() override { dispatcher.drain(); }

    std::unique_ptr<upload_proc> upload(std::string name = "Room",
                                        std::function<void(upload_proc&)> on_progress_hook = {}) {
        auto p = upload_proc::build_upload_proc(
            holder, std::move(name), doc, [this](upload_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
            [this] { events.add("canceled"); }, [this] { events.add("done"); },
            [this, on_progress_hook](std::uint64_t done, std::uint64_t total) {
                progress(done, total, on_progress_hook);
            });
        current = p.get();
        return p;
    }
    std::unique_ptr<upload_proc> erase(std::function<void(upload_proc&)> on_progress_hook = {}) {
        auto p = upload_proc::build_erase_qor_proc(
            holder, [this](upload_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
            [this] { events.add("canceled"); }, [this] { events.add("done"); },
            [this, on_progress_hook](std::uint64_t done, std::uint64_t total) {
                progress(done, total, on_progress_hook);
            });
        current = p.get();
        return p;
    }

    void progress(std::uint64_t done, std::uint64_t total, const std::function<void(upload_proc&)>& hook) {
        {
            std::lock_guard lock(progress_mutex);
            reports.push_back(fmt::format("{}/{}", done, total));
        }
        if (hook) hook(*current);
    }
    std::vector<std::string> progress_seen() {
        std::lock_guard lock(progress_mutex);
        return reports;
    }

    // The sent texts without their terminator, setters only.
    std::vector<std::string> setters_sent() {
        std::vector<std::string> out;
        for (auto const& s : connection->sent) {
            const auto r = without_terminator(s);
            if (r.empty() || r.back() != '?') out.push_back(r);
        }
        return out;
    }
    std::size_t sent_count(const std::string& setter) {
        const auto s = setters_sent();
        return static_cast<std::size_t>(std::count(s.begin(), s.end(), setter));
    }

    static const std::vector<std::string>& stream() {
        static const std::vector<std::string> s = {"QORPNM1Movies", "BLK1", "BLK2", "BLK3", "BLK4", "QORNAMRoom"};
        return s;
    }
    // The setters `before`, then the whole stream and control given back.
    static std::vector<std::string> stream_after(std::vector<std::string> before) {
        before.insert(before.end(), stream().begin(), stream().end());
        before.push_back("CTRL0");
        return before;
    }
    void run_to_end(std::unique_ptr<upload_proc> p, const std::string& last) {
        test::run_to_end(std::move(p), events, dispatcher, last);
    }
    // The user cancels the task that waits after error 0: it ends as canceled, having given
    // control back exactly once, last. Fatal when the cancel never ends the task.
    void cancel_after_the_error(std::unique_ptr<upload_proc> p) {
        EXPECT_TRUE(p->cancel());
        ASSERT_TRUE(events.wait_for("canceled"));
        p.reset();
        dispatcher.drain();
        EXPECT_EQ(events.get(), (std::vector<std::string>{"error 0", "canceled"}));
        EXPECT_EQ(setters_sent().back(), "CTRL0");
        EXPECT_EQ(sent_count("CTRL0"), 1u);
    }

    test::scripted_upload_profile profile;
    scripted_device device;
    test::test_dispatcher dispatcher;
    test::tool_journal events;
    std::shared_ptr<test::fake_clock> clock;
    std::shared_ptr<test::scripted_connection> connection;
    std::shared_ptr<connection_holder> holder;
    file doc;
    upload_proc* current = nullptr;
    std::mutex progress_mutex;
    std::vector<std::string> reports;
};

TEST_F(upload_proc_test, a_successful_upload_is_done_once_with_control_released_and_full_progress) {
    auto context = std::make_unique<test::fake_measurement_context>();
    measurement_context const* expected_context = context.get();
    doc.measurement_metadata = audio_measurements_metadata("UPL", std::move(context));
    ASSERT_NO_FATAL_FAILURE(run_to_end(upload(), "done"));
    EXPECT_EQ(events.get(), std::vector<std::string>{"done"});
    EXPECT_EQ(setters_sent(), stream_after({"CTRL1"}));
    EXPECT_EQ(progress_seen(), (std::vector<std::string>{"1/6", "2/6", "3/6", "4/6", "5/6", "6/6"}));
    // Both control sequences were built for the document's measurement context.
    EXPECT_EQ(profile.control_contexts(), (std::vector<measurement_context const*>{expected_context, expected_context}));
    EXPECT_TRUE(test::log_contains("[UPLOAD] Upload start"));
    EXPECT_TRUE(test::log_contains("[UPLOAD] Upload completed"));
    EXPECT_FALSE(test::log_contains("Critical network error"));
}

// A refused preparation or send waits for the user; the retry reconnects and repeats the step
// that failed: the acquire commands, or the whole stream from its first command.
TEST_F(upload_proc_test, a_failed_step_is_reported_and_repeated_after_resume) {
    struct row {
        const char* what;
        std::string refused;
        int refusals;
        const char* logged;
        std::vector<std::string> after_resume;
    };
    const auto stream_again = stream_after({"CTRL1"});  // the reconnect takes control again
    const auto prepared_again = stream_after({"CTRL1", "CTRL1"});  // reconnect, then the preparation
    const std::vector<row> rows = {
        {"refused acquire", "CTRL1", 1, "Critical network error - couldn't prepare for upload", prepared_again},
        // Refused twice: the engine's own rerun after a reconnect meets the refusal again.
        {"refused block", "BLK3", 2, "Critical network error - couldn't send upload commands to target", stream_again},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        events.events.clear();
        device.refusals = {{r.refused, r.refusals}};
        auto p = upload();
        p->start();
        ASSERT_TRUE(events.wait_for("error 0"));
        EXPECT_TRUE(test::log_contains(r.logged));
        const std::size_t before = setters_sent().size();
        const int reconnects = connection->reconnects;
        p->resume();
        ASSERT_TRUE(events.wait_for("done"));
        p.reset();
        dispatcher.drain();
        EXPECT_EQ(events.get(), (std::vector<std::string>{"error 0", "done"}));
        EXPECT_EQ(connection->reconnects, reconnects + 1);
        const auto all = setters_sent();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                  r.after_resume);
    }
}

TEST_F(upload_proc_test, cancel_while_waiting_for_the_user_releases_control_and_is_not_done) {
    device.refusals = {{"BLK2", 100}};
    auto p = upload();
    p->start();
    ASSERT_TRUE(events.wait_for("error 0"));
    EXPECT_EQ(sent_count("CTRL0"), 0u);
    ASSERT_NO_FATAL_FAILURE(cancel_after_the_error(std::move(p)));
    EXPECT_FALSE(test::log_contains("Upload completed"));
}

// A reconnect that blocks until its wait is aborted, from the given attempt on.
class blocking_reconnect_connection : public test::scripted_connection {
public:
    using scripted_connection::scripted_connection;

    void reconnect(hook_t& h) override {
        if (++attempts < block_from) {
            scripted_connection::reconnect(h);
            return;
        }
        auto woken = std::make_shared<test::gate>();
        h.register_cancel([woken] { woken->open(); });
        blocked = true;
        woken->wait();
        h.clear_cancel();
        scripted_connection::reconnect(h);
    }

    int block_from = 1;
    std::atomic<int> attempts{0};
    std::atomic<bool> blocked{false};
};

TEST_F(upload_proc_test, cancel_during_the_reconnect_after_resume_aborts_it_and_releases_control) {
    auto blocking = std::make_shared<blocking_reconnect_connection>(clock);
    blocking->on_send = [this](std::string_view r) { return device.answer(without_terminator(r)); };
    blocking->block_from = 2;  // the engine's own rerun reconnects once without blocking
    connection = blocking;
    holder = test::make_holder(&dispatcher, &profile, connection, clock);
    device.refusals = {{"BLK2", 2}};
    auto p = upload();
    p->start();
    ASSERT_TRUE(events.wait_for("error 0"));
    p->resume();
    ASSERT_TRUE(test::eventually([&] { return blocking->blocked.load(); }));
    ASSERT_NO_FATAL_FAILURE(cancel_after_the_error(std::move(p)));
    EXPECT_EQ(sent_count("QORNAMRoom"), 0u);
}

TEST_F(upload_proc_test, a_failed_release_after_the_send_still_completes_and_is_not_sent_again) {
    device.refusals = {{"CTRL0", 100}};
    ASSERT_NO_FATAL_FAILURE(run_to_end(upload(), "done"));
    EXPECT_EQ(events.get(), std::vector<std::string>{"done"});
    EXPECT_EQ(sent_count("CTRL0"), 1u);
    EXPECT_EQ(sent_count("BLK1"), 1u);
}

// What the family throws while building the commands is no connection failure that a retry
// could mend: the task ends as canceled and never waits behind an error.
TEST_F(upload_proc_test, an_exception_while_building_the_commands_ends_canceled_with_control_released) {
    profile.fail_with("Critical internal error, EQ capability mismatch");
    ASSERT_NO_FATAL_FAILURE(run_to_end(upload(), "canceled"));
    EXPECT_EQ(events.get(), std::vector<std::string>{"canceled"});
    EXPECT_EQ(setters_sent(), (std::vector<std::string>{"CTRL1", "CTRL0"}));
    EXPECT_TRUE(test::log_contains("EQ capability mismatch"));
    EXPECT_FALSE(test::log_contains("Upload completed"));
}

// Progress reports are checked against a cancel for the upload; the erase reports every
// command and notices the cancel only after them.
TEST_F(upload_proc_test, progress_after_a_cancel) {
    struct row {
        const char* what;
        bool erasing;
        std::vector<std::string> reports;
    };
    const std::vector<row> rows = {
        {"upload", false, {"1/6"}},
        {"erase", true, {"1/3", "2/3", "3/3"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        events.events.clear();
        reports.clear();
        profile.erase_steps = 3;
        auto cancel_once = [](upload_proc& p) { p.cancel(); };
        ASSERT_NO_FATAL_FAILURE(run_to_end(r.erasing ? erase(cancel_once) : upload("Room", cancel_once), "canceled"));
        EXPECT_EQ(events.get(), std::vector<std::string>{"canceled"});
        EXPECT_EQ(progress_seen(), r.reports);
        EXPECT_EQ(setters_sent().back(), "CTRL0");
    }
}

TEST_F(upload_proc_test, erase_sends_the_erase_commands_under_control_with_a_null_context) {
    doc.measurement_metadata = audio_measurements_metadata("UPL", std::make_unique<test::fake_measurement_context>());
    profile.erase_steps = 2;
    ASSERT_NO_FATAL_FAILURE(run_to_end(erase(), "done"));
    EXPECT_EQ(events.get(), std::vector<std::string>{"done"});
    EXPECT_EQ(setters_sent(), (std::vector<std::string>{"CTRL1", "ERS1", "ERS2", "CTRL0"}));
    EXPECT_EQ(progress_seen(), (std::vector<std::string>{"1/2", "2/2"}));
    EXPECT_EQ(profile.control_contexts(), (std::vector<measurement_context const*>{nullptr, nullptr}));
    EXPECT_TRUE(test::log_contains("[ERASE_QOR] Upload start"));
    EXPECT_TRUE(test::log_contains("[ERASE_QOR] QOR erase completed"));
    EXPECT_TRUE(profile.upload_names().empty());
}

// Names from the user or an opened document cannot add requests of their own: the characters
// that would end or split a request are gone before the family builds anything.
TEST_F(upload_proc_test, names_reach_the_upload_commands_without_command_breaking_characters) {
    doc.speaker_mapping.profile_names.insert_or_assign(&basic_speaker_profile::profile1, "Mo;vies");
    doc.speaker_mapping.profile_names.insert_or_assign(&basic_speaker_profile::profile2, "Kids?;FAC1");
    ASSERT_NO_FATAL_FAILURE(run_to_end(upload("Den;QORENS0;\r\n"), "done"));
    EXPECT_EQ(profile.upload_names(), std::vector<std::string>{"DenQORENS0"});
    EXPECT_EQ(profile.profile_names(), (std::vector<std::vector<std::string>>{{"Movies", "KidsFAC1"}}));
    const auto sent = setters_sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "QORNAMDenQORENS0"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "QORPNM1Movies"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "QORPNM2KidsFAC1"), sent.end());
    // Every text on the wire is one request.
    for (auto const& text : connection->sent) {
        EXPECT_EQ(std::count(text.begin(), text.end(), ';'), 1) << text;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    }
    EXPECT_EQ(sent_count("CTRL0"), 1u);
    // The document keeps its names as they were.
    EXPECT_EQ(doc.speaker_mapping.profile_names.at(&basic_speaker_profile::profile1), "Mo;vies");
}

}  // namespace
}  // namespace qor
