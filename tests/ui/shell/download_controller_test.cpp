// Downloads against a loopback HTTP server: what counts as a success, what is left on disk,
// what is asked for, and the order in which overlapping requests are served.

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "support/gui_wait.h"
#include "support/windows/qt_messages.h"
#include "support/fakes/loopback_http_server.h"
#include "support/temp_folder.h"
#include "ui/shell/download_controller.h"
#include "ui/shell/file_controller.h"

namespace {

using namespace std::chrono_literals;
using qor::test::http_answer;
using qor::test::loopback_http_server;
using qor3_qml_cpp::download_controller;
using qor3_qml_cpp::file_controller;

// What one request's callbacks saw.
struct outcome {
    std::vector<std::string> calls;  // "progress", "done", "failed" in order
    QString done_path;
    // -1 stands for "no progress yet", which keeps it apart from a reported 0 bytes.
    qint64 last_received = -1;
    qint64 last_total = -1;
    // Looks at the last entry only, so a progress call that came after the result would turn this
    // false again.
    bool finished() const { return !calls.empty() && (calls.back() == "done" || calls.back() == "failed"); }
    int count(const std::string& what) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), what));
    }
};

// Gives each test its own folder, server and pair of controllers. The server base and the timeout
// are static settings of download_controller, so the constructor sets them anew each time and a
// test that changes them does not affect the next fixture test.
class download_controller_test : public ::testing::Test {
protected:
    download_controller_test() {
        download_controller::set_server_base(QString::fromStdString(server.base_address()));
        // Long enough that a deliberately held answer does not time out; the stall test shortens
        // it.
        download_controller::set_transfer_timeout(30s);
        files = std::make_unique<file_controller>(nullptr, QString::fromStdString(tmp.str()));
        // The controller gets a plain pointer while the fixture keeps ownership, so files has to
        // outlive downloads.
        downloads = std::make_unique<download_controller>(nullptr, files.get());
    }

    // The serial goes into the name as it is, without URL encoding: "A1" gives
    // calibration_files/A1.cal.
    std::filesystem::path calibration(const std::string& serial) const {
        return tmp / "calibration_files" / (serial + ".cal");
    }
    // Current and beta builds share this one file, so the later download overwrites the earlier.
    std::filesystem::path version_file() const { return tmp / "temp" / "version.json"; }

    // The three callbacks of a request, writing into `o`.
    void calibration_request(const QString& serial, outcome& o) {
        // The callbacks hold a reference to the outcome, so it must live until the request has
        // ended or the controller is gone.
        downloads->download_calibration_file(
            serial, [&o](QString path) { o.calls.push_back("done"), o.done_path = path; },
            [&o](qint64 r, qint64 t) { o.calls.push_back("progress"), o.last_received = r, o.last_total = t; },
            [&o] { o.calls.push_back("failed"); });
    }
    void version_request(bool beta, outcome& o) {
        downloads->download_most_recent_application_version_file(
            beta, [&o](QString path) { o.calls.push_back("done"), o.done_path = path; },
            [&o](qint64 r, qint64 t) { o.calls.push_back("progress"), o.last_received = r, o.last_total = t; },
            [&o] { o.calls.push_back("failed"); });
    }

    // The order of these members matters: they are destroyed from the bottom up, so the controller
    // goes before the file controller it points to, and both go before the server and the folder.
    qor::test::temp_folder tmp;
    loopback_http_server server;
    std::unique_ptr<file_controller> files;
    std::unique_ptr<download_controller> downloads;
};

// The rows run one after another on the same controller, so each also shows that the row before,
// failed or not, left it ready for another request.
TEST_F(download_controller_test, one_table_of_answers_and_what_they_leave) {
    struct download_case {
        const char* name;
        std::optional<bool> beta;  // a version request, else a calibration request for "A1"
        http_answer answer;
        std::optional<std::string> existing;  // a calibration file there before
        bool succeeds;
        // A part of the expected debug message; failures and successes alike are looked up at
        // debug level.
        const char* log;
        // Path and query as the server must receive them.
        std::string target;
    };
    const std::string cal = "/downloads/cal.php?serial=A1";
    // Longer than the 500-byte limit and filled with its own letter, so old content cannot be
    // mistaken for a new body.
    const std::string old_file(700, 'o');
    // Points back to the same server, so a followed redirect would show up there as a second
    // request.
    const std::string elsewhere = server.base_address() + "/downloads/mirror/A1.cal";
    // The size limit is exclusive: 500 bytes fail and 501 succeed. It applies to calibration files
    // alone, since a version file may have 6 bytes or none. The status is judged apart from the
    // size: a 404 with 2000 bytes and a 302 with 900 bytes still fail, although both bodies are
    // long enough.
    const std::vector<download_case> cases{
        {"404", {}, http_answer::status_only(404), {}, false, "ERROR: Download Failed:", cal},
        {"404 with a page", {}, {404, std::string(2000, 'x')}, {}, false, "ERROR: Download Failed:", cal},
        {"500", {}, {500, "oops"}, {}, false, "ERROR: Download Failed:", cal},
        {"301", {}, http_answer::redirect(301, elsewhere), {}, false, "ERROR: url redirected", cal},
        {"302", {}, http_answer::redirect(302, elsewhere), {}, false, "ERROR: url redirected", cal},
        {"303", {}, http_answer::redirect(303, elsewhere), {}, false, "ERROR: url redirected", cal},
        {"307", {}, http_answer::redirect(307, elsewhere), {}, false, "ERROR: url redirected", cal},
        {"308", {}, http_answer::redirect(308, elsewhere), {}, false, "ERROR: url redirected", cal},
        {"302 with a large body", {}, {302, std::string(900, 'r'), elsewhere}, {}, false, "ERROR: url redirected", cal},
        {"empty calibration", {}, http_answer::ok(""), {}, false, "ERROR: Calibration File size < 500", cal},
        {"500 bytes", {}, http_answer::ok(std::string(500, 'c')), {}, false, "ERROR: Calibration File size < 500", cal},
        {"501 bytes", {}, http_answer::ok(std::string(501, 'c')), {}, true, "Download succeeded", cal},
        {"version, current", false, http_answer::ok(std::string(120, 'v')), {}, true, "Download succeeded",
         "/downloads/current.php?build=current"},
        {"version, beta", true, http_answer::ok("1.12.0"), {}, true, "Download succeeded",
         "/downloads/current.php?build=beta"},
        {"empty version", false, http_answer::ok(""), {}, true, "Download succeeded",
         "/downloads/current.php?build=current"},
        {"version 404", false, http_answer::status_only(404), {}, false, "ERROR: Download Failed:",
         "/downloads/current.php?build=current"},
        {"overwrites", {}, http_answer::ok(std::string(600, 'n')), old_file, true, "Download succeeded", cal},
        {"keeps the old file on 404", {}, http_answer::status_only(404), old_file, false, "ERROR: Download Failed:",
         cal},
        {"keeps the old file on a short one", {}, http_answer::ok(std::string(100, 'n')), old_file, false,
         "ERROR: Calibration File size < 500", cal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left; removing a file that does not exist is no error.
        std::filesystem::remove(calibration("A1"));
        std::filesystem::remove(version_file());
        if (c.existing) {
            qor::test::write_file(calibration("A1"), *c.existing);
        }
        // The server's count runs on through all rows, so each row compares with its own start.
        const std::size_t before = server.request_count();
        server.answer_all(c.answer);
        // A new log for each row, so a message from an earlier row cannot satisfy this one.
        qor::test::qt_messages log;
        outcome o;
        // Asks whether the optional is set, not what it holds: a row with false is still a version
        // request, for the current build.
        if (c.beta) {
            version_request(*c.beta, o);
        } else {
            calibration_request("A1", o);
        }
        ASSERT_TRUE(qor::test::pump_until([&] { return o.finished(); }));
        const auto target = c.beta ? version_file() : calibration("A1");
        EXPECT_EQ(o.count("done") + o.count("failed"), 1);
        EXPECT_EQ(o.count("done"), c.succeeds ? 1 : 0);
        EXPECT_TRUE(log.contains(QtDebugMsg, c.log)) << log.all().join("\n").toStdString();
        ASSERT_EQ(server.request_count(), before + 1) << "a redirect is not followed";
        EXPECT_EQ(server.targets().back(), c.target);
        if (c.succeeds) {
            EXPECT_EQ(o.done_path.toStdString(), target.string());
            EXPECT_EQ(qor::test::read_file(target), c.answer.body);
            // For the empty version this expects 0 while the field starts at -1, so progress must
            // be reported at least once even for an empty body.
            EXPECT_EQ(o.last_received, static_cast<qint64>(c.answer.body.size()));
        } else if (c.existing) {
            EXPECT_EQ(qor::test::read_file(target), *c.existing) << "a failed download replaces nothing";
        } else {
            EXPECT_FALSE(std::filesystem::exists(target));
        }
        // Nothing of the transfer is left beside the file.
        const auto folder = target.parent_path();
        // A leftover partial or temporary file would raise this count. After a success, or when an
        // old file was kept, exactly 1 entry is expected, otherwise 0. The folder itself has to
        // exist even after a failure, because the iterator throws on a missing one.
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) {
            ++entries;
        }
        EXPECT_EQ(entries, std::filesystem::exists(target) ? 1u : 0u);
        EXPECT_FALSE(downloads->busy());
    }
}

TEST_F(download_controller_test, progress_comes_before_the_one_result) {
    server.answer_all(http_answer::ok(std::string(64 * 1024, 'p')));
    outcome o;
    calibration_request("B2", o);
    ASSERT_TRUE(qor::test::pump_until([&] { return o.finished(); }));
    // Only a lower bound: how many progress calls come depends on how the 65536 bytes are split up
    // on arrival.
    ASSERT_GE(o.count("progress"), 1);
    // The last entry is the result, so no progress was reported after it.
    EXPECT_EQ(o.calls.back(), "done");
    EXPECT_EQ(o.count("done"), 1);
    EXPECT_EQ(o.last_received, 64 * 1024);
    EXPECT_EQ(o.last_total, 64 * 1024);
}

TEST_F(download_controller_test, a_request_during_a_transfer_is_served_after_it_with_its_own_callbacks) {
    http_answer held_calibration = http_answer::ok(std::string(800, 'k'));
    // The server keeps this answer back until release_held, which leaves the first transfer open
    // for as long as the test needs.
    held_calibration.held = true;
    server.answer_targets({{"/downloads/cal.php?serial=K1", held_calibration},
                           {"/downloads/current.php?build=current", http_answer::ok("1.11.3")},
                           {"/downloads/cal.php?serial=K2", http_answer::ok(std::string(900, 'm'))}});
    outcome first;
    outcome second;
    outcome third;
    calibration_request("K1", first);
    // Makes sure the first request has reached the server before the others are made, so they
    // really meet a running transfer.
    ASSERT_TRUE(server.wait_for_requests(1));
    // The launch screen checks on its own while the user starts another download.
    version_request(false, second);
    calibration_request("K2", third);
    EXPECT_TRUE(downloads->busy());
    // Counts the queued requests only; the running one shows in busy.
    EXPECT_EQ(downloads->waiting(), 2u);
    // Give a second transfer every chance to start, wrongly.
    qor::test::pump_until([] { return false; }, 200ms);
    // Still 1 after 200 ms of event processing: neither queued request was sent while K1 was open.
    EXPECT_EQ(server.request_count(), 1u);
    EXPECT_TRUE(second.calls.empty());
    server.release_held();
    // Waiting for the last request is enough, because it is not started until the two before it
    // are done.
    ASSERT_TRUE(qor::test::pump_until([&] { return third.finished(); }));
    EXPECT_EQ(server.targets(), (std::vector<std::string>{"/downloads/cal.php?serial=K1",
                                                          "/downloads/current.php?build=current",
                                                          "/downloads/cal.php?serial=K2"}));
    EXPECT_EQ(first.calls.back(), "done");
    EXPECT_EQ(first.done_path.toStdString(), calibration("K1").string());
    EXPECT_EQ(second.calls.back(), "done");
    EXPECT_EQ(second.done_path.toStdString(), version_file().string());
    // The length of "1.11.3", so this progress belongs to the version file and not to the 800 or
    // 900 bytes of its neighbours.
    EXPECT_EQ(second.last_received, 6);
    EXPECT_EQ(third.done_path.toStdString(), calibration("K2").string());
    EXPECT_EQ(qor::test::read_file(calibration("K1")), std::string(800, 'k'));
    EXPECT_EQ(qor::test::read_file(version_file()), "1.11.3");
    EXPECT_EQ(qor::test::read_file(calibration("K2")), std::string(900, 'm'));
    EXPECT_EQ(first.count("done") + first.count("failed"), 1);
    EXPECT_EQ(second.count("done") + second.count("failed"), 1);
}

TEST_F(download_controller_test, a_request_made_from_a_callback_waits_behind_those_already_queued) {
    server.answer_all(http_answer::ok("1.11.2"));
    std::vector<std::string> order;
    downloads->download_most_recent_application_version_file(false, [&](QString) {
        order.push_back("first");
        // Runs during the pump, when "second" is already queued, so this request joins behind it.
        // Serving it at once would give first, from inside, second.
        downloads->download_most_recent_application_version_file(true, [&](QString) { order.push_back("from inside"); });
    });
    downloads->download_most_recent_application_version_file(false, [&](QString) { order.push_back("second"); });
    ASSERT_TRUE(qor::test::pump_until([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "from inside"}));
}

TEST_F(download_controller_test, a_stalled_transfer_fails_and_the_queue_goes_on) {
    // Set after the fixture has built the controller, so the new value must also reach transfers
    // of an existing one.
    download_controller::set_transfer_timeout(300ms);
    http_answer stalled;
    stalled.stall = true;
    server.answer_targets({{"/downloads/current.php?build=current", stalled},
                           {"/downloads/current.php?build=beta", http_answer::ok("1.12.0")}});
    outcome stuck;
    outcome next;
    qor::test::qt_messages log;
    version_request(false, stuck);
    // Queued behind the stalled request, so it can finish only if the timeout ends that one and
    // lets the queue move on.
    version_request(true, next);
    ASSERT_TRUE(qor::test::pump_until([&] { return next.finished(); }));
    EXPECT_EQ(stuck.calls.back(), "failed");
    EXPECT_TRUE(log.contains(QtDebugMsg, "ERROR: Download Failed:"));
    EXPECT_EQ(next.calls.back(), "done");
    // Both requests write to the same file; its content must come from the beta answer alone.
    EXPECT_EQ(qor::test::read_file(version_file()), "1.12.0");
}

TEST_F(download_controller_test, the_serial_number_stays_one_query_value_and_one_file_name) {
    server.answer_all(http_answer::ok(std::string(600, 's')));
    outcome encoded;
    // Left unencoded, the & would begin a second parameter and the # would cut off the rest as a
    // fragment. In the query they become %26 and %23, and = becomes %3D, while the file name keeps
    // the raw characters.
    calibration_request("12&build=beta#x", encoded);
    ASSERT_TRUE(qor::test::pump_until([&] { return encoded.finished(); }));
    EXPECT_EQ(encoded.calls.back(), "done");
    ASSERT_EQ(server.request_count(), 1u);
    EXPECT_EQ(server.targets().back(), "/downloads/cal.php?serial=12%26build%3Dbeta%23x");
    EXPECT_TRUE(std::filesystem::exists(calibration("12&build=beta#x")));

    // Names that would put the file elsewhere fail at once, without a request.
    for (const char* serial : {"../escaped", "a/b", "..", ".", "", "a\\b"}) {
        qor::test::qt_messages log;
        outcome refused;
        calibration_request(serial, refused);
        // Checked without pumping, so the failure must be reported before the call returns, once
        // and with no progress.
        EXPECT_EQ(refused.calls, std::vector<std::string>{"failed"}) << serial;
        EXPECT_TRUE(log.contains(QtDebugMsg, "ERROR: Invalid serial number")) << serial;
    }
    // Gives a request that was sent all the same time to reach the server; the count must stay at
    // the 1 from the encoded serial.
    qor::test::pump_until([] { return false; }, 100ms);
    EXPECT_EQ(server.request_count(), 1u);
    // The place where calibration_files/../escaped.cal would end up.
    EXPECT_FALSE(std::filesystem::exists(tmp / "escaped.cal"));
}

TEST_F(download_controller_test, a_file_that_cannot_be_opened_fails_at_once_without_a_request) {
    // Without its folder the version file cannot be opened for writing.
    std::filesystem::remove_all(tmp / "temp");
    server.answer_all(http_answer::ok("1.11.2"));
    qor::test::qt_messages log;
    outcome o;
    outcome after;
    version_request(false, o);
    EXPECT_EQ(o.calls, std::vector<std::string>{"failed"}) << "failed before the call returns, no progress";
    EXPECT_TRUE(log.contains(QtDebugMsg, "Problem opening save file: "));
    EXPECT_FALSE(downloads->busy());
    // The next request is served as usual.
    calibration_request("C3", after);
    ASSERT_TRUE(qor::test::pump_until([&] { return after.finished(); }));
    EXPECT_EQ(after.calls.back(), "failed") << "a 7-byte calibration file";
    // The list holds the calibration request alone, so the version request gave up before it asked
    // the server anything.
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/downloads/cal.php?serial=C3"});
}

TEST_F(download_controller_test, destroying_the_controller_mid_transfer_calls_nothing_and_keeps_the_old_file) {
    // An old file that must survive: the new body has another letter and another length, so even a
    // partial overwrite would be noticed.
    qor::test::write_file(calibration("D4"), std::string(700, 'o'));
    http_answer held = http_answer::ok(std::string(900, 'n'));
    held.held = true;
    server.answer_all(held);
    outcome o;
    outcome queued;
    calibration_request("D4", o);
    version_request(false, queued);
    // Ensures that a transfer is really open when the controller goes; otherwise the test might
    // destroy it before anything was sent.
    ASSERT_TRUE(server.wait_for_requests(1));
    // At this point one transfer is running and one request is waiting; neither may report
    // anything, not even a failure.
    downloads.reset();
    server.release_held();
    // Lets late network events be processed, since a callback that survived the controller would
    // show up in the outcomes now.
    qor::test::pump_until([] { return false; }, 200ms);
    EXPECT_TRUE(o.calls.empty());
    EXPECT_TRUE(queued.calls.empty());
    EXPECT_EQ(qor::test::read_file(calibration("D4")), std::string(700, 'o'));
    // The queued version request was discarded and not sent on the way out.
    EXPECT_EQ(server.request_count(), 1u);
}

TEST_F(download_controller_test, download_links_name_the_build_and_linux) {
    // The links start from the same base as the requests but carry an extra os=linux, which the
    // version requests in the table above do not have.
    const QString base = QString::fromStdString(server.base_address());
    EXPECT_EQ(downloads->get_application_dowload_link(false).toString(),
              base + "/downloads/current.php?build=current&os=linux");
    EXPECT_EQ(downloads->get_application_dowload_link(true).toString(),
              base + "/downloads/current.php?build=beta&os=linux");
}

TEST(download_controller_settings, a_build_that_names_no_server_configures_none) {
    // Uses no fixture on purpose, because the fixture's constructor would set a server base.
    EXPECT_TRUE(download_controller::server_base().isEmpty());
}

TEST_F(download_controller_test, without_a_server_every_request_fails_at_once_and_nothing_is_asked) {
    // Clears the static base that the fixture has just set; it stays empty until the next fixture
    // is constructed.
    download_controller::set_server_base(QString());
    download_controller without(nullptr, files.get());
    qor::test::qt_messages log;
    outcome version;
    outcome calibration_file;
    // Builds the done, progress and failed callbacks as a tuple, in the order both download
    // methods take them, so that std::apply can spread them over the last three parameters.
    const auto record = [](outcome& o) {
        return std::make_tuple([&o](QString) { o.calls.push_back("done"); },
                               [&o](qint64, qint64) { o.calls.push_back("progress"); },
                               [&o] { o.calls.push_back("failed"); });
    };
    std::apply([&](auto... f) { without.download_most_recent_application_version_file(false, f...); }, record(version));
    std::apply([&](auto... f) { without.download_calibration_file("E5", f...); }, record(calibration_file));
    // Failed before the calls returned: no transfer was started, so no name was looked up.
    EXPECT_EQ(version.calls, std::vector<std::string>{"failed"});
    EXPECT_EQ(calibration_file.calls, std::vector<std::string>{"failed"});
    EXPECT_TRUE(log.contains(QtDebugMsg, "ERROR: No download server is configured"));
    EXPECT_FALSE(without.busy());
    // Refusing the request must not leave an empty target file behind either.
    EXPECT_FALSE(std::filesystem::exists(calibration("E5")));
}

}  // namespace
