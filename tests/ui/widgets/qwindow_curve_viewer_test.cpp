// The curve viewer's model: every opening starts from the first profile and speaker and the
// default switches, the drawing waits for the chart view, and closing empties everything again.

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/target_capabilities.h"
#include "support/windows/curve_viewer_test_binder.h"
#include "file_management/file.h"
#include "foundation/speaker_model.h"
#include "foundation/worker_threadpool.h"
#include "support/fakes/fake_measurement_context.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qprompt.h"
#include "ui/widgets/qwindow_curve_viewer.h"

namespace {

using qor3_qml_cpp::curve_viewer_settings;
using qor3_qml_cpp::QPIBoolType;
using qor3_qml_cpp::QPIStringListSelector;
using qor3_qml_cpp::qwindow_curve_viewer;

qor::speaker_profile const* const p1 = &qor::basic_speaker_profile::profile1;
qor::speaker_profile const* const p2 = &qor::basic_speaker_profile::profile2;

// The seven switches in row order.
std::vector<bool> switches(const curve_viewer_settings& s) {
    // Element i is row i + 2 of the settings list, since rows 0 and 1 select the profile and the
    // speaker. The defaults below and the flipped values in the tests rely on this order.
    return {s.show_all_positions, s.show_combined, s.show_levelled, s.show_bass_managed,
            s.show_target,        s.show_corrected, s.show_adjustment};
}
const std::vector<bool> default_switches{false, false, true, true, true, true, false};

// The window is declared last and so is destroyed first, while the prompt, pool, document and
// binder it was given still exist.
class qwindow_curve_viewer_test : public ::testing::Test {
protected:
    qwindow_curve_viewer_test() : window(&prompt) {
        capabilities.profiles = {p1, p2};
        capabilities.speakers = {qor::basic_speaker::left(), qor::basic_speaker::center()};
        // The document points to the fixture's capabilities, so changing them changes what the
        // document offers.
        doc.capabilities = &capabilities;
        doc.measurement_metadata.set_measurment_context_and_date(std::make_unique<qor::test::fake_measurement_context>(),
                                                                 {});
        doc.speaker_mapping.profile_names.insert_or_assign(p1, "Küche");
        doc.speaker_mapping.profile_names.insert_or_assign(p2, "Kino");
        // Installed before the first show, so the draw count covers every drawing of a test.
        window.set_binder(binder);
    }

    // The list hands out one object per row under the first user role: string selectors in rows 0
    // and 1, bool switches in rows 2 to 8. Fetch the object again after each show, because showing
    // builds a new list.
    QObject* row(int i) {
        auto* list = window.get_curve_viewer_settings();
        return list->data(list->index(i), Qt::UserRole + 1).value<QObject*>();
    }
    // The chart view attaching or leaving.
    void attach(bool on) { window.get_graph()->set_valid(on); }

    qor3_qml_cpp::qprompt prompt;
    qor::worker_threadpool pool{2};
    qor::target_capabilities capabilities;
    qor::file doc;
    qor::test::counting_curve_viewer_binder binder;
    qwindow_curve_viewer window;
};

TEST_F(qwindow_curve_viewer_test, opening_selects_the_first_profile_and_speaker_and_the_default_switches) {
    QSignalSpy shown(&window, &qwindow_curve_viewer::shown_changed);
    QSignalSpy list(&window, &qwindow_curve_viewer::curve_viewer_settings_changed);
    window.show(doc, pool);
    EXPECT_TRUE(window.get_shown());
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(list.count(), 1);
    const auto& s = window.get_settings();
    EXPECT_EQ(s.profile, p1);
    EXPECT_EQ(s.speaker, qor::basic_speaker::left());
    EXPECT_EQ(s.profiles, capabilities.profiles);
    EXPECT_EQ(s.speakers, capabilities.speakers);
    EXPECT_EQ(s.document, &doc);
    EXPECT_EQ(switches(s), default_switches);
    // Two selectors and seven switches.
    ASSERT_EQ(window.get_curve_viewer_settings()->rowCount(), 9);
    // The names follow the order of the capabilities' profiles, so index 0 is p1 with its typed
    // name.
    EXPECT_EQ(row(0)->property("values").toStringList(), (QStringList{"Küche", "Kino"}));
    EXPECT_EQ(row(0)->property("index").toInt(), 0);
}

TEST_F(qwindow_curve_viewer_test, reopening_keeps_nothing_of_the_last_selection) {
    window.show(doc, pool);
    qobject_cast<QPIStringListSelector*>(row(0))->set_index(1);
    qobject_cast<QPIStringListSelector*>(row(1))->set_index(1);
    // Flipping each switch makes every one differ from its default, so a value that survived the
    // hide would show up below.
    for (int r = 2; r < 9; ++r) {
        auto* s = qobject_cast<QPIBoolType*>(row(r));
        s->set_value(!s->value());
    }
    // Asserted before hiding: if the rows did not reach the settings, the checks after reopening
    // would pass without proving a thing.
    ASSERT_EQ(window.get_settings().profile, p2);
    ASSERT_EQ(switches(window.get_settings()), (std::vector<bool>{true, true, false, false, false, false, true}));
    window.hide();
    EXPECT_EQ(window.get_settings().profile, nullptr);
    EXPECT_EQ(window.get_settings().document, nullptr);
    EXPECT_TRUE(window.get_settings().profiles.empty());
    // Clearing a vector keeps its storage; a capacity of 0 shows that hide also gives the memory
    // back.
    EXPECT_EQ(window.get_settings().profiles.capacity(), 0U);
    EXPECT_EQ(switches(window.get_settings()), default_switches);
    window.show(doc, pool);
    EXPECT_EQ(window.get_settings().profile, p1);
    EXPECT_EQ(window.get_settings().speaker, qor::basic_speaker::left());
    EXPECT_EQ(switches(window.get_settings()), default_switches);
    // The rows must agree with the settings after reopening, so both the selector's index and a
    // switch's value are read back.
    EXPECT_EQ(row(0)->property("index").toInt(), 0);
    EXPECT_FALSE(qobject_cast<QPIBoolType*>(row(2))->value());
}

// A drawing requested without a chart is held as pending and done by the attachment, which uses it
// up.
TEST_F(qwindow_curve_viewer_test, a_showing_before_the_chart_view_attaches_draws_once_at_the_attachment) {
    window.show(doc, pool);
    EXPECT_EQ(*binder.draws, 0);
    EXPECT_TRUE(window.has_pending_plot());
    attach(true);
    EXPECT_EQ(*binder.draws, 1);
    EXPECT_FALSE(window.has_pending_plot());
    // Leaving and attaching again with nothing pending must not draw a second time.
    attach(false);
    attach(true);
    EXPECT_EQ(*binder.draws, 1);
    // A row's change draws at once.
    qobject_cast<QPIBoolType*>(row(8))->set_value(true);
    EXPECT_EQ(*binder.draws, 2);
}

TEST_F(qwindow_curve_viewer_test, a_showing_with_the_chart_attached_draws_at_once_and_a_second_one_rebuilds_the_rows) {
    attach(true);
    window.show(doc, pool);
    EXPECT_EQ(*binder.draws, 1);
    QAbstractListModel* first = window.get_curve_viewer_settings();
    QSignalSpy shown(&window, &qwindow_curve_viewer::shown_changed);
    // Showing an open window draws again and replaces the list without emitting shown_changed,
    // since the window was already shown. A list pointer taken before the call is no longer the
    // current one.
    window.show(doc, pool);
    EXPECT_EQ(*binder.draws, 2);
    EXPECT_EQ(shown.count(), 0);
    EXPECT_NE(window.get_curve_viewer_settings(), first);
}

TEST_F(qwindow_curve_viewer_test, closing_drops_the_pending_drawing) {
    window.show(doc, pool);
    window.hide();
    EXPECT_FALSE(window.has_pending_plot());
    // Had the pending drawing survived the hide, this attachment would draw for a window that is
    // closed.
    attach(true);
    EXPECT_EQ(*binder.draws, 0);
}

TEST_F(qwindow_curve_viewer_test, hiding_while_hidden_still_empties_the_chart_and_announces_the_empty_list) {
    QSignalSpy shown(&window, &qwindow_curve_viewer::shown_changed);
    QSignalSpy list(&window, &qwindow_curve_viewer::curve_viewer_settings_changed);
    window.hide();
    EXPECT_EQ(shown.count(), 0);
    // The list signal comes even though nothing was shown, so a view bound to it reads the empty
    // list again.
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(window.get_graph()->get_series_count(), 0);
    EXPECT_EQ(window.get_graph()->get_zoom_level(), 0);
    EXPECT_TRUE(window.get_legend()->get_names().isEmpty());
}

// A closed window offers an empty model instead of null, before the first show and after a hide
// alike, so a view can bind to it at all times.
TEST_F(qwindow_curve_viewer_test, the_list_is_never_null) {
    ASSERT_NE(window.get_curve_viewer_settings(), nullptr);
    EXPECT_EQ(window.get_curve_viewer_settings()->rowCount(), 0);
    window.show(doc, pool);
    window.hide();
    ASSERT_NE(window.get_curve_viewer_settings(), nullptr);
    EXPECT_EQ(window.get_curve_viewer_settings()->rowCount(), 0);
    EXPECT_NE(window.property("curve_viewer_settings").value<QAbstractListModel*>(), nullptr);
}

TEST_F(qwindow_curve_viewer_test, a_document_without_profiles_or_speakers_or_device_is_not_shown) {
    struct row {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and get the objects to damage
        // as arguments.
        void (*spoil)(qor::target_capabilities&, qor::file&);
    };
    const row rows[] = {
        {"no profile", [](qor::target_capabilities& c, qor::file&) { c.profiles.clear(); }},
        {"no speaker", [](qor::target_capabilities& c, qor::file&) { c.speakers.clear(); }},
        {"no device", [](qor::target_capabilities&, qor::file& d) { d.capabilities = nullptr; }},
        {"no context", [](qor::target_capabilities&, qor::file& d) { d.measurement_metadata = {}; }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A copy for each case, so clearing its profiles or speakers does not reach the fixture or
        // the next case.
        qor::target_capabilities c = capabilities;
        qor::file d;
        d.capabilities = &c;
        d.measurement_metadata.set_measurment_context_and_date(std::make_unique<qor::test::fake_measurement_context>(),
                                                               {});
        // Runs after the document is complete, so exactly one thing is missing when show is
        // called.
        r.spoil(c, d);
        QSignalSpy shown(&window, &qwindow_curve_viewer::shown_changed);
        window.show(d, pool);
        // The refusal has to leave no trace: no signal, no rows and no document pointer, which
        // matters because d is gone at the end of this pass.
        EXPECT_FALSE(window.get_shown());
        EXPECT_EQ(shown.count(), 0);
        EXPECT_EQ(window.get_curve_viewer_settings()->rowCount(), 0);
        EXPECT_EQ(window.get_settings().document, nullptr);
    }
}

TEST_F(qwindow_curve_viewer_test, done_closes_and_help_explains_the_viewer) {
    window.show(doc, pool);
    EXPECT_EQ(window.get_done_button()->get_text(), "Done");
    window.get_done_button()->invoke_action();
    EXPECT_FALSE(window.get_shown());
    // Help goes through the prompt handed to the window's constructor and works while the viewer
    // is closed.
    window.show_help();
    EXPECT_TRUE(prompt.get_active());
    EXPECT_EQ(prompt.get_title(), "Curve Viewer Help");
    EXPECT_TRUE(prompt.get_message().startsWith("The Measurement and Correction Curve Viewer allows you"));
    EXPECT_EQ(prompt.get_primary_button()->get_text(), "OK");
}

}  // namespace
