// The update check through the real back-end, its download controller and its prompt, against
// the loopback download server: what the user is told for each downloaded version text, and
// which page "Download" opens. What the application opens is recorded; no browser starts.

#include <QDesktopServices>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/back_end/back_end_fixture.h"
#include "file_management/app_settings.h"
#include "support/gui_wait.h"
#include "support/windows/prompt_answers.h"
#include "support/windows/qt_messages.h"
#include "ui/shell/back_end.h"
#include "ui/widgets/qprompt.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using qor::test::http_answer;

// Takes the place of the desktop's handler for the schemes the application opens.
class opened_urls : public QObject {
    Q_OBJECT
public:
    // Qt looks the handler up by its name, so open() has to remain a slot under exactly this name.
    // A renamed slot would still compile, and the addresses would no longer be recorded.
    opened_urls() {
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::setUrlHandler(scheme, this, "open");
        }
    }
    // QDesktopServices keeps a plain pointer to the handler, so it has to be taken out before this
    // object is gone.
    ~opened_urls() override {
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

const QString failed_title = "Unable to Check for Updates";
const QString failed_message =
    "Unable to check for updates. Please check your network connection or try again at a later time.";
const QString malformed_message = "Unable to check for updates because an error occured. Please report this error.";
const QString up_to_date_title = "QOR Talvane is up-to-date";
// The number is the version the running build is expected to report. It appears again in the beta
// text, in both offer helpers and in the answers the tests choose around it, so a new version
// means changing them all together.
const QString up_to_date_message = "You have the latest version of QOR Talvane, 1.11.2";
const QString beta_up_to_date_title = "QOR Talvane Beta is up-to-date";
const QString beta_up_to_date_message = "You have the latest version of QOR Talvane Beta, 1.11.2";
const QString offer_title = "Update Avalaible";
const QString beta_offer_title = "Beta Update Available";

// The version is inserted as the prompt should show it, so callers pass it without the line break
// a download may carry.
QString offer_message(const QString& newest) {
    return "There is an update availble for QOR Talvane. Press 'Download' to update from version 1.11.2 to version " +
           newest + ".";
}
QString beta_offer_message(const QString& newest) {
    return "There is a beta update availble for QOR Talvane. Press 'Download' to update from version 1.11.2 to "
           "version " +
           newest + ".";
}

class update_check_test : public qor::test::back_end_test {
protected:
    qor3_qml_cpp::qprompt& prompt() { return *back().get_prompt(); }

    // Changes the setting in memory and writes it out too, while the back-end is running. Tests
    // use it before a check and also in the middle of one.
    void set_beta(bool on) {
        auto& settings = back().get_app_settings_controller();
        settings.read_application_settings().beta_update = on;
        settings.write_app_settings();
    }

    // Runs one check to its prompt.
    void check() {
        // The server's count runs on over the whole test, so a repeated check has to compare with
        // the count at its own start.
        const std::size_t before = download_server.request_count();
        back().check_for_updates();
        // Waiting for the request first matters: before the download has begun busy() could still
        // be false, and the second wait would end at once. A failed ASSERT leaves only this
        // helper, so the calling test goes on to its own checks.
        ASSERT_TRUE(qor::test::pump_until([&] { return download_server.request_count() > before; }));
        ASSERT_TRUE(qor::test::pump_until([&] { return !back().get_download_controller().busy(); }));
    }

    void expect_prompt(const QString& title, const QString& message, const QString& primary,
                       const QString& secondary = {}) {
        EXPECT_TRUE(prompt().get_active());
        EXPECT_EQ(prompt().get_title(), title);
        EXPECT_EQ(prompt().get_message(), message);
        // All three button texts are compared, the unused ones as empty, so a button too many
        // fails as well as a wrong one.
        EXPECT_EQ(qor::test::prompt_texts(prompt()), (QStringList{primary, secondary, QString()}));
    }

    opened_urls opened;
};

TEST_F(update_check_test, each_downloaded_version_gives_its_report) {
    struct check_case {
        const char* name;
        http_answer answer;
        QString title;
        QString message;
        QString primary;
        QString secondary;
    };
    // Versions are compared number by number: 1.11.10 is newer than 1.11.2, although as text it
    // would sort before it. A revision tag after the same numbers counts as newer, a line break is
    // dropped before comparing and showing, and an empty file counts as up to date. Text that is
    // no version and a failed download share a title but have different messages.
    const std::vector<check_case> cases{
        {"same", http_answer::ok("1.11.2"), up_to_date_title, up_to_date_message, "OK", ""},
        {"same, four numbers", http_answer::ok("1.11.2.0"), up_to_date_title, up_to_date_message, "OK", ""},
        {"older", http_answer::ok("1.11.1"), up_to_date_title, up_to_date_message, "OK", ""},
        {"line break", http_answer::ok("1.11.2\n"), up_to_date_title, up_to_date_message, "OK", ""},
        {"empty file", http_answer::ok(""), up_to_date_title, up_to_date_message, "OK", ""},
        {"numbers, not text", http_answer::ok("1.11.10"), offer_title, offer_message("1.11.10"), "Download",
         "Cancel"},
        {"revision tag", http_answer::ok("1.11.2-5-g1a2b3c"), offer_title, offer_message("1.11.2-5-g1a2b3c"),
         "Download", "Cancel"},
        {"newer, line break", http_answer::ok("1.12.0\r\n"), offer_title, offer_message("1.12.0"), "Download",
         "Cancel"},
        {"json object", http_answer::ok("{\"version\": \"1.12.0\"}"), failed_title, malformed_message, "OK", ""},
        {"leftover", http_answer::ok("1.12.0.1.5"), failed_title, malformed_message, "OK", ""},
        {"404", http_answer::status_only(404), failed_title, failed_message, "OK", ""},
        {"redirect", http_answer::redirect(302, download_server.base_address() + "/elsewhere"), failed_title,
         failed_message, "OK", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever an earlier row left open, since an offer is not shown over a prompt that
        // is still active.
        prompt().discard();
        download_server.answer_all(c.answer);
        check();
        // The redirect row relies on this too: had the redirect been followed, the last target
        // would be /elsewhere.
        EXPECT_EQ(download_server.targets().back(), "/downloads/current.php?build=current");
        expect_prompt(c.title, c.message, c.primary, c.secondary);
        // Every button only closes the prompt here (Download opens the page, below).
        if (c.primary == "OK") {
            prompt().get_primary_button()->invoke_action();
        } else {
            prompt().get_secondary_button()->invoke_action();
        }
        EXPECT_FALSE(prompt().get_active());
    }
    // Three of the rows are offers, and cancelling them must not have opened a page.
    EXPECT_TRUE(opened.urls.isEmpty());
}

TEST_F(update_check_test, download_opens_the_current_builds_page) {
    download_server.answer_all(http_answer::ok("1.11.10"));
    qor::test::qt_messages log;
    check();
    expect_prompt(offer_title, offer_message("1.11.10"), "Download", "Cancel");
    EXPECT_TRUE(log.contains(QtDebugMsg, "vs. newer"));
    prompt().get_primary_button()->invoke_action();
    // An ASSERT, because front() on the next line needs an entry in the list.
    ASSERT_EQ(opened.urls.size(), 1);
    // The page has the same path and build as the version request, with the operating system
    // added. The expected text names linux, so it fits a build for that platform only.
    EXPECT_EQ(opened.urls.front().toString(), QString::fromStdString(download_server.base_address()) +
                                                  "/downloads/current.php?build=current&os=linux");
    EXPECT_FALSE(prompt().get_active());
}

TEST_F(update_check_test, the_beta_channel_asks_for_the_beta_build_and_offers_its_page) {
    set_beta(true);
    // Only the beta target is given this answer, which ties the report to a request for the beta
    // build.
    download_server.answer_targets({{"/downloads/current.php?build=beta", http_answer::ok("1.11.2")}});
    check();
    expect_prompt(beta_up_to_date_title, beta_up_to_date_message, "OK");
    // The first report has to be closed, or the offer from the next check would be dropped.
    prompt().get_primary_button()->invoke_action();
    download_server.answer_targets({{"/downloads/current.php?build=beta", http_answer::ok("1.12.0-3-gfeed")}});
    check();
    expect_prompt(beta_offer_title, beta_offer_message("1.12.0-3-gfeed"), "Download", "Cancel");
    prompt().get_primary_button()->invoke_action();
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls.front().toString(),
              QString::fromStdString(download_server.base_address()) + "/downloads/current.php?build=beta&os=linux");
}

TEST_F(update_check_test, beta_switched_on_during_the_check) {
    // The offer follows the channel set when it is shown ...
    http_answer newer = http_answer::ok("1.11.10");
    // The server takes the request but keeps its answer back until release_held(), which leaves
    // time to change the setting in the middle of a check.
    newer.held = true;
    download_server.answer_all(newer);
    back().check_for_updates();
    // Makes sure the request has gone out for the current build before the channel is switched.
    // Switched earlier, the check could have asked for the beta build from the start.
    ASSERT_TRUE(download_server.wait_for_requests(1));
    set_beta(true);
    download_server.release_held();
    ASSERT_TRUE(qor::test::pump_until([&] { return prompt().get_active(); }));
    // The version asked for is still the current build's, although the offer and the page it opens
    // are the beta's.
    EXPECT_EQ(download_server.targets().back(), "/downloads/current.php?build=current");
    expect_prompt(beta_offer_title, beta_offer_message("1.11.10"), "Download", "Cancel");
    // Also closes the prompt, which the second half needs: its wait for an active prompt would
    // otherwise end at once on this one.
    prompt().get_primary_button()->invoke_action();
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_TRUE(opened.urls.front().toString().endsWith("/downloads/current.php?build=beta&os=linux"));

    // ... while an up-to-date report names the channel the check started with.
    set_beta(false);
    http_answer same = http_answer::ok("1.11.2");
    same.held = true;
    download_server.answer_all(same);
    back().check_for_updates();
    // The count covers the whole test, so 2 means that the second check's request has arrived.
    ASSERT_TRUE(download_server.wait_for_requests(2));
    set_beta(true);
    download_server.release_held();
    ASSERT_TRUE(qor::test::pump_until([&] { return prompt().get_active(); }));
    expect_prompt(up_to_date_title, up_to_date_message, "OK");
}

TEST_F(update_check_test, an_offer_never_covers_another_prompt_but_reports_replace_it) {
    bool other_answered = false;
    // Stands for any question the user has not answered yet. Its action sets a flag, so the test
    // can tell that the button still belongs to this prompt after the check.
    prompt().display_async("Save", "Would you like to save your changes?", "Yes", [&] { other_answered = true; });
    download_server.answer_all(http_answer::ok("1.12.0"));
    check();
    // Dropped, not queued: the other prompt stays as it was.
    expect_prompt("Save", "Would you like to save your changes?", "Yes");
    prompt().get_primary_button()->invoke_action();
    EXPECT_TRUE(other_answered);
    // The condition is never true, so this handles events for the full 100 ms and gives a late
    // offer time to appear.
    qor::test::pump_until([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_FALSE(prompt().get_active()) << "the dropped offer does not come back";

    // One answer for each kind of report, up to date and failed; both are expected to take the
    // place of the open question.
    for (const auto& answer : {http_answer::ok("1.11.2"), http_answer::status_only(404)}) {
        prompt().display_async("Save", "Would you like to save your changes?", "Yes", [] {});
        download_server.answer_all(answer);
        check();
        EXPECT_EQ(prompt().get_title(), answer.status == 404 ? failed_title : up_to_date_title);
    }
}

TEST_F(update_check_test, the_download_keeps_the_version_text_in_the_temp_folder) {
    download_server.answer_all(http_answer::ok("1.11.3"));
    check();
    // The file holds the answer exactly as it was sent, plain version text despite the .json in
    // its name.
    EXPECT_EQ(qor::test::read_file(config_path("temp") / "version.json"), "1.11.3");
}

}  // namespace

#include "update_check_test.moc"
