// The speaker-profile cards over a real two-profile document: the rows of each card, the first
// profile that cannot be switched off, what the charts show after refresh and after Enable or
// Measurements change, the debounced retitle of a renamed profile, and what a damaged document
// makes the binder do.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/level_calculators.h"
#include "recording_chart_view.h"
#include "support/step_documents.h"
#include "ui/bindings/levels_model.h"
#include "ui/bindings/profile_mappings_model.h"
#include "ui/qml_types/string_helper.h"
#include "ui/widgets/convert_curve.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qpi_textbox.h"

namespace {

using namespace qor3_qml_cpp;
using qor::test::pump_until;
using qor::test::settled;
using PI_TYPE = PI_TYPE_WRAPPER::PI_TYPE;

// Profiles are map keys by address, so the tests must use these same objects and not copies of
// them.
const qor::speaker_profile* p1 = &qor::basic_speaker_profile::profile1;
const qor::speaker_profile* p2 = &qor::basic_speaker_profile::profile2;

// A test calls open() for the document, then build() for the cards. Changes to the document belong
// before reset() if the copies are to carry them, and changes to the copies between reset() and
// build().
struct profile_mappings_model_test : ::testing::Test {
    void open() {
        // The document is calculated on a pool of its own, so that settled(pool) waits for the
        // cards' work alone.
        doc = qor::test::two_profile_room_at(calc_pool, qor::file_progress::customizing_levels);
        reset();
    }
    // The screen's copies, fresh from the document.
    void reset() {
        mapping = doc.speaker_mapping;
        combined = doc.combined_measurements;
    }
    void build() {
        // The views are attached to the old cards' charts, so they go first, then the cards, and
        // only then are the args replaced. Because the model is already empty when the binder
        // runs, a binder that throws leaves no old cards behind.
        views.views.clear();
        model = {};
        // Made anew from the document at each build, and kept in a member so that they last as
        // long as the model does.
        args.emplace(qor::test::args_of(pool, doc));
        model = bind_profile_mappings(*args, nullptr, doc, combined, mapping, legend);
        views.watch(model);
    }
    QSettingsGraph* card(std::size_t i) { return model.cards.at(i).get(); }
    // The rows sit at fixed places: 0 Enable, 1 Measurements, 2 Rename. The casts are unchecked,
    // so a new or moved row needs these three accessors changed; the first test compares the count
    // and the type of each row.
    QPIBoolType* enable(std::size_t i) { return static_cast<QPIBoolType*>(card(i)->get_settings()->at(0)); }
    QPIStringListSelector* measurements(std::size_t i) {
        return static_cast<QPIStringListSelector*>(card(i)->get_settings()->at(1));
    }
    QPITextbox* rename(std::size_t i) { return static_cast<QPITextbox*>(card(i)->get_settings()->at(2)); }

    // The set's curves as a chart shows them, under their own names.
    std::vector<std::pair<QString, QVector<QPointF>>> expected_plots(qor::speaker_profile const* set) const {
        std::vector<std::pair<QString, QVector<QPointF>>> plots;
        // The binding has no reference, so each curve is a copy and ToDbPolar leaves the combined
        // curves as they were.
        for (auto [s, curve] : combined.at(set)) {
            curve.ToDbPolar();
            plots.emplace_back(QString::fromStdString(curve.GetText()), qhelpers::convert_curve(curve));
        }
        return plots;
    }
    // The curves come from set, but the levels are worked out for p. The two differ once a card
    // shows another profile's measurements, as with expected_top(p1, p2).
    double expected_top(qor::speaker_profile const* set, qor::speaker_profile const* p) {
        auto curves = combined.at(set);
        return level_chart_top(qor::calculations::levels(*args)(curves, p).reference_level);
    }
    // Until the chart shows exactly the set's curves.
    bool shows(std::size_t i, qor::speaker_profile const* set) {
        const auto plots = expected_plots(set);
        // The loop below looks up expected names only, so without this count a curve left over
        // from an earlier set would go unnoticed.
        if (views.view(i).names().size() != static_cast<int>(plots.size())) return false;
        for (const auto& [name, points] : plots) {
            if (views.view(i).points(name) != points) return false;
        }
        return true;
    }

    qor::test::gui_context gui;  // made first, gone last
    qor::worker_threadpool calc_pool{4};
    qor::worker_threadpool pool{4};
    qor::file doc;
    // The copies are declared before the model, so they are still there when its rows, which write
    // into them, are destroyed.
    qor::speaker_mapping mapping;
    qor::calculations::profile_curves combined;
    qgraph_legend legend{nullptr};
    std::optional<qor::calculations::calculator_base_args> args;
    settings_model<QSettingsGraph> model;
    qor::test::model_views views;

    ~profile_mappings_model_test() override {
        // Running work is let finish before the views and cards go, and again afterwards for
        // whatever the teardown itself set going, while the pools and the gui context still exist.
        settled(pool);
        views.views.clear();
        model = {};
        settled(pool);
    }
};

TEST_F(profile_mappings_model_test, one_card_per_profile_with_enable_measurements_and_rename_and_charts_only_on_refresh) {
    open();
    build();
    ASSERT_EQ(model.cards.size(), 2u);
    std::size_t i = 0;
    // The cards are expected in the iteration order of profile_enables, so i counts along with the
    // map.
    for (const auto& [p, on] : mapping.profile_enables) {
        SCOPED_TRACE(p->name());
        // The title is compared with the document's name and the rename box further down with the
        // copy's. They agree here because open() has just made the copy.
        EXPECT_EQ(card(i)->qml_get_graph()->get_title(),
                  QString::fromStdString(doc.speaker_mapping.profile_names.at(p)));
        ASSERT_EQ(card(i)->get_settings()->count(), 3);
        EXPECT_EQ(enable(i)->get_label(), "Enable");
        EXPECT_EQ(enable(i)->get_type(), PI_TYPE::BOOL_TYPE);
        EXPECT_EQ(enable(i)->get_tool_tip(), QString());
        EXPECT_EQ(measurements(i)->get_label(), "Measurements");
        EXPECT_EQ(measurements(i)->get_type(), PI_TYPE::STRING_LIST_SELECTOR);
        EXPECT_EQ(measurements(i)->get_tool_tip(), QString());
        const auto& context = *doc.measurement_metadata.get_measurement_context();
        EXPECT_EQ(measurements(i)->values(),
                  (QStringList{string_helper::get_measurement_translation(context.get_profile_name(p1)),
                               string_helper::get_measurement_translation(context.get_profile_name(p2))}));
        // Each profile starts with its own measurements as source, so the index equals the
        // profile's place in the list of two.
        EXPECT_EQ(measurements(i)->index(), p == p1 ? 0 : 1);
        EXPECT_EQ(rename(i)->get_label(), "Rename: ");
        EXPECT_EQ(rename(i)->get_type(), PI_TYPE::TEXT_BOX);
        EXPECT_EQ(rename(i)->max_length(), doc.capabilities->max_profile_name_length);
        EXPECT_EQ(rename(i)->value(), QString::fromStdString(mapping.profile_names.at(p)));
        QStringList menu;
        for (int m = 0; m < card(i)->get_menu()->count(); ++m) menu << card(i)->get_menu()->at(m)->get_text();
        EXPECT_EQ(menu, (QStringList{"Reset graph zoom", "Zoom in graph", "Zoom out graph"}));
        ++i;
    }

    // Waiting first gives the zeros below their meaning: a plot begun by the binder would have
    // arrived by now.
    ASSERT_TRUE(settled(pool));
    EXPECT_EQ(views.view(0).all_replaced(), 0);
    EXPECT_EQ(views.view(1).all_replaced(), 0);

    model.refresh();
    ASSERT_TRUE(pump_until([&] { return shows(0, p1) && shows(1, p2); }));
    EXPECT_EQ(card(0)->qml_get_graph()->get_default_y_range().second, expected_top(p1, p1));
    EXPECT_EQ(card(1)->qml_get_graph()->get_default_y_range().second, expected_top(p2, p2));
    QStringList keys;
    for (const auto& [s, curve] : combined.at(p1)) keys << string_helper::get_translation(s);
    EXPECT_EQ(legend.get_names(), keys);  // each speaker once, though both charts show it
}

TEST_F(profile_mappings_model_test, the_first_profile_of_the_device_is_on_and_its_enable_row_disabled) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_EQ(doc.capabilities->profiles.front(), p1);
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before);
        reset();
        // Both starting values are tried: from false the binder has to switch the profile on, from
        // true it has to leave it on. Since the binder writes into the copy, each round starts
        // with a reset().
        mapping.profile_enables.at(p1) = before;
        build();
        EXPECT_TRUE(mapping.profile_enables.at(p1));  // the copy is changed
        EXPECT_TRUE(enable(0)->value());
        EXPECT_FALSE(enable(0)->get_enabled());
        EXPECT_TRUE(measurements(0)->get_enabled());
        EXPECT_TRUE(rename(0)->get_enabled());
        EXPECT_TRUE(enable(1)->get_enabled());
    }
}

TEST_F(profile_mappings_model_test, a_profile_switched_off_has_an_empty_chart_and_disabled_rows_until_it_is_on_again) {
    open();
    build();
    // Both charts are filled first, so that the empty chart further down means its curves were
    // taken away and not that they never came.
    model.refresh();
    ASSERT_TRUE(pump_until([&] { return shows(0, p1) && shows(1, p2); }));

    enable(1)->set_value(false);
    EXPECT_FALSE(mapping.profile_enables.at(p2));
    EXPECT_FALSE(measurements(1)->get_enabled());
    EXPECT_FALSE(rename(1)->get_enabled());
    ASSERT_TRUE(settled(pool));
    EXPECT_TRUE(views.view(1).names().isEmpty());
    // Switching one profile off must leave the other card's curves alone.
    EXPECT_TRUE(shows(0, p1));

    enable(1)->set_value(true);
    EXPECT_TRUE(measurements(1)->get_enabled());
    EXPECT_TRUE(rename(1)->get_enabled());
    ASSERT_TRUE(pump_until([&] { return shows(1, p2); }));
}

TEST_F(profile_mappings_model_test, a_profile_off_at_build_time_gets_an_empty_chart_on_refresh) {
    open();
    mapping.profile_enables.at(p2) = false;
    build();
    EXPECT_FALSE(enable(1)->value());
    EXPECT_TRUE(enable(1)->get_enabled());
    EXPECT_FALSE(measurements(1)->get_enabled());
    EXPECT_FALSE(rename(1)->get_enabled());
    model.refresh();
    // The first chart filling up proves that the refresh has run. Only then does an empty second
    // chart say something.
    ASSERT_TRUE(pump_until([&] { return shows(0, p1); }));
    ASSERT_TRUE(settled(pool));
    EXPECT_TRUE(views.view(1).names().isEmpty());
}

TEST_F(profile_mappings_model_test, choosing_another_measurement_set_replots_its_curves_under_the_top_from_its_levels) {
    open();
    // The first set 20 dB louder, so the two sets differ in curves and in the chart's top.
    for (auto& [s, curve] : doc.combined_measurements.at(p1)) {
        curve = qor::calculations::balance_one(qor::test::args_of(pool, doc))(curve, 20.0);
    }
    // The copies are taken after the change, so combined holds the louder curves and
    // expected_top() reckons with them.
    reset();
    build();
    model.refresh();
    ASSERT_TRUE(pump_until([&] { return shows(0, p1) && shows(1, p2); }));
    const double own_top = card(1)->qml_get_graph()->get_default_y_range().second;
    EXPECT_EQ(own_top, expected_top(p2, p2));

    // Index 0 is the first profile's set. Card 1 still belongs to the second profile, hence
    // expected_top(p1, p2) below: the curves of one, the levels for the other.
    measurements(1)->set_index(0);
    EXPECT_EQ(mapping.source_measurements.at(p2), p1);
    ASSERT_TRUE(pump_until([&] { return shows(1, p1); }));
    const double top = card(1)->qml_get_graph()->get_default_y_range().second;
    EXPECT_EQ(top, expected_top(p1, p2));
    // The chosen set is 20 dB louder, and the top has to rise by the same 20.
    EXPECT_EQ(top, own_top + 20);

    measurements(1)->set_index(1);
    ASSERT_TRUE(pump_until([&] { return shows(1, p2); }));
    EXPECT_EQ(card(1)->qml_get_graph()->get_default_y_range().second, own_top);
}

TEST_F(profile_mappings_model_test, a_new_name_retitles_the_chart_after_the_debounce_also_with_non_ascii_letters) {
    open();
    // The bytes c3 b3 are one letter in UTF-8. Read as Latin-1 they would become two, and the
    // title would not match.
    doc.speaker_mapping.profile_names.at(p2) = "Sal\xc3\xb3n";
    reset();
    build();
    EXPECT_EQ(card(1)->qml_get_graph()->get_title(), QString::fromUtf8("Salón"));
    model.refresh();
    ASSERT_TRUE(pump_until([&] { return shows(1, p2); }));
    ASSERT_TRUE(settled(pool));
    // Counted after the work has settled, since a late plot from the refresh would otherwise be
    // blamed on the renaming.
    const int plotted = views.view(1).all_replaced();

    // Two changes in quick succession: the copy must hold the second name at once, while the title
    // may follow later.
    rename(1)->set_value("S");
    rename(1)->set_value(QString::fromUtf8("Salón Ü"));
    EXPECT_EQ(mapping.profile_names.at(p2), "Sal\xc3\xb3n \xc3\x9c");
    ASSERT_TRUE(pump_until([&] { return card(1)->qml_get_graph()->get_title() == QString::fromUtf8("Salón Ü"); }));
    ASSERT_TRUE(settled(pool));
    // Looked at again once things are quiet, in case the overtaken "S" arrives late and replaces
    // the final title.
    EXPECT_EQ(card(1)->qml_get_graph()->get_title(), QString::fromUtf8("Salón Ü"));
    EXPECT_EQ(views.view(1).all_replaced(), plotted);  // renaming plots nothing
    EXPECT_EQ(card(0)->qml_get_graph()->get_title(), QString::fromStdString(doc.speaker_mapping.profile_names.at(p1)));
}

TEST_F(profile_mappings_model_test, a_missing_entry_throws_out_of_range_when_built_or_refreshed) {
    struct row {
        const char* what;
        // Gets the whole fixture, so a row can strip either the document or one of the copies.
        // What it leaves is an entry for the first profile, and the lookup for the second fails.
        std::function<void(profile_mappings_model_test&)> damage;
        // True where the gap is met only when the curves are fetched for plotting; the other gaps
        // already stop the binder.
        bool on_refresh;
    };
    const row rows[] = {
        {"no name in the document", [](auto& t) { t.doc.speaker_mapping.profile_names = {{p1, "A"}}; }, false},
        {"no name in the copy", [](auto& t) { t.mapping.profile_names = {{p1, "A"}}; }, false},
        {"no source in the copy", [](auto& t) { t.mapping.source_measurements = {{p1, p1}}; }, false},
        {"a source without combined curves", [](auto& t) { t.combined = {{p1, t.combined.at(p1)}}; }, true},
    };
    open();
    const qor::file pristine = doc;
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        doc = pristine;
        // The copies are taken before the damage, so a row that strips the document leaves the
        // copies whole. With the order reversed, the first row would strip both and no longer tell
        // the two lookups apart.
        reset();
        r.damage(*this);
        if (r.on_refresh) {
            ASSERT_NO_THROW(build());
            EXPECT_THROW(model.refresh(), std::out_of_range);
        } else {
            EXPECT_THROW(build(), std::out_of_range);
        }
        // Work still under way has to end before the next round overwrites the document.
        ASSERT_TRUE(settled(pool));
    }
}

}  // namespace
