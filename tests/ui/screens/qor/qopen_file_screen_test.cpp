// The opening step inside a real back-end over saved documents of the room stand-in: a valid
// document replaces the back-end's after at least two seconds and the wizard goes on from its
// stage; one whose measurement is incomplete says so first; one that cannot be read, does not
// validate or makes the recalculation throw is reported with its path and leads back to the
// launch screen; Cancel waits for the opening and keeps the document the back-end had.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "screens/qor/wizard_end_fixture.h"
#include "support/gate.h"
#include "ui/screens/qor/qopen_file_screen.h"

namespace {

using qor3_qml_cpp::qopen_file_screen;
using qor3_qml_cpp::screen_state;
using qor::test::pump_until;

qor::speaker_profile const* const P1 = &qor::basic_speaker_profile::profile1;
qor::speaker_profile const* const P2 = &qor::basic_speaker_profile::profile2;

const QString corrupted_message =
    "Unable to open the file. The file location is not found or the file is corrupt.\n\n";

// The room stand-in's fronts and subwoofer at one position, two filters per speaker: quick to
// calculate, and its model is the registered one that validate looks up.
std::vector<qor::test::placed_speaker> small_layout() {
    std::vector<qor::test::placed_speaker> kept;
    for (auto& placed : qor::test::layout_5_1()) {
        if (placed.spkr == qor::basic_speaker::left() || placed.spkr == qor::basic_speaker::right() ||
            placed.spkr->isSub()) {
            kept.push_back(placed);
        }
    }
    return kept;
}

class open_file_screen : public qor::test::wizard_end_test {
protected:
    qopen_file_screen& screen() { return *wizard().get_open_file_screen(); }

    // Driven through the wizard to `stop_at` (every profile to done when unset) over `profiles`.
    qor::file room_document(std::optional<qor::file_progress> stop_at = std::nullopt,
                            std::vector<qor::speaker_profile const*> profiles = {P1}) {
        qor::test::wizard_choices choices;
        choices.stop_at = stop_at;
        return qor::test::calculated_room_document(*back().tp(), qor::test::wizard_end_logger(), small_layout(), 1,
                                                   std::move(profiles), 2, choices);
    }

    std::string path_of(const std::string& name) const { return (home / name).string(); }

    std::string save(const qor::file& doc, const std::string& name) {
        const std::string path = path_of(name);
        EXPECT_TRUE(back().get_file_manager().save_as(path, doc));
        return path;
    }

    // The back-end's document before the opening: recognisable by its device name.
    void hold_a_previous_document() {
        back().get_file() = qor::file{};
        back().get_file().info.friendly_name = "Previous document";
        kept_when_done_.reset();
        if (!watching_) {
            watching_ = true;
            QObject::connect(&screen(), &qor3_qml_cpp::qscreen_base::busy_changed, &screen(), [this] {
                if (!screen().get_busy() && !kept_when_done_) kept_when_done_ = previous_document_kept();
            });
        }
    }
    bool previous_document_kept() {
        return back().get_file().info.friendly_name == "Previous document" && back().get_file().profile_progress.empty();
    }
    // Whether the previous document was still the back-end's when the step stopped being busy:
    // the launch screen, shown right after, discards whatever document there is.
    bool kept_until_the_step_ended() { return kept_when_done_.value_or(false); }
    // Nor did the opened document get there on the way.
    bool opened_document_not_taken() {
        return back().get_file().info.serial_number != "SN-CALCULATED" && back().get_file().profile_progress.empty();
    }

    // The titles of the prompts shown while the step was busy.
    void watch_prompts() {
        QObject::connect(&prompt(), &qor3_qml_cpp::qprompt::content_changed, &screen(), [this] {
            if (screen().get_busy()) prompts_while_opening_ << prompt().get_title();
        });
    }
    QStringList prompts_while_opening_;

    // As the open-document request does once the launch screen is shown: the path, then the step.
    void enter(const std::string& path) {
        back().set_current_file_path(path);
        back().set_current_run_qor_state(RUN_QOR_STATE::OPENING_FILE, nullptr);
        ASSERT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::OPENING_FILE);
        ASSERT_EQ(back().get_current_screen(), &screen());
    }

    bool still_opening() {
        return back().get_current_state() == APP_STATE::RUN_QOR &&
               back().get_run_qor_state() == RUN_QOR_STATE::OPENING_FILE;
    }

    // Holds every worker of the back-end's pool until the gate opens, so that the opening task
    // waits in the queue.
    std::vector<std::future<void>> hold_the_pool(qor::test::gate& g) {
        qor::worker_threadpool& pool = *back().tp();
        std::vector<std::future<void>> held = qor::test::hold_workers(pool, g);
        EXPECT_TRUE(pump_until([&] { return pool.running_count() == pool.max_workers(); }));
        return held;
    }

private:
    bool watching_ = false;
    std::optional<bool> kept_when_done_;
};

TEST_F(open_file_screen, a_valid_document_opens_no_sooner_than_two_seconds_after_the_step_began) {
    // Customised up to the targets: validating it is quicker than the display time.
    const qor::file doc = room_document(qor::file_progress::customizing_targets);
    const std::string path = save(doc, "room.qor3");
    hold_a_previous_document();
    watch_prompts();
    QSignalSpy device_changes(wizard().get_device(), &qor3_qml_cpp::qt_device_information::changed);

    const auto began = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(enter(path));
    EXPECT_TRUE(screen().get_busy());
    EXPECT_EQ(screen().get_state(), screen_state::working);
    EXPECT_FALSE(screen().get_continue_button()->get_enabled());
    EXPECT_TRUE(screen().get_cancel_button()->get_enabled());

    ASSERT_TRUE(pump_until([&] { return !still_opening(); }, std::chrono::seconds(120)));
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
    // Not a word from the step.
    EXPECT_TRUE(prompts_while_opening_.isEmpty()) << prompts_while_opening_.join(", ").toStdString();

    // The document is the back-end's now, and the wizard went on from its stage.
    const qor::file& opened = back().get_file();
    EXPECT_EQ(opened.info, doc.info);
    EXPECT_EQ(opened.profile_progress.at(P1), qor::file_progress::customizing_targets);
    EXPECT_EQ(opened.capabilities, doc.capabilities);
    EXPECT_EQ(opened.levels, doc.levels);
    EXPECT_TRUE(opened.targets.contains(P1));
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::TARGETS);

    // The view showed the device the document names.
    EXPECT_GE(device_changes.count(), 1);
    EXPECT_EQ(wizard().get_device()->identity, doc.info);
    EXPECT_EQ(screen().get_error_message(), "");
}

// Only a document every profile of which is past measuring goes on without a word.
TEST_F(open_file_screen, a_document_with_a_profile_not_past_measuring_says_so_before_it_goes_on) {
    struct stage_case {
        qor::file_progress stop_at;
        bool asks;
    };
    const stage_case cases[] = {{qor::file_progress::measuring, true}, {qor::file_progress::customizing_mappings, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(qor::file_progress_name(c.stop_at)));
        back().set_current_ui_state(APP_STATE::LAUNCH);
        settle();
        const std::string path = save(room_document(c.stop_at, {P1, P2}), "staged.qor3");
        hold_a_previous_document();
        ASSERT_NO_FATAL_FAILURE(enter(path));
        if (c.asks) {
            ASSERT_TRUE(pump_until([&] { return prompt().get_active(); }, std::chrono::seconds(120)));
            EXPECT_EQ(prompt().get_title(), "Incomplete Measurements Detected");
            EXPECT_EQ(prompt().get_message(),
                      "The file you have opened has an incomplete measurement.\n\nClick OK to connect to a device and "
                      "resume measurements.");
            EXPECT_EQ(prompt_buttons(), QStringList{"OK"});
            // Nothing is taken over before the answer.
            EXPECT_TRUE(still_opening());
            EXPECT_TRUE(screen().get_busy());
            EXPECT_TRUE(previous_document_kept());
            ASSERT_TRUE(answer("OK"));
        }
        ASSERT_TRUE(pump_until([&] { return !still_opening(); }, std::chrono::seconds(120)));
        EXPECT_FALSE(prompt().get_active());
        const qor::file& opened = back().get_file();
        EXPECT_EQ(opened.info.serial_number, "SN-CALCULATED");
        if (c.asks) {
            EXPECT_EQ(opened.profile_progress.at(P2), qor::file_progress::measuring);
            // Measuring again needs the device the document was measured with.
            EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::RECONNECTING_TO);
        } else {
            EXPECT_GT(opened.get_min_progress(), qor::file_progress::measuring);
            EXPECT_NE(back().get_run_qor_state(), RUN_QOR_STATE::RECONNECTING_TO);
        }
    }
}

// Every way a file can fail: it is reported with its path, and OK leads back to the launch
// screen with the back-end's document untouched.
TEST_F(open_file_screen, a_document_that_cannot_be_opened_says_file_corrupted_with_its_path_and_returns_to_launch) {
    struct failure {
        const char* what;
        std::function<std::string()> make;
    };
    const failure cases[] = {
        {"missing", [&] { return path_of("Salón Ü/nowhere.qor3"); }},
        {"truncated",
         [&] {
             const std::string path = save(room_document(qor::file_progress::customizing_targets), "truncated.qor3");
             std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
             return path;
         }},
        {"not a document",
         [&] {
             const std::string path = path_of("foreign.qor3");
             std::ofstream(path) << R"({"the": "wrong kind of file"})";
             return path;
         }},
        // validate fails: the profile has no levels, though its stage needs them.
        {"lacks its levels",
         [&] {
             qor::file doc = room_document(qor::file_progress::customizing_targets);
             doc.levels = {};
             return save(doc, "no_levels.qor3");
         }},
        // The recalculation throws: the levels lack the curves' speakers.
        {"validate throws",
         [&] {
             qor::file doc = room_document(qor::file_progress::customizing_targets);
             doc.levels.at(P1).speaker_level = {};
             return save(doc, "bad_levels.qor3");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        back().set_current_ui_state(APP_STATE::LAUNCH);
        settle();
        const std::string path = c.make();
        hold_a_previous_document();
        ASSERT_NO_FATAL_FAILURE(enter(path));
        ASSERT_TRUE(pump_until([&] { return prompt().get_active(); }, std::chrono::seconds(120)));
        EXPECT_EQ(prompt().get_title(), "File Corrupted");
        EXPECT_EQ(prompt().get_message(), corrupted_message + QString::fromStdString(path));
        EXPECT_EQ(prompt_buttons(), QStringList{"OK"});
        EXPECT_TRUE(still_opening());
        EXPECT_TRUE(previous_document_kept());

        ASSERT_TRUE(answer("OK"));
        ASSERT_TRUE(pump_until([&] { return back().get_current_state() == APP_STATE::LAUNCH; }));
        EXPECT_TRUE(kept_until_the_step_ended());
        EXPECT_TRUE(opened_document_not_taken());
        EXPECT_FALSE(screen().get_busy());
    }
}

// Cancel cannot stop the opening: the step waits for it, then leaves the back-end's document as
// it was and goes back to the launch screen, also when the file proves unreadable.
TEST_F(open_file_screen, cancel_while_opening_returns_to_launch_and_keeps_the_previous_document) {
    struct cancel_case {
        const char* what;
        bool readable;
    };
    const cancel_case cases[] = {{"valid", true}, {"unreadable", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        back().set_current_ui_state(APP_STATE::LAUNCH);
        settle();
        std::string path = save(room_document(qor::file_progress::customizing_targets), "valid.qor3");
        if (!c.readable) {
            std::filesystem::resize_file(path, 10);
        }
        hold_a_previous_document();
        qor::test::gate g;
        auto held = hold_the_pool(g);
        ASSERT_NO_FATAL_FAILURE(enter(path));
        ASSERT_EQ(screen().get_state(), screen_state::working);

        screen().get_cancel_button()->invoke_action();
        settle();
        EXPECT_EQ(screen().get_state(), screen_state::cancel_after_completion);
        EXPECT_TRUE(screen().get_busy());
        EXPECT_TRUE(screen().get_cancel_button()->get_loading());
        // Navigation waits for the busy step.
        back().set_current_ui_state(APP_STATE::LAUNCH);
        EXPECT_TRUE(still_opening());

        g.open();
        for (auto& f : held) f.get();
        if (!c.readable) {
            ASSERT_TRUE(pump_until([&] { return prompt().get_active(); }, std::chrono::seconds(120)));
            EXPECT_EQ(prompt().get_title(), "File Corrupted");
            EXPECT_EQ(prompt().get_message(), corrupted_message + QString::fromStdString(path));
            ASSERT_TRUE(answer("OK"));
        }
        ASSERT_TRUE(pump_until([&] { return back().get_current_state() == APP_STATE::LAUNCH; }, std::chrono::seconds(120)));
        EXPECT_TRUE(kept_until_the_step_ended());
        EXPECT_TRUE(opened_document_not_taken());
        EXPECT_FALSE(prompt().get_active());
        EXPECT_FALSE(screen().get_busy());
    }
}

TEST_F(open_file_screen, help_explains_the_step) {
    screen().show_help();
    EXPECT_EQ(prompt().get_title(), "Open File Help");
    EXPECT_EQ(prompt().get_message(),
              "Open File allows you to open an QOR measurement and correction that was previously saved.");
    EXPECT_EQ(prompt_buttons(), QStringList{"OK"});
    ASSERT_TRUE(answer("OK"));
    EXPECT_FALSE(prompt().get_active());
}

}  // namespace
