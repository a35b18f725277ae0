// The curve viewer's rows and drawing over a calculated document of the room stand-in measured at
// five positions: the nine rows, the four curves the defaults show, the correction on its own
// axis, the positions, a missing target, the profile's name as the user typed it, the chart's
// top, and the curves as the chart reads them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "calc/calculator_base.h"
#include "dsp/complex_vector.h"
#include "recording_chart_view.h"
#include "support/back_end/room_family_for_back_ends.h"
#include "screens/qor/wizard_end_fixture.h"
#include "support/profiles/calculated_document.h"
#include "ui/bindings/curve_viewer_model.h"
#include "ui/qml_types/string_helper.h"
#include "ui/qml_types/context.h"
#include "ui/widgets/convert_curve.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_string_list.h"

namespace {

using qor::basic_speaker;
using qor3_qml_cpp::context;
using qor3_qml_cpp::curve_viewer_settings;
using qor3_qml_cpp::QPIBoolType;
using qor3_qml_cpp::QPIStringListSelector;

// The document's per-profile tables are looked up by this pointer, so a profile is found by its
// identity and not by its name, which the user may change.
qor::speaker_profile const* const profile1 = &qor::basic_speaker_profile::profile1;

// Row numbers in the bound settings list, where 0 is the profile and 1 the speaker. They hold only
// while the list keeps the order that the nine-row test checks.
constexpr int show_all_positions_row = 2;
constexpr int show_target_row = 6;
constexpr int show_adjustment_row = 8;

// Five positions: the plan measures every speaker at each of them.
qor::file five_position_document(qor::worker_threadpool& pool) {
    auto context = qor::test::room_context(qor::test::wizard_end_layout(), 5, {profile1});
    // Set before the context is moved into the calculation below, because the pointer is empty
    // after that.
    context->biquads = 2;
    return qor::test::calculated_document(pool, qor::test::wizard_end_logger(), qor::test::wizard_end_model(),
                                          std::move(context), qor::test::wizard_end_layout());
}

// Tests change doc or flip rows and then read the outcome from the recording view, the graph's
// secondary count and the legend. Binding is left to each test, so that it can prepare the
// document first.
struct curve_viewer_model_test : ::testing::Test {
    curve_viewer_model_test() {
        qor::test::install_room_family_for_back_ends();
        context::main_thread = std::make_unique<context>();
        doc = five_position_document(pool);
        // As the window sets them on a showing.
        settings.profiles = doc.capabilities->profiles;
        settings.speakers = doc.capabilities->speakers;
        // The tests take their expected curves from profile1, so they rely on the device listing
        // that profile first.
        settings.profile = settings.profiles.front();
        settings.speaker = basic_speaker::left();
        // The settings point at the fixture's own document and hold no copy, which is why a test
        // can erase a curve from doc and see the effect after a redraw.
        settings.document = &doc;
    }
    // The order matters: the view was made on the graph and goes before it, the rows go while the
    // main-thread context still exists, and the context is shut down before it is destroyed. The
    // remaining members follow in reverse order of declaration.
    ~curve_viewer_model_test() override {
        view.reset();
        model.settings.reset();
        context::main_thread->shutdown();
        context::main_thread.reset();
    }

    // Dereferences the document's measurement context, so the document must have one. Names and
    // curve formats that a test wants bind to see have to be in doc before this call.
    void bind() {
        qor::calculations::calculator_base_args args{pool, qor::test::wizard_end_logger(), *doc.capabilities,
                                                     *doc.measurement_metadata.get_measurement_context()};
        model = qor3_qml_cpp::bind_curve_viewer(args, &parent, graph, settings, legend);
    }
    // Bound, drawn, and the chart brought up to date.
    void draw() {
        // A repeated call replaces the model with a new one over the same graph, settings and
        // legend, as the chart top test does once per case.
        bind();
        model.redraw();
        settle();
    }

    static void settle() {
        // Several short passes, since handling one event can post another. This is a bounded wait
        // of roughly 50 ms at most and not a wait for a condition, so it suits work that the event
        // loop itself finishes.
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // The list hands out each row as a QObject under the first user role. A variant that holds no
    // such object gives null, and the callers don't check for it, so the index must be that of an
    // existing row.
    QObject* row(int i) const {
        auto* list = model.settings.get();
        return list->data(list->index(i), Qt::UserRole + 1).value<QObject*>();
    }
    // Goes through the row object and not through the settings field, and doesn't call redraw:
    // what changes on the chart afterwards was set off by the row itself.
    void flip(int r, bool on) {
        qobject_cast<QPIBoolType*>(row(r))->set_value(on);
        settle();
    }
    // Sorted because the order in which plots reach the chart is not under test here. The order of
    // the legend is, so the tests compare that list as it stands.
    QStringList plotted() const {
        QStringList names = view->names();
        names.sort();
        return names;
    }

    // Declared first and so destroyed last, after the document and the model that were made with
    // it.
    qor::worker_threadpool pool{2};
    qor::file doc;
    QObject parent;
    std::shared_ptr<qor3_qml_cpp::qgraph> graph = qor3_qml_cpp::qgraph::make(QString());
    // Stands in for the chart and keeps what the graph sends it, such as names, points, axis and
    // top. It is held by pointer so that the destructor can drop it ahead of the other members.
    std::unique_ptr<qor::test::recording_chart_view> view = std::make_unique<qor::test::recording_chart_view>(*graph);
    qor3_qml_cpp::qgraph_legend legend{nullptr};
    curve_viewer_settings settings;
    qor3_qml_cpp::curve_viewer_model model;
};

// Takes its list by value and sorts the copy, to give an expected list the same order as
// plotted().
QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

TEST_F(curve_viewer_model_test, nine_rows_in_order_with_their_labels_types_and_choices) {
    doc.speaker_mapping.profile_names.insert_or_assign(profile1, "Kino");
    bind();
    // Stops the test on a wrong count, because row(i) below would give null for a row that isn't
    // there.
    ASSERT_EQ(model.settings->rowCount(), 9);
    // Types are compared as plain numbers: 6 for the two rows with a list of choices, 2 for the
    // seven switches.
    const struct {
        const char* label;
        int type;
    } expected[] = {
        {"Profile", 6},
        {"Speaker", 6},
        {"Show All Positions (unaltered)", 2},
        {"Show Combined (unaltered)", 2},
        {"Show Combined (with level adjustment)", 2},
        {"Show Combined (with bass management & level adjustment)", 2},
        {"Show Target Curve", 2},
        {"Show Corrected Curve", 2},
        {"Show QOR Adjustment", 2},
    };
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row(i)->property("label").toString(), expected[i].label);
        EXPECT_EQ(static_cast<int>(qobject_cast<qor3_qml_cpp::QPropertyInterfaceBase*>(row(i))->get_type()),
                  expected[i].type);
        EXPECT_EQ(row(i)->property("tool_tip").toString(), QString());
    }
    // The device's four profiles; the document names the first.
    ASSERT_EQ(row(0)->property("values").toStringList().size(), 4);
    EXPECT_EQ(row(0)->property("values").toStringList().front(), "Kino");
    EXPECT_EQ(row(0)->property("index").toInt(), 0);
    QStringList speakers;
    for (auto* s : settings.speakers) speakers << qor3_qml_cpp::string_helper::get_translation(s);
    EXPECT_EQ(row(1)->property("values").toStringList(), speakers);
    EXPECT_EQ(row(1)->property("index").toInt(),
              std::find(settings.speakers.begin(), settings.speakers.end(), basic_speaker::left()) -
                  settings.speakers.begin());
    // The switches show the settings.
    const bool defaults[] = {false, false, true, true, true, true, false};
    // Entry i belongs to row 2 + i. The four that are on, i = 2 to 5, are rows 4 to 7, which are
    // the four curves drawn by default.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(qobject_cast<QPIBoolType*>(row(2 + i))->value(), defaults[i]) << i;
    EXPECT_EQ(model.settings->thread(), parent.thread());
}

TEST_F(curve_viewer_model_test, the_defaults_show_the_measurement_bass_managed_measurement_target_and_result) {
    draw();
    EXPECT_EQ(plotted(), sorted({"Measurement", "Bass Managed Measurement", "Target", "Result"}));
    EXPECT_EQ(legend.get_names(), (QStringList{"Measurement", "Bass Managed Measurement", "Target", "Result"}));
    EXPECT_EQ(graph->get_secondary_series_count(), 0);
    // Each from its own table.
    const auto& target = doc.targets.at(profile1).at(basic_speaker::left());
    EXPECT_EQ(view->points("Target"), qor3_qml_cpp::qhelpers::convert_curve(target));
    const auto& result = doc.equalized_measurements.at(profile1).at(basic_speaker::left());
    EXPECT_EQ(view->points("Result"), qor3_qml_cpp::qhelpers::convert_curve(result));
    const auto& levelled = doc.balanced_measurements.at(profile1).at(basic_speaker::left());
    EXPECT_EQ(view->points("Measurement"), qor3_qml_cpp::qhelpers::convert_curve(levelled));
}

TEST_F(curve_viewer_model_test, every_switch_adds_and_removes_its_own_plot) {
    struct row_case {
        int row;
        const char* name;
        bool on_at_first;
    };
    // Rows 2 and 8 are left out, since one adds several plots and the other uses the secondary
    // axis; each has a test of its own.
    const row_case cases[] = {
        {3, "Combined Measurement", false}, {4, "Measurement", true}, {5, "Bass Managed Measurement", true},
        {6, "Target", true},                {7, "Result", true},
    };
    draw();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view->names().contains(c.name), c.on_at_first);
        // Flips away from the first state and then back, so each case leaves the chart as the next
        // one expects it. Row 3 starts off, so its plot appears and goes again; row 4 starts on,
        // so its plot goes and comes back.
        flip(c.row, !c.on_at_first);
        EXPECT_EQ(view->names().contains(c.name), !c.on_at_first);
        EXPECT_EQ(legend.get_names().contains(c.name), !c.on_at_first);
        flip(c.row, c.on_at_first);
        EXPECT_EQ(view->names().contains(c.name), c.on_at_first);
        EXPECT_EQ(legend.get_names().contains(c.name), c.on_at_first);
    }
}

TEST_F(curve_viewer_model_test, the_qor_adjustment_goes_on_the_secondary_axis_and_into_the_legend_and_off_again) {
    draw();
    flip(show_adjustment_row, true);
    ASSERT_TRUE(view->names().contains("EQ Curve"));
    EXPECT_TRUE(view->on_secondary("EQ Curve"));
    EXPECT_FALSE(view->on_secondary("Target"));
    EXPECT_EQ(graph->get_secondary_series_count(), 1);
    // The entry is added behind the four defaults, and switching off must remove it from plot,
    // axis count and legend alike.
    EXPECT_EQ(legend.get_names().last(), "EQ Curve");
    EXPECT_EQ(view->points("EQ Curve"),
              qor3_qml_cpp::qhelpers::convert_curve(doc.equalizer_curves.at(profile1).at(basic_speaker::left())));
    flip(show_adjustment_row, false);
    EXPECT_FALSE(view->names().contains("EQ Curve"));
    EXPECT_EQ(graph->get_secondary_series_count(), 0);
    EXPECT_FALSE(legend.get_names().contains("EQ Curve"));
    EXPECT_EQ(plotted(), sorted({"Measurement", "Bass Managed Measurement", "Target", "Result"}));
}

TEST_F(curve_viewer_model_test, all_positions_adds_one_plot_per_position_each_with_its_legend_entry) {
    const auto& positions = doc.measurements.at(profile1).at(basic_speaker::left());
    ASSERT_EQ(positions.size(), 5u);
    draw();
    flip(show_all_positions_row, true);
    QStringList keys;
    QStringList shown;
    for (const auto& [position, curve] : positions) {
        // Plots are keyed by the position's untranslated name, while the legend shows the
        // translated one, so the two lists are built separately. The length is passed along
        // because the name is a view and need not end in a zero.
        const QString key = QString::fromLatin1(position->name().data(), static_cast<int>(position->name().size()));
        keys << key;
        shown << qor3_qml_cpp::string_helper::get_translation(position);
        EXPECT_EQ(view->points(key), qor3_qml_cpp::qhelpers::convert_curve(curve)) << key.toStdString();
    }
    // With five positions and the four default curves the chart holds nine plots. In the legend
    // the positions follow the defaults in the order of the measurement table.
    EXPECT_EQ(plotted(), sorted(keys + QStringList{"Measurement", "Bass Managed Measurement", "Target", "Result"}));
    EXPECT_EQ(legend.get_names(), (QStringList{"Measurement", "Bass Managed Measurement", "Target", "Result"} + shown));
    flip(show_all_positions_row, false);
    EXPECT_EQ(plotted(), sorted({"Measurement", "Bass Managed Measurement", "Target", "Result"}));
    EXPECT_EQ(legend.get_names(), (QStringList{"Measurement", "Bass Managed Measurement", "Target", "Result"}));
}

TEST_F(curve_viewer_model_test, a_speaker_without_a_target_shows_no_target_and_the_legend_loses_it) {
    draw();
    ASSERT_TRUE(legend.get_names().contains("Target"));
    auto& targets = doc.targets.at(profile1);
    const auto left = targets.find(basic_speaker::left());
    ASSERT_NE(left, targets.end());
    // The range covers one entry, so only the left speaker's target goes; its other curves and the
    // other speakers' targets stay.
    targets.erase(left, std::next(left));
    model.redraw();
    settle();
    // A missing curve must not alter the user's choice: the switch stays on although there is
    // nothing to draw.
    EXPECT_TRUE(settings.show_target);
    EXPECT_FALSE(view->names().contains("Target"));
    EXPECT_FALSE(legend.get_names().contains("Target"));
    EXPECT_TRUE(view->names().contains("Result"));
    // Switching it on again changes nothing.
    flip(show_target_row, false);
    flip(show_target_row, true);
    EXPECT_FALSE(view->names().contains("Target"));
}

TEST_F(curve_viewer_model_test, another_speaker_draws_its_own_curves) {
    draw();
    auto* speaker_row = qobject_cast<QPIStringListSelector*>(row(1));
    const auto at = std::find(settings.speakers.begin(), settings.speakers.end(), basic_speaker::center());
    ASSERT_NE(at, settings.speakers.end());
    // Choosing through the row has to update settings.speaker and redraw, as the test itself calls
    // no redraw.
    speaker_row->set_index(static_cast<int>(at - settings.speakers.begin()));
    settle();
    EXPECT_EQ(settings.speaker, basic_speaker::center());
    const auto& levelled = doc.balanced_measurements.at(profile1);
    const auto centre = qor3_qml_cpp::qhelpers::convert_curve(levelled.at(basic_speaker::center()));
    // If both speakers had the same curve, the check below would pass even without a change of
    // speaker.
    ASSERT_NE(centre, qor3_qml_cpp::qhelpers::convert_curve(levelled.at(basic_speaker::left())));
    EXPECT_EQ(view->points("Measurement"), centre);
}

TEST_F(curve_viewer_model_test, the_profile_shows_the_name_the_user_typed) {
    // The rename row stores UTF-8.
    doc.speaker_mapping.profile_names.insert_or_assign(profile1, std::string("Salón Ü"));
    bind();
    EXPECT_EQ(row(0)->property("values").toStringList().front(), QString::fromUtf8("Salón Ü"));
    // Seven characters but nine bytes, as ó and Ü take two bytes each in UTF-8. A name read byte
    // by byte as Latin-1 would have a size of 9.
    EXPECT_EQ(row(0)->property("values").toStringList().front().size(), 7);
}

TEST_F(curve_viewer_model_test, a_profile_without_a_name_in_the_mapping_shows_its_own) {
    auto& names = doc.speaker_mapping.profile_names;
    const auto named = names.find(profile1);
    // The calculated document does name the profile, so the entry has to be removed to reach the
    // fallback; erasing from end() would be undefined.
    ASSERT_NE(named, names.end());
    names.erase(named, std::next(named));
    bind();
    EXPECT_EQ(row(0)->property("values").toStringList().front(),
              QString::fromLatin1(profile1->name().data(), static_cast<int>(profile1->name().size())));
}

TEST_F(curve_viewer_model_test, the_chart_top_follows_the_profiles_levels) {
    struct level_case {
        double db_spl, db_offset, top;
    };
    // The tops fit the level plus 15 rounded to the nearest 10: 75 gives 90, 83 gives 98 and so
    // 100, 54 gives 69 and so 70.
    for (const auto& c : {level_case{75, 0, 90}, level_case{80, 3, 100}, level_case{60, -6, 70}}) {
        SCOPED_TRACE(c.db_spl + c.db_offset);
        doc.levels.at(profile1).reference_level = {c.db_spl, c.db_offset};
        draw();
        EXPECT_EQ(view->top(), c.top);
    }
    // Without levels the range stays.
    const auto levels = doc.levels.find(profile1);
    doc.levels.erase(levels, std::next(levels));
    model.redraw();
    settle();
    // 70 is the top left by the last case above. The graph is still the same one, so a redraw that
    // finds no levels keeps its range.
    EXPECT_EQ(view->top(), 70);
}

TEST_F(curve_viewer_model_test, the_curves_are_brought_into_db_polar_form_in_place_but_not_the_bass_managed_ones) {
    // These are references into the document, so a conversion that bind makes in place shows up
    // through them.
    auto& target = doc.targets.at(profile1).at(basic_speaker::left());
    auto& combined = doc.combined_measurements.at(profile1).at(basic_speaker::left());
    auto& position = doc.measurements.at(profile1).at(basic_speaker::left()).begin()->second;
    auto& bass_managed = doc.bass_managed_measurements.at(profile1).at(basic_speaker::left());
    // Put into rectangular form first, so that a dB polar format after bind can only come from a
    // conversion.
    target.ToRect();
    combined.ToRect();
    position.ToRect();
    bass_managed.ToRect();
    // A copy converted separately gives the expected values, so the test checks the numbers and
    // not just the format tag. No redraw follows: bind alone does the conversion.
    qor::CCurve db_target = target;
    db_target.ToDbPolar();
    bind();
    EXPECT_EQ(target.format(), qor::CVECT_DB_POLAR);
    EXPECT_EQ(combined.format(), qor::CVECT_DB_POLAR);
    EXPECT_EQ(position.format(), qor::CVECT_DB_POLAR);
    EXPECT_EQ(doc.equalizer_curves.at(profile1).at(basic_speaker::left()).format(), qor::CVECT_DB_POLAR);
    EXPECT_EQ(bass_managed.format(), qor::CVECT_RECT);
    EXPECT_EQ(target.a(), db_target.a());
}

}  // namespace
