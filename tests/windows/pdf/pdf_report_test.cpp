// The report of a real document: the report fixture (5.1 room, two profiles, a phase filter on
// profile 1's subwoofers, distances in metres), its items and the PDF they make, read back with
// poppler's tools; the pages are also written as PNGs to the build tree to be looked at.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "pdf_tools.h"
#include "support/windows/qt_messages.h"
#include "support/profiles/report_fixture_document.h"
#include "support/temp_folder.h"
#include "ui/qml_types/string_helper.h"
#include "ui/widgets/color_controller.h"
#include "ui/widgets/pdf_controller.h"
#include "ui/widgets/pdf_speaker_chart.h"

namespace {

using namespace qor3_qml_cpp;
using items_t = pdf_controller::items_t;

// Handed to the fixture builder and to every export's args, so all the tests log under one name.
qor::mini_pals::logging::LocalLogger LOG_TEST("PDF_REPORT_TEST");

// One pool of four threads for the whole run, made on first use. The fixture's initialiser calls
// this function, so the pool is complete before the document is and, as a function-local static,
// is destroyed after it.
qor::worker_threadpool& pool() {
    static qor::worker_threadpool p(4);
    return p;
}

// Built once, on the first call, and then only read. A test that edits the document edits the copy
// held in its own `exported`, so the order of the tests does not matter to this one.
const qor::file& fixture() {
    static const qor::file doc = qor::test::report_fixture_document(pool(), LOG_TEST);
    return doc;
}

// Declaration order matters: args is initialised from doc, so doc has to stay the first member.
// Building args dereferences the capabilities and the measurement context, so the fixture must
// supply both.
struct exported {
    qor::file doc = fixture();
    pdf_controller::args_t args{pool(), LOG_TEST, *doc.capabilities, *doc.measurement_metadata.get_measurement_context()};
};

// Relies on the default member values of pdf_settings switching every section on. The tests that
// look for all the sections fail if a default changes to off.
qor::pdf_settings all_on() { return {}; }

// Every text of the items, in order; pictures as "<svg>", "<img>", graphs as "<graph: title>",
// the page break as "<break>" (spaces are left out).
std::vector<QString> outline(items_t const& items) {
    // Flattens the polymorphic items into plain strings, so a test can compare whole runs of the
    // report with one equality. An item that matches none of the casts adds nothing, which keeps
    // positions independent of spacing.
    std::vector<QString> out;
    for (const auto& item : items) {
        if (auto* t = dynamic_cast<pdf_title*>(item.get())) {
            out.push_back(t->text);
        } else if (auto* x = dynamic_cast<pdf_text*>(item.get())) {
            out.push_back(x->text);
        } else if (dynamic_cast<pdf_svg*>(item.get())) {
            out.push_back(QStringLiteral("<svg>"));
        } else if (dynamic_cast<pdf_img*>(item.get())) {
            out.push_back(QStringLiteral("<img>"));
        } else if (auto* g = dynamic_cast<pdf_graph*>(item.get())) {
            // A graph item may carry no chart view, so the pointer is checked before its title is
            // read; such a graph appears as "<graph: none>".
            out.push_back(QStringLiteral("<graph: %1>").arg(g->view ? g->view->chart()->title() : QStringLiteral("none")));
        } else if (dynamic_cast<pdf_page_break*>(item.get())) {
            out.push_back(QStringLiteral("<break>"));
        }
    }
    return out;
}

// Returns outline.size() when the text is absent, so callers compare with size() before they
// index. The match is on the whole string: "Name:" does not find "Name". Pass `from` to reach a
// later occurrence of a text that several sections repeat.
std::size_t index_of(std::vector<QString> const& outline, QString const& text, std::size_t from = 0) {
    for (std::size_t i = from; i < outline.size(); ++i) {
        if (outline[i] == text) {
            return i;
        }
    }
    return outline.size();
}

// Six significant digits without trailing zeros: -3.50 becomes "-3.5" and 75.1234567 becomes
// "75.1235". The expected level lines depend on this exact form.
QString g6(double v) { return QString::number(v, 'g', 6); }

// The export as the window runs it: on a thread of its own, the GUI thread serving its charts.
void export_on_thread(pdf_controller& report, const std::string& path, qor::file& doc, qor::pdf_settings settings,
                      pdf_controller::args_t& args) {
    // Set by the worker as its last step and polled by the calling thread. It is atomic because
    // the two threads touch it without any lock.
    std::atomic<bool> done{false};
    QUrl target = QUrl::fromLocalFile(QString::fromStdString(path));
    // Everything is captured by reference. That holds because the function does not return before
    // the join, so the locals and the caller's arguments outlive the thread.
    std::thread worker([&] {
        report.export_to_pdf(target, doc, settings, args);
        done = true;
    });
    // Joining at once would block the GUI thread, and an export that waits for that thread to make
    // its charts would never finish. Each turn handles the pending events for at most 20 ms and
    // then looks at the flag again.
    while (!done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The flag is already set, so this waits only for the thread to wind down. A std::thread
    // destroyed while still joinable would terminate the program.
    worker.join();
}

class report_test : public qor::test::temp_folder_test {};

// Checks the item list itself, without painting: prepare() gets the page size first, then
// make_pdf_items() builds the list and outline() turns it into strings. Most positions are offsets
// from a section heading, so one more line inside a section shifts the checks after it.
TEST_F(report_test, the_items_hold_the_sections_texts_in_order) {
    exported e;
    const QSize page = qor::test::report_page_size();
    pdf_controller report(nullptr);
    report.prepare(all_on(), page.width(), page.height());
    const auto items = report.make_pdf_items(e.doc, e.args);
    const auto o = outline(items);

    // The document's maps are keyed by the addresses of these profile objects, so the pointers
    // serve directly as keys in all the lookups below.
    const auto* p1 = &qor::basic_speaker_profile::profile1;
    const auto* p2 = &qor::basic_speaker_profile::profile2;
    const QString name1 = QString::fromStdString(e.doc.speaker_mapping.profile_names.at(p1));
    const QString name2 = QString::fromStdString(e.doc.speaker_mapping.profile_names.at(p2));

    // The title page, then the page head.
    const std::vector<QString> title_page{QStringLiteral("<svg>"),
                                          QStringLiteral("Test room"),
                                          QString::fromLatin1(qor::test::report_fixture_model),
                                          QString::fromStdString(e.doc.info.brand_name),
                                          QStringLiteral("SN-CALCULATED"),
                                          QStringLiteral("<img>"),
                                          QDate::currentDate().toString(QStringLiteral("ddd MMMM d yyyy")),
                                          QStringLiteral("<break>"),
                                          QStringLiteral("<svg>"),
                                          name1};
    // Must stop the test when the list is too short, because the next line forms an iterator
    // title_page.size() places into it.
    ASSERT_GE(o.size(), title_page.size());
    EXPECT_EQ(std::vector<QString>(o.begin(), o.begin() + title_page.size()), title_page);

    // Six graphs per profile, in the device's speaker order; the second profile on a new page.
    std::vector<QString> speakers;
    for (auto* spkr : e.doc.capabilities->speakers) {
        // A speaker the device knows but profile 1 has no equalized measurement for gets no graph,
        // so it is left out of the expected list too.
        if (e.doc.equalized_measurements.at(p1).find(spkr) != e.doc.equalized_measurements.at(p1).end()) {
            speakers.push_back(QStringLiteral("<graph: %1>").arg(string_helper::get_translation(spkr)));
        }
    }
    // The offsets below are written for six graphs; with another number they would point at the
    // wrong items.
    ASSERT_EQ(speakers.size(), 6u);
    const std::size_t second = index_of(o, name2);
    ASSERT_LT(second, o.size());
    // The title page and the page head take 10 entries, 0 to 9. The graphs of profile 1 then sit
    // at 10 to 15 and the break at 16, which puts the second profile's name at 17.
    EXPECT_EQ(std::vector<QString>(o.begin() + title_page.size(), o.begin() + second),
              [&] {
                  auto v = speakers;
                  v.push_back(QStringLiteral("<break>"));
                  return v;
              }());
    // With the name at 17, the graphs are at 18 to 23 and the closing break is at 24. The same
    // speaker list is expected for both profiles.
    EXPECT_EQ(std::vector<QString>(o.begin() + second + 1, o.begin() + second + 7), speakers);
    EXPECT_EQ(o[second + 7], QStringLiteral("<break>"));

    // The four sections.
    const std::size_t profiles = index_of(o, QStringLiteral("Speaker Profile Settings"));
    // Nothing may stand between the break after the last graph and this heading: with `second` at
    // 17 it is entry 25.
    EXPECT_EQ(profiles, second + 8);
    // The measurement context says which measured profile this one is based on, and the line shows
    // that name translated, not the raw one.
    const QString measured = string_helper::get_measurement_translation(
        e.doc.measurement_metadata.get_measurement_context()->get_profile_name(p1));
    EXPECT_EQ(o[profiles + 1], QStringLiteral("%1 uses %2").arg(name1, measured));

    const std::size_t enabled = index_of(o, QStringLiteral("List of Speakers Enabled"));
    ASSERT_LT(enabled, o.size());
    // In the sections a profile heading ends in a colon, which tells it apart from the bare name
    // in the page head.
    EXPECT_EQ(o[enabled + 1], name1 + QLatin1Char(':'));
    // The first line expected under the heading is a middle dot and the first key of the profile's
    // enables map, so the section has to follow the order of that map.
    EXPECT_EQ(o[enabled + 2], QString::fromUtf8("\u00b7 ") +
                                  string_helper::get_translation(e.doc.speaker_mapping.spkr_enables.at(p1).begin()->first));

    const std::size_t levels = index_of(o, QStringLiteral("Level Settings"));
    ASSERT_LT(levels, o.size());
    EXPECT_EQ(o[levels + 1], name1 + QLatin1Char(':'));
    const auto& lv = e.doc.levels.at(p1);
    EXPECT_EQ(o[levels + 2], QStringLiteral("Profile Wide Level: %1 dB").arg(g6(lv.reference_level.db_offset)));
    // The level and the distance come from two different maps and are joined by speaker. at()
    // throws if the delays lack the speaker, so the fixture must hold it in both.
    const auto& [first_speaker, first_level] = *lv.speaker_level.begin();
    const double distance = e.doc.normalized_delays.at(p1).at(first_speaker);
    const std::string metres = e.doc.capabilities->distance_table.format(1, distance);
    // Makes sure the fixture really yields metres. Without it, the comparison below would pass in
    // any unit, because both sides come from the same formatter.
    ASSERT_NE(metres.find(" m"), std::string::npos);
    EXPECT_EQ(o[levels + 3], QStringLiteral("%1: %2 dB, %3")
                                 .arg(string_helper::get_translation(first_speaker), g6(first_level.db_offset),
                                      QString::fromStdString(metres)));

    const std::size_t targets = index_of(o, QStringLiteral("Target Settings"));
    ASSERT_LT(targets, o.size());
    EXPECT_EQ(o[targets + 1], name1 + QLatin1Char(':'));
    const auto& room = e.doc.target_customizations_map.at(p1).room_curve;
    EXPECT_EQ(o[targets + 2], QStringLiteral("Room Gain: %1 dB").arg(room.room_gain_level));
    EXPECT_EQ(o[targets + 3], QStringLiteral("Room Gain Center Frequency: %1 Hz").arg(room.room_gain_f_mid));
    // The search starts at the target section, so an equal text in an earlier section cannot be
    // taken for this heading.
    const std::size_t subs = index_of(o, QStringLiteral("SUBWOOFERS"), targets);
    ASSERT_LT(subs, o.size());
    const auto& sub = e.doc.target_customizations_map.at(p1).subwoofer_combination_infos.at(
        qor::basic_speaker_combination::subwoofers());
    EXPECT_EQ(o[subs + 1], QStringLiteral("Crossover Frequency: %1 Hz").arg(sub.fx));
    // The two spaces are part of the text, and this comparison is exact. The tests that read the
    // PDF back drop all white space and would not notice a change here.
    EXPECT_EQ(o[subs + 4], QStringLiteral("Minimum  Correction Frequency: %1 Hz").arg(sub.min_eq_freq));
    EXPECT_EQ(o[subs + 5], QStringLiteral("Phase Filter: 90.5 degrees @ 80 Hz"));
    // Profile 2 has no phase filter: no phase line.
    const std::size_t subs2 = index_of(o, QStringLiteral("SUBWOOFERS"), subs + 1);
    ASSERT_LT(subs2, o.size());
    // Without a phase line the block is its heading and four lines, and it closes the list. If the
    // heading were entry 70, the size would be 75; a phase line would make it 76.
    EXPECT_EQ(subs2 + 5, o.size());
    const std::size_t fronts = index_of(o, QStringLiteral("FRONTS"), targets);
    ASSERT_LT(fronts, o.size());
    // Only the label is checked, not the frequency. The actual line is printed on failure.
    EXPECT_TRUE(o[fronts + 4].startsWith(QStringLiteral("Maximum  Correction Frequency: "))) << o[fronts + 4].toStdString();
}

TEST_F(report_test, the_title_pages_date_is_written_in_the_languages_names) {
    exported e;
    const QSize page = qor::test::report_page_size();
    pdf_controller report(nullptr);
    report.prepare(all_on(), page.width(), page.height());
    const QLocale german(QStringLiteral("de_DE"));
    // The default locale belongs to the whole process, so it is changed only around the building
    // of the items. It is put back before the first assertion, since a failing ASSERT returns
    // early and would leave German in force for later tests.
    QLocale::setDefault(german);
    const auto o = outline(report.make_pdf_items(e.doc, e.args));
    QLocale::setDefault(QLocale::c());
    const QDate today = QDate::currentDate();
    // Put together from the locale's own names instead of a format string: short day name, full
    // month name, day without a leading zero, year. The fifth of March thus ends in "März 5" and
    // the year.
    const QString expected = german.dayName(today.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ') +
                             german.monthName(today.month()) + QLatin1Char(' ') + QString::number(today.day()) +
                             QLatin1Char(' ') + QString::number(today.year());
    // The date is found by its place, right after the first picture, because its text is what is
    // being tested.
    const auto picture = std::find(o.begin(), o.end(), QStringLiteral("<img>"));
    ASSERT_NE(picture, o.end());
    ASSERT_NE(picture + 1, o.end());
    EXPECT_EQ(*(picture + 1), expected);
}

TEST_F(report_test, the_exported_pdf_shows_every_section_and_its_pages_are_drawn) {
    exported e;
    pdf_controller report(nullptr);
    const std::string path = (tmp / "report.pdf").string();
    export_on_thread(report, path, e.doc, all_on(), e.args);
    const int pages = qor::test::pdf_page_count(path);
    // A lower bound, not an exact count. It also catches a file pdfinfo cannot read, for which the
    // count is -1.
    EXPECT_GE(pages, 9);
    // pdftotext lays text out with spaces and line breaks of its own, so both the page text and
    // each expected string lose their white space before the search.
    const std::string text = qor::test::squeezed(qor::test::pdf_text_of(path));
    const auto* p1 = &qor::basic_speaker_profile::profile1;
    const auto& lv = e.doc.levels.at(p1);
    const auto& [spkr, level] = *lv.speaker_level.begin();
    const std::string level_line =
        QStringLiteral("%1: %2 dB, %3")
            .arg(string_helper::get_translation(spkr), g6(level.db_offset),
                 QString::fromStdString(
                     e.doc.capabilities->distance_table.format(1, e.doc.normalized_delays.at(p1).at(spkr))))
            .toStdString();
    const auto& sub = e.doc.target_customizations_map.at(p1).subwoofer_combination_infos.at(
        qor::basic_speaker_combination::subwoofers());
    // Most of these come from text items, but "EQ Curve" and "20k" are a chart's legend entry and
    // axis label. Finding them shows that the charts reached the pages with their lettering kept
    // as text.
    for (const std::string& expected :
         {std::string("Test room"), std::string(qor::test::report_fixture_model),
          QDate::currentDate().toString(QStringLiteral("ddd MMMM d yyyy")).toStdString(),
          e.doc.speaker_mapping.profile_names.at(p1), std::string("Speaker Profile Settings"),
          std::string("Profile Wide Level: ") + g6(lv.reference_level.db_offset).toStdString() + " dB",
          std::string("\u00b7 ") + string_helper::get_translation(qor::basic_speaker_combination::fronts()).toStdString(),
          "Minimum  Correction Frequency: " + std::to_string(sub.min_eq_freq) + " Hz",
          std::string("Phase Filter: 90.5 degrees @ 80 Hz"), level_line, std::string("Target"),
          std::string("EQ Curve"), std::string("20k")}) {
        EXPECT_NE(text.find(qor::test::squeezed(expected)), std::string::npos) << expected;
    }
    ASSERT_TRUE(qor::test::pdf_to_pngs(path, QOR_UI_SHOTS_DIR, "report"));
    // Comes after pdf_to_pngs(), which creates the folder. Without overwrite_existing, a second
    // run would throw because the file is already there.
    std::filesystem::copy_file(path, std::string(QOR_UI_SHOTS_DIR) + "/report.pdf",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(report_test, the_switches_choose_the_sections) {
    exported e;
    // The flags are given by position. As the cases show, the second brings the title page and the
    // fourth the levels, so reordering the fields of pdf_settings would silently change what is
    // tested.
    struct switch_case {
        const char* name;
        qor::pdf_settings settings;
        int pages;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    const switch_case cases[] = {
        {"all off: the logo alone", {false, false, false, false, false, false}, 1, {}, {"Test room", "Level Settings"}},
        {"the title page alone", {false, true, false, false, false, false}, 2, {"Test room"}, {"Level Settings"}},
        {"the levels alone", {false, false, false, true, false, false}, 1, {"Level Settings"}, {"Test room", "Target Settings"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pdf_controller report(nullptr);
        const std::string path = (tmp / "switches.pdf").string();
        export_on_thread(report, path, e.doc, c.settings, e.args);
        // An empty text would pass every "absent" check below, so this count is what proves that a
        // readable PDF was written, above all in the case that expects no text.
        EXPECT_EQ(qor::test::pdf_page_count(path), c.pages);
        const std::string text = qor::test::squeezed(qor::test::pdf_text_of(path));
        for (const char* t : c.present) {
            EXPECT_NE(text.find(qor::test::squeezed(t)), std::string::npos) << t;
        }
        for (const char* t : c.absent) {
            EXPECT_EQ(text.find(qor::test::squeezed(t)), std::string::npos) << t;
        }
    }
    // Exported once more to a path of its own, because the loop writes every case over the same
    // file.
    pdf_controller logo_only(nullptr);
    const std::string logo = (tmp / "logo_only.pdf").string();
    export_on_thread(logo_only, logo, e.doc, {false, false, false, false, false, false}, e.args);
    ASSERT_TRUE(qor::test::pdf_to_pngs(logo, QOR_UI_SHOTS_DIR, "logo_only"));
}

// Takes profile 2's name and profile 1's levels out of this test's copy of the document. The
// export has to skip what depends on them, warn, and still write the sections that follow.
TEST_F(report_test, missing_report_data_leaves_the_entry_out_and_the_export_completes) {
    exported e;
    const auto* p2 = &qor::basic_speaker_profile::profile2;
    // Read before the entry is erased; the name is needed at the end to show that its headings are
    // gone.
    const QString name2 = QString::fromStdString(e.doc.speaker_mapping.profile_names.at(p2));
    auto& names = e.doc.speaker_mapping.profile_names;
    names.erase(names.find(p2), std::next(names.find(p2)));
    auto& levels = e.doc.levels;
    const auto at = levels.find(&qor::basic_speaker_profile::profile1);
    levels.erase(at, std::next(at));
    // Has to exist before the export starts, because the warnings it is asked about are raised
    // while the export runs.
    qor::test::qt_messages messages;
    pdf_controller report(nullptr);
    const std::string path = (tmp / "partial.pdf").string();
    export_on_thread(report, path, e.doc, all_on(), e.args);
    EXPECT_GE(qor::test::pdf_page_count(path), 2);
    EXPECT_TRUE(messages.contains(QtWarningMsg, QStringLiteral("left out")));
    const std::string text = qor::test::squeezed(qor::test::pdf_text_of(path));
    EXPECT_EQ(text.find(qor::test::squeezed(name2.toStdString() + ":")), std::string::npos);
    // Already written without its space, to match the squeezed text. This section follows the
    // levels, so finding it shows that the export went on past the missing entries.
    EXPECT_NE(text.find("TargetSettings"), std::string::npos);
}

// Users type profile names with any letters; the document keeps them as UTF-8.
TEST_F(report_test, a_profile_name_with_non_ascii_letters_is_written_as_typed) {
    exported e;
    const auto* p1 = &qor::basic_speaker_profile::profile1;
    const std::string typed = "K\u00fcche \u00dc";
    e.doc.speaker_mapping.profile_names.at(p1) = typed;
    // Decoded explicitly as UTF-8, the encoding the report must assume as well.
    const QString shown = QString::fromUtf8(typed.c_str());

    const QSize page = qor::test::report_page_size();
    pdf_controller builder(nullptr);
    builder.prepare(all_on(), page.width(), page.height());
    const auto o = outline(builder.make_pdf_items(e.doc, e.args));
    // The page head, the profile's line in the speaker-profile section and its level and target headings.
    EXPECT_NE(index_of(o, shown), o.size());
    EXPECT_NE(index_of(o, shown + QLatin1Char(':')), o.size());
    EXPECT_TRUE(std::any_of(o.begin(), o.end(), [&](const QString& t) { return t.startsWith(shown + QLatin1Char(' ')); }));
    // In UTF-8 the letter U+00FC is the bytes C3 BC. Read as Latin-1 they would turn into U+00C3
    // and U+00BC, so a U+00C3 anywhere in the items means that a name was decoded wrongly.
    EXPECT_FALSE(std::any_of(o.begin(), o.end(), [](const QString& t) { return t.contains(QChar(0x00c3)); }));

    pdf_controller report(nullptr);
    const std::string path = (tmp / "utf8.pdf").string();
    export_on_thread(report, path, e.doc, all_on(), e.args);
    // The second half takes the same name through font and PDF and back, which the item list alone
    // cannot show.
    const std::string text = qor::test::squeezed(qor::test::pdf_text_of(path));
    EXPECT_NE(text.find(qor::test::squeezed(typed)), std::string::npos);
}

TEST_F(report_test, a_target_that_cannot_be_written_leaves_no_file_and_an_earlier_one_untouched) {
    exported e;
    const std::string path = (tmp / "kept.pdf").string();
    {
        // The inner scope closes the stream, so the bytes are on disk before the export touches
        // the path.
        std::ofstream earlier(path);
        earlier << "earlier";
    }
    pdf_controller report(nullptr);
    // Requested before the export begins, so the run has to end without replacing the file. The
    // equality below fails if the target is even truncated.
    report.request_stop();
    export_on_thread(report, path, e.doc, all_on(), e.args);
    std::ifstream in(path);
    // The extra parentheses around the first iterator are needed; without them the line would
    // declare a function instead of a string.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "earlier");

    pdf_controller nowhere(nullptr);
    const std::string missing = (tmp / "no_such_folder" / "report.pdf").string();
    // The parent folder does not exist. The export has to return normally, or the wait in
    // export_on_thread() would never end, and it must not create the path.
    export_on_thread(nowhere, missing, e.doc, all_on(), e.args);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(report_chart, the_level_window_follows_the_reference_level_and_the_curves_keep_their_colours) {
    struct level_case {
        double db_spl;
        double offset;
        double low;
        double high;
    };
    // The window is 50 dB high and moves in steps of 10. An offset of -3 at 75 stays within 40 to
    // 90, while a level of 80 moves it to 50 to 100 and 64 to 30 to 80.
    const level_case cases[] = {{75, 0, 40, 90}, {75, -3, 40, 90}, {80, 0, 50, 100}, {64, 0, 30, 80}};
    // Curves without points, so the axis range can only come from the level passed in.
    const qor::CCurve empty;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.db_spl + c.offset);
        qor::reference_level_t ref{c.db_spl, c.offset};
        auto view = make_pdf_speaker_chart(QStringLiteral("Center"), {empty, empty, empty}, ref.target_level());
        // value(0) yields null for an empty list, so a chart without a vertical axis ends at the
        // assertion below and not in a bad index.
        auto* y = qobject_cast<QtCharts::QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
        ASSERT_NE(y, nullptr);
        EXPECT_EQ(y->min(), c.low);
        EXPECT_EQ(y->max(), c.high);
        // Six ticks over 50 dB put a line at every 10 dB: 40, 50, 60, 70, 80 and 90.
        EXPECT_EQ(y->tickCount(), 6);
    }
    auto view = make_pdf_speaker_chart(QStringLiteral("Center"), {empty, empty, empty}, 75);
    QStringList names;
    for (auto* s : view->chart()->series()) {
        auto* line = qobject_cast<QtCharts::QLineSeries*>(s);
        names << line->name();
        EXPECT_EQ(line->color(), color_controller::getPlotColorFromPlotName(line->name()));
        // A series needs both the frequency and the level axis attached, or it would not be drawn
        // to their scales.
        EXPECT_EQ(line->attachedAxes().size(), 2);
    }
    EXPECT_EQ(names, (QStringList{"Target", "Measurement", "EQ Curve"}));
    auto* x = qobject_cast<QtCharts::QCategoryAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->categoriesLabels(),
              (QStringList{"15", "20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"}));
    // The axis runs over the base-10 logarithm of the frequency: log10(15) is about 1.176 and
    // log10(20000) about 4.301, matching the first and last labels.
    EXPECT_DOUBLE_EQ(x->min(), 1.1760912590556813);
    EXPECT_DOUBLE_EQ(x->max(), 4.301029995663981);
    EXPECT_EQ(view->chart()->legend()->markerShape(), QtCharts::QLegend::MarkerShapeCircle);
    EXPECT_EQ(view->chart()->legend()->alignment(), Qt::AlignBottom);
}

}  // namespace
