// The storages and row factories: what a row shows of its binding, which notifications a choice
// list causes, and that a binding lives exactly as long as the row that holds it.

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/pi_binder.h"
#include "support/fakes/fake_measurement_context.h"
#include "ui/bindings/binding_storage.h"
#include "ui/bindings/qml_graph_binder.h"
#include "ui/bindings/row_factories.h"
#include "ui/bindings/settings_model.h"
#include "ui/qml_types/string_helper.h"

namespace {

using namespace qor3_qml_cpp;

// Builds rows through the row factories and binders on plain local values, then checks both
// directions: what a row shows at first, and what an edit of the row writes back. A storage holds
// the binding and its names, while the row is a widget over them. Values changed behind a
// binding's back reach the row after an explicit refresh, so the tests change a local, call the
// refresh, and then look at the row. The last test drops the widgets and covers the list of
// refresh functions.
qor::mini_pals::logging::LocalLogger LOG_ROWS_TEST("ROWS_TEST");

struct row_factories_test : ::testing::Test {
    // Built anew on each call, so a test sets the fields of caps first and calls this afterwards.
    qor::calculations::calculator_base_args args() { return {pool, LOG_ROWS_TEST, caps, ctx}; }

    qor::worker_threadpool pool;
    qor::target_capabilities caps;
    qor::test::fake_measurement_context ctx;
};

TEST_F(row_factories_test, an_identical_choice_list_keeps_the_names_without_notifying) {
    qor::freq_t fx = 80;
    std::vector<qor::freq_t> offered{60, 80, 100};
    // The first lambda makes the binding over fx, and the inner one returns the current content of
    // offered. Both capture by reference, so a later change to offered is there to be picked up.
    auto storage = std::make_shared<mapping_storage<qor::freq_t>>(
        [&] { return qor::bind_helper::bind_selector<qor::freq_t>(&fx, [&] { return offered; }); },
        QString("Crossover"));
    // Derives one text per choice. The value 80 is the second of 60, 80 and 100, hence index 1
    // below.
    mapping_storage<qor::freq_t>::names_from(storage->names, storage->binding,
                                             [](qor::freq_t f) { return QString("%1 Hz").arg(f); });
    QPIStringListSelector row(storage->label, storage->binding.index, storage->names, QString());
    EXPECT_EQ(row.values(), QStringList({"60 Hz", "80 Hz", "100 Hz"}));
    EXPECT_EQ(row.index(), 1);

    int names_notified = 0;
    storage->names.add_monitor([&](std::vector<QString>) { ++names_notified; });
    QSignalSpy values_changed(&row, SIGNAL(values_changed()));
    storage->binding.choices.set_and_notify({60, 80, 100});  // told, but the same list
    // Asks for the choices again while offered is unchanged. Neither this nor the explicit
    // notification before it may reach the names monitor or the row's signal.
    storage->binding.refresh_choices();
    EXPECT_EQ(names_notified, 0);
    EXPECT_EQ(values_changed.count(), 0);

    offered = {80, 120};
    // Now the list differs, so exactly one notification goes through. The value stays 80, which
    // moves from index 1 to index 0.
    storage->binding.refresh_choices();
    EXPECT_EQ(names_notified, 1);
    EXPECT_EQ(values_changed.count(), 1);
    EXPECT_EQ(row.values(), QStringList({"80 Hz", "120 Hz"}));
    EXPECT_EQ(row.index(), 0);  // the value's new place
    EXPECT_EQ(fx, 80u);
}

TEST_F(row_factories_test, a_storage_goes_with_its_last_row) {
    // The limit of 24 dB is split evenly around zero, giving -12 to 12, and two steps per dB give
    // a step of 0.5.
    caps.trim_limit_db = 24;
    caps.level_steps_per_db = 2;
    qor::levels_t levels;
    levels.speaker_level.insert({qor::basic_speaker::center(), {80.0, 1.5}});
    auto made = qml_graph_binder(args()).bind_level_new(qor::basic_speaker::center(), levels);
    // The test takes ownership of the row here. The storage comes back as a weak pointer, so
    // holding made does not keep the binding alive.
    std::unique_ptr<QPISlider> row(made.row);
    EXPECT_EQ(row->get_label(), string_helper::get_translation(qor::basic_speaker::center()));
    EXPECT_EQ(row->min(), -12.0);
    EXPECT_EQ(row->max(), 12.0);
    EXPECT_EQ(row->step(), 0.5);
    EXPECT_EQ(row->value(), 1.5);
    row->set_value(-3.5);
    EXPECT_EQ(levels.speaker_level.at(qor::basic_speaker::center()).db_offset, -3.5);
    // The raw binding pointer points into the storage, so it may be used just as long as the row
    // lives.
    EXPECT_EQ(made.binding, &made.storage.lock()->binding);

    EXPECT_FALSE(made.storage.expired());
    row.reset();
    EXPECT_TRUE(made.storage.expired());
}

TEST_F(row_factories_test, level_rows_and_the_units_selector) {
    // A reserve of 6 dB gives the reference level half of it each way, -3 to 3, and one step per
    // dB gives a step of 1.
    caps.level_reserve_db = 6;
    caps.level_steps_per_db = 1;
    qor::levels_t levels;
    auto ref = qml_graph_binder(args()).bind_ref_level_new(levels);
    std::unique_ptr<QPISlider> ref_row(ref.row);
    EXPECT_EQ(ref_row->get_label(), "Level");
    EXPECT_EQ(ref_row->min(), -3.0);
    EXPECT_EQ(ref_row->max(), 3.0);
    EXPECT_EQ(ref_row->step(), 1.0);
    // The levels hold no entry for the left speaker, and the binder throws instead of adding one.
    EXPECT_THROW(qml_graph_binder(args()).bind_level_new(qor::basic_speaker::left(), levels), std::out_of_range);

    qor::distance_units units = qor::distance_units::Metric;
    auto made = qml_graph_binder(args()).bind_units(units);
    std::unique_ptr<QPIStringListSelector> unit_row(made.row);
    EXPECT_EQ(unit_row->get_label(), "Units");
    EXPECT_EQ(unit_row->values(), QStringList({"Imperial", "Metric"}));
    EXPECT_EQ(unit_row->index(), 1);
    unit_row->set_index(0);
    EXPECT_EQ(units, qor::distance_units::Imperial);
    // The number 7 matches neither unit; the name falls back to Imperial.
    EXPECT_EQ(qml_graph_binder::unit_name(static_cast<qor::distance_units>(7)), "Imperial");
}

TEST_F(row_factories_test, slider_text_and_check_rows_show_their_bindings) {
    qor::advanced_room_curve_t room;
    room.room_gain_f_mid = 200;
    auto gain = make_unsigned_slider_row(QString("Room gain"), [&] { return qor::pi_binder(args()).bind_room_gain_f_mid(room); });
    std::unique_ptr<QPISliderUnsigned> gain_row(gain.row);
    EXPECT_EQ(gain_row->min(), 150.0);
    EXPECT_EQ(gain_row->max(), 300.0);
    EXPECT_EQ(gain_row->step(), 10.0);
    gain_row->set_value(250.0);
    EXPECT_EQ(room.room_gain_f_mid, 250u);

    double phase = 90.5;
    auto text = make_text_row(QString("Phase"), [&] { return qor::pi_binder(args()).bind_phase_value(&phase); });
    std::unique_ptr<QPIStaticTextWithValue> text_row(text.row);
    EXPECT_EQ(text_row->get_value(), "90.5");
    phase = 45;
    // The assignment to phase bypasses the binding, so the text follows after this refresh.
    text.binding->refresh();
    EXPECT_EQ(text_row->get_value(), "45");

    bool on = false;
    // This factory hands back the bare row, without a storage or binding beside it.
    std::unique_ptr<QPIBoolType> check(make_check_row(QString("Enabled"), &on));
    EXPECT_TRUE(check->get_tool_tip().isEmpty());
    check->set_value(true);
    EXPECT_TRUE(on);
}

TEST(settings_model_test, refresh_runs_the_list_in_order_and_an_empty_entry_throws) {
    auto list = make_refresh_list();
    std::vector<int> order;
    list->push_back([&] { order.push_back(1); });
    qor::stored_basic_property<int> p(5);
    p.add_monitor([&](int v) { order.push_back(v); });
    list->push_back(notify_of(p));
    // The function made here works on the shared list itself, not on a copy: the entry pushed
    // after this line still takes part in the next call.
    auto refresh = run_all(list);
    refresh();
    EXPECT_EQ(order, (std::vector<int>{1, 5}));
    list->push_back(std::function<void()>{});
    EXPECT_THROW(refresh(), std::bad_function_call);
}

}  // namespace
