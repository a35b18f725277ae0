/*
 * Drives a firmware update against a fake device and checks what the user is told and what reaches
 * the device. build() wires a fresh scripted connection to the fixture's one device, and the run's
 * callbacks land as text in the events journal. A test waits for an entry there, then resumes or
 * cancels, and drains the dispatcher before it compares the whole list. Tests that need another
 * device behaviour replace on_send after build(), which installs its own. The last test takes the
 * same update through a TCP connection to a loopback device.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "support/firmware_test_files.h"
#include "device/base_firmware_manager.h"
#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"
#include "pals/common/discovery_and_connection/network_device_connection.h"
#include "procedures/firmware_update_proc.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_network_device.h"
#include "support/fakes/updatable_device.h"
#include "support/log_capture.h"
#include "support/fakes/scripted_connection.h"
#include "support/temp_folder.h"
#include "support/fakes/test_dispatcher.h"
#include "support/profiles/tool_test_profile.h"
#include "support/tool_test_support.h"

namespace qor {
namespace {

// Runs during static initialisation, so the capture is in place before the first test logs a line
// that log_contains looks for.
static const bool capture = test::install_log_capture();

namespace dc = mini_pals::discovery_and_connection;
using test::reply_chunk;

// write_update puts this pair into the file header and the managers are built with the same pair,
// so a file is refused here for its name or its body, not for its product or variant.
constexpr std::uint32_t product = 0x51;
constexpr std::uint32_t variant = 2;

// The set-up asks for power with "PWR1"; its stop is "PWR0".
firmware_manager::update_setup power_setup() {
    // The manager is given this function, not its result, so each call makes new generators and a
    // new context that the caller then owns.
    auto start = std::make_unique<basic_command_generator>();
    start->emplace_command(basic_command::validate_mode::both, "power on", "PWR", "1");
    auto stop = std::make_unique<basic_command_generator>();
    stop->emplace_command(basic_command::validate_mode::both, "power off", "PWR", "0");
    return {std::move(start), std::move(stop), std::make_unique<base_firmware_update_context>()};
}

// A set-up that reads into its context and brings no tear-down of its own: "PWR?" stores the
// device's power state in the context.
struct power_context : base_firmware_update_context {
    // Written by the parser of reading_setup, so it must live as long as that command can still be
    // sent.
    bool powered = false;
};

// The null second member means there is no tear-down. The power query is the only command, which
// makes it easy to spot if it is sent again later.
firmware_manager::update_setup reading_setup() {
    // The context comes first because the parser below is bound to its field. Moving the
    // unique_ptr on return leaves the object at the same address, so that binding stays good.
    auto context = std::make_unique<power_context>();
    auto start = std::make_unique<basic_pcommand_generator>();
    start->append_command(std::make_unique<command_parser>(command_parser::selection_parser(context->powered),
                                                           basic_command::validate_mode::both, "power check", "PWR"));
    return {std::move(start), nullptr, std::move(context)};
}

using test::updatable_device;
using qor::test::without_terminator;

class firmware_update_test : public test::temp_folder_test {
protected:
    // The base class goes first, and the log is emptied so that a match in log_contains comes from
    // this test. The payload of 640 together with the 128 given to the manager makes the 5 blocks
    // the tests count: 640 / 128 = 5.
    void SetUp() override {
        test::temp_folder_test::SetUp();
        test::clear_captured_log();
        image = test::sub_payload(640, 0x600DF00D);
    }

    // The file name and the build number in the header are set separately, so a test can make them
    // disagree, as "sub v1.2.35.upd" with build 34 does.
    std::string write_update(const std::string& name, std::uint32_t build, std::string body) {
        const auto path = tmp / name;
        test::write_file(path, test::firmware_header(variant, build, product) + body);
        return path.string();
    }

    // Gives a new manager on each call, since the profile that receives it takes ownership; a test
    // with several rows needs one per row.
    std::unique_ptr<firmware_manager> manager() {
        // Resuming starts at 9.0.0, so these devices are always erased and written from the start.
        return std::make_unique<base_firmware_manager>(version_t{9, 0, 0}, "unused.upd", version_t{1, 2, 34}, variant,
                                                       product, 128, power_setup, base_firmware_manager_args{});
    }

    // A run over the in-memory connection; the reboot takes no time.
    std::unique_ptr<firmware_update_proc> build(const std::string& path, const target_profile* profile) {
        // The clock, the connection and the holder are replaced on each call, so the list of sent
        // commands starts empty. The device, the journal and the tick count carry over from an
        // earlier call in the same test.
        clock = std::make_shared<test::fake_clock>();
        connection = std::make_shared<test::scripted_connection>(clock);
        connection->on_send = [this](std::string_view r) { return device.answer(without_terminator(r)); };
        holder = test::make_holder(&dispatcher, profile, connection, clock);
        firmware_update_timing timing;
        // Counts the pauses instead of sleeping, which also lets a test check how many the reboot
        // wait took.
        timing.sleep = [this](std::chrono::milliseconds) { ++ticks; };
        return firmware_update_proc::build_firmware_update_proc(
            holder, path, [this](firmware_update_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
            [this] { events.add("canceled"); },
            [this](version_t v) { events.add(fmt::format("version {}.{}.{}", v.major, v.minor, v.patch)); },
            [this](double p) { events.add(fmt::format("progress {:.1f}", p)); }, timing);
    }

    // Resumes after an error and waits until that task has ended: only then is a new start
    // taken, which the test then cancels.
    void resume_until_ended(firmware_update_proc& p) {
        // Expects the journal to hold one failed run and nothing else. The second run repeats the
        // same entries, so twice this count marks its error: 2 entries become 4 for a refused
        // file.
        const auto before = events.size();
        p.resume();
        // A start is ignored while the old task is still ending, so it is repeated until a new
        // journal entry shows that one was taken.
        ASSERT_TRUE(test::eventually([&] {
            p.start();
            return events.size() > before;
        }));
        // The new run waits after the same error before it is cancelled.
        ASSERT_TRUE(events.wait_for(2 * before));
        // The cancel must find the second run waiting for the user; a false result would mean
        // there was no task left to stop.
        ASSERT_TRUE(p.cancel());
        ASSERT_TRUE(events.wait_for("canceled"));
    }

    // Strips the terminators, so expected lists can be written as bare commands.
    std::vector<std::string> sent() {
        std::vector<std::string> out;
        for (auto& s : connection->sent) out.push_back(without_terminator(s));
        return out;
    }

    std::string image;
    // Declared before the holder, which was given its address, and therefore destroyed after it.
    test::test_dispatcher dispatcher;
    test::tool_journal events;
    updatable_device device;
    std::shared_ptr<test::fake_clock> clock;
    std::shared_ptr<test::scripted_connection> connection;
    std::shared_ptr<connection_holder> holder;
    // Atomic because the sleep callback raises it from the running update while the test body
    // reads it.
    std::atomic<int> ticks{0};
};

// The profile is built without a manager. The missing manager is noticed before the first progress
// report and before the set-up, so the journal holds errors alone and the connection stays unused.
TEST_F(firmware_update_test, a_device_without_a_firmware_manager_gets_error_1_and_nothing_is_sent) {
    test::tool_test_profile profile(Brand::HOLMUND, "SUB", "Sub");
    auto p = build(write_update("sub v1.2.34.upd", 34, image), &profile);
    p->start();
    ASSERT_TRUE(events.wait_for(1));
    EXPECT_TRUE(test::log_contains("Product does not support firmware updates"));
    resume_until_ended(*p);
    dispatcher.drain();
    EXPECT_EQ(events.get(), (std::vector<std::string>{"error 1", "error 1", "canceled"}));
    EXPECT_TRUE(connection->sent.empty());
}

TEST_F(firmware_update_test, bad_files_are_refused_with_error_1_before_any_update_command) {
    struct row {
        const char* what;
        std::string name;
        std::string body;
        const char* logged;
    };
    std::string corrupted = test::sub_payload(640, 0x600DF00D);
    corrupted[4] = 0x7F;  // the sub-payload's own size no longer matches the file
    const std::vector<row> rows = {
        {"named for another build", "sub v1.2.35.upd", image,
         "The firmware update filename version does not match the embeded build version"},
        {"a corrupted sub-payload", "sub v1.2.34.upd", corrupted,
         "Failed to get the firmware update firmware commands (Invalid firmware update file"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // resume_until_ended counts journal entries, so what the previous row left behind has to
        // go first.
        events.events.clear();
        test::clear_captured_log();
        test::tool_test_profile profile(manager(), nullptr, Brand::HOLMUND, "SUB", "Sub");
        // The header says build 34 in both rows; only the first row's file name disagrees with it.
        auto p = build(write_update(r.name, 34, r.body), &profile);
        p->start();
        ASSERT_TRUE(events.wait_for("error 1"));
        EXPECT_TRUE(test::log_contains(r.logged));
        resume_until_ended(*p);
        p.reset();
        dispatcher.drain();
        EXPECT_EQ(events.get(), (std::vector<std::string>{"progress 0.0", "error 1", "progress 0.0", "error 1",
                                                           "canceled"}));
        // The device is shared by the rows, so this zero covers the earlier row as well.
        EXPECT_EQ(device.update_commands(), 0);
        // Each run set the device up and stopped it again; nothing else was sent.
        const std::vector<std::string> run = {"IDS?", "PWR1", "PWR?", "PWR0", "PWR?"};
        // resume_until_ended causes a second complete run, so the whole sequence is expected two
        // times. In it, each power command is followed by a query of the power state.
        auto twice = run;
        twice.insert(twice.end(), run.begin(), run.end());
        EXPECT_EQ(sent(), twice);
    }
}

// The set-up stays with the engine only while the update runs: after a refused file, a refused
// upload or a cancel the next reconnect sends none of it (its commands would write into the
// update's context, which is gone by then).
TEST_F(firmware_update_test, a_set_up_without_tear_down_leaves_the_engine_when_the_update_fails) {
    struct row {
        const char* what;
        const char* name;
        const char* refused;  // a request the device refuses, or none
        const char* error;
    };
    // The first row fails before the upload and the second in the middle of it, so both ways out
    // of a failed update have to remove the set-up.
    for (const row& r : {row{"named for another build", "sub v1.2.35.upd", nullptr, "error 1"},
                         row{"every block refused", "sub v1.2.34.upd", "PRGB0", "error 2"}}) {
        SCOPED_TRACE(r.what);
        events.events.clear();
        auto reading = std::make_unique<base_firmware_manager>(version_t{9, 0, 0}, "unused.upd", version_t{1, 2, 34},
                                                               variant, product, 128, reading_setup,
                                                               base_firmware_manager_args{});
        test::tool_test_profile profile(std::move(reading), nullptr, Brand::HOLMUND, "SUB", "Sub");
        auto p = build(write_update(r.name, 34, image), &profile);
        const std::string refused = r.refused ? r.refused : "";
        // Replaces the handler from build() and refuses requests by prefix. The test for an empty
        // prefix comes first because an empty string is a prefix of every request. The prefix is
        // captured by value, as the connection keeps this function.
        connection->on_send = [this, refused](std::string_view sent) {
            const std::string request = without_terminator(sent);
            if (!refused.empty() && request.rfind(refused, 0) == 0) {
                return std::vector<std::string>{"!" + request + ";"};
            }
            return device.answer(request);
        };
        p->start();
        ASSERT_TRUE(events.wait_for(r.error));
        EXPECT_TRUE(p->cancel());
        ASSERT_TRUE(events.wait_for("canceled"));
        p.reset();
        dispatcher.drain();
        // Proves that the set-up query was really sent; without this, the check after the
        // reconnect would also pass for a set-up that never ran.
        EXPECT_NE(std::find(connection->sent.begin(), connection->sent.end(), "PWR?;"), connection->sent.end());

        holder->engine->disconnect();
        // Taken just before the reconnect, so any command the engine still replays makes the list
        // longer. The last one sent is printed on failure.
        const auto before = connection->sent.size();
        ASSERT_TRUE(holder->engine->reconnect());
        EXPECT_EQ(connection->sent.size(), before) << connection->sent.back();
    }
}

// The device refuses the first power request, which gives error 0. The resume sends the set-up
// again, hence two power requests but only one erase.
TEST_F(firmware_update_test, a_retry_after_a_failed_set_up_sends_the_set_up_again_and_the_update_completes) {
    test::tool_test_profile profile(manager(), nullptr, Brand::HOLMUND, "SUB", "Sub");
    device.power_refusals = 1;
    auto p = build(write_update("sub v1.2.34.upd", 34, image), &profile);
    connection->on_send = [this](std::string_view r) {
        auto replies = device.answer(without_terminator(r));
        // The device comes back with the new firmware once the upload has finished.
        if (device.finished) device.version = "1.2.34";
        return replies;
    };
    p->start();
    ASSERT_TRUE(events.wait_for("error 0"));
    p->resume();
    ASSERT_TRUE(events.wait_for("version 1.2.34"));
    p.reset();
    dispatcher.drain();
    EXPECT_EQ(device.power_requests, 2);
    EXPECT_EQ(device.erases, 1);
    // The payload of 640 in blocks of 128 gives 5, so no block was sent twice.
    EXPECT_EQ(device.blocks, 5);
    EXPECT_EQ(ticks.load(), 20);  // one round of the reboot wait
    const auto e = events.get();
    // Guards the indexing from the end below. The number of progress entries between the error and
    // the last three is left open.
    ASSERT_GE(e.size(), 5u);
    EXPECT_EQ(e[0], "progress 0.0");
    EXPECT_EQ(e[1], "error 0");
    // Progress stops at 99.9 until the device is back with the right version; 100.0 comes only
    // then, directly before the version is delivered.
    EXPECT_EQ(e[e.size() - 3], "progress 99.9");
    EXPECT_EQ(e[e.size() - 2], "progress 100.0");
    EXPECT_EQ(e.back(), "version 1.2.34");
    EXPECT_TRUE(test::log_contains("Firmware update completed"));
}

// The upload itself succeeds, but the device returns as 1.2.33 where the file holds 1.2.34. That
// counts as a refused file, and the task still waits for the user, so the cancel is accepted.
TEST_F(firmware_update_test, a_device_back_with_another_version_is_error_2) {
    test::tool_test_profile profile(manager(), nullptr, Brand::HOLMUND, "SUB", "Sub");
    auto p = build(write_update("sub v1.2.34.upd", 34, image), &profile);
    connection->on_send = [this](std::string_view r) {
        auto replies = device.answer(without_terminator(r));
        if (device.finished) device.version = "1.2.33";
        return replies;
    };
    p->start();
    ASSERT_TRUE(events.wait_for("error 2"));
    EXPECT_TRUE(test::log_contains("Failed to update device firmware (device refused update file)"));
    EXPECT_TRUE(p->cancel());
    ASSERT_TRUE(events.wait_for("canceled"));
}

// A failure nobody foresaw (here the connection throws something that is no transport error) is
// reported while the task still runs, so the screen's cancel reaches it: before the upload as
// error 1 (the device is untouched), during it as error 2.
TEST_F(firmware_update_test, an_unforeseen_failure_is_reported_while_the_task_waits_for_the_cancel) {
    struct row {
        const char* request;
        const char* error;
    };
    for (const row& r : {row{"PWR1", "error 1"}, row{"PRGS01", "error 2"}}) {
        SCOPED_TRACE(r.request);
        events.events.clear();
        test::tool_test_profile profile(manager(), nullptr, Brand::HOLMUND, "SUB", "Sub");
        auto p = build(write_update("sub v1.2.34.upd", 34, image), &profile);
        const std::string failing = r.request;
        // Throws out of the send itself, for one exact request; all others are answered as usual.
        connection->on_send = [this, failing](std::string_view request) {
            if (without_terminator(request) == failing) {
                throw std::runtime_error("driver fault");
            }
            return device.answer(without_terminator(request));
        };
        p->start();
        ASSERT_TRUE(events.wait_for(r.error));
        EXPECT_TRUE(test::log_contains("driver fault"));
        EXPECT_TRUE(p->cancel());
        ASSERT_TRUE(events.wait_for("canceled"));
        p.reset();
        dispatcher.drain();
        // Both rows give the same short list, because no progress beyond 0.0 has been reported
        // when "PRGS01" is sent.
        EXPECT_EQ(events.get(), (std::vector<std::string>{"progress 0.0", r.error, "canceled"}));
    }
}

TEST_F(firmware_update_test, cancel_during_the_reboot_wait_ends_with_on_canceled_and_no_error) {
    test::tool_test_profile profile(manager(), nullptr, Brand::HOLMUND, "SUB", "Sub");
    // Called for the connection and holder it sets up; the procedure it returns is never started
    // and is replaced below by one with its own callbacks and sleep.
    auto p = build(write_update("sub v1.2.34.upd", 34, image), &profile);
    test::gate go;
    std::atomic<bool> waiting{false};
    firmware_update_timing timing;
    p = firmware_update_proc::build_firmware_update_proc(
        holder, (tmp / "sub v1.2.34.upd").string(), [this](firmware_update_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
        [this] { events.add("canceled"); }, [this](version_t) { events.add("version"); }, [](double) {},
        firmware_update_timing{[&](std::chrono::milliseconds) {
            // The flag is set before blocking, so once the test sees it the update is known to be
            // inside the reboot wait.
            waiting = true;
            go.wait();
        }});
    p->start();
    ASSERT_TRUE(test::eventually([&] { return waiting.load(); }));
    // The cancel is placed while the sleep is still blocked and the gate opens afterwards. The
    // other way round, the update could move on before the cancel reached it.
    EXPECT_TRUE(p->cancel());
    go.open();
    ASSERT_TRUE(events.wait_for("canceled"));
    p.reset();
    dispatcher.drain();
    // Progress reports are thrown away in this test, so a single entry means neither an error nor
    // a version was reported.
    EXPECT_EQ(events.get(), std::vector<std::string>{"canceled"});
}

// The upload over TCP to a loopback device that reboots: it closes its socket after the
// start-up command, refuses connections for a while and comes back with the new version.
TEST_F(firmware_update_test, loopback_device_reboots_and_comes_back_with_the_new_version) {
    test::tool_test_profile profile(manager(), nullptr, Brand::HOLMUND, "SUB", "Sub");
    const std::string path = write_update("speaker v1.2.34.upd", 34, image);
    test::fake_network_device fake;
    std::atomic<bool> rebooting{false};
    // Only notes the reboot and still returns the reply to "PRGF01"; the socket is closed later,
    // from the sleep callback, so that the command can be answered first.
    fake.set_responder([&](const std::string& r) {
        std::vector<reply_chunk> out;
        for (auto& line : device.answer(r)) out.push_back({line});
        if (r.rfind("PRGF01", 0) == 0) {
            device.version = "1.2.34";
            rebooting = true;
        }
        return out;
    });
    dc::hdevice_descriptor_t d;
    d.path = "127.0.0.1";
    d.port = fake.tcp_port();
    dc::device_connection_interruption_hook hook;
    auto tcp = std::make_shared<dc::network_device_connection>(d, hook);
    holder = test::make_holder(&dispatcher, &profile, tcp);

    std::atomic<int> tick{0};
    firmware_update_timing timing;
    timing.sleep = [&](std::chrono::milliseconds) {
        // The exchange lets this happen once per reboot. Refusing is switched on before the
        // connection is dropped, so that no reconnect can slip in between.
        if (rebooting.exchange(false)) {
            fake.set_refusing(true);
            fake.drop_connection();
        }
        // Back after one and a half rounds.
        if (++tick == 30) fake.set_refusing(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    std::vector<double> progress;
    std::mutex progress_mutex;
    auto p = firmware_update_proc::build_firmware_update_proc(
        holder, path, [this](firmware_update_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
        [this] { events.add("canceled"); },
        [this](version_t v) { events.add(fmt::format("version {}.{}.{}", v.major, v.minor, v.patch)); },
        [&](double v) {
            // The progress callback and the test body use the list from different places. The
            // checks at the end take no lock, as the procedure is gone and the dispatcher drained
            // by then.
            std::lock_guard<std::mutex> lock(progress_mutex);
            progress.push_back(v);
        },
        timing);
    p->start();
    // Waits for any first entry, so an error ends the wait too and shows up in the comparison
    // below.
    ASSERT_TRUE(events.wait_for(1));
    p.reset();
    dispatcher.drain();
    EXPECT_EQ(events.get(), std::vector<std::string>{"version 1.2.34"});
    EXPECT_EQ(tick.load(), 40);  // the first reconnect met a refusing device
    EXPECT_EQ(device.blocks, 5);
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front(), 0.0);
    EXPECT_EQ(progress.back(), 100.0);
    EXPECT_EQ(progress[progress.size() - 2], 99.9);
    // Leaves out the first and the last value, 0.0 and 100.0. Those between must rise strictly, so
    // no value is reported twice.
    for (std::size_t i = 1; i + 1 < progress.size(); ++i) {
        EXPECT_GT(progress[i], progress[i - 1]);
        EXPECT_GE(progress[i], 0.1);
        // Ten times a value with one decimal is a whole number: 99.9 gives 999, while 37.25 would
        // give 372.5 and fail. The tolerance absorbs binary rounding.
        EXPECT_NEAR(progress[i] * 10, std::round(progress[i] * 10), 1e-9);  // one decimal
    }
}

}  // namespace
}  // namespace qor
