// The settings rows over real observable values: what reaches QML, what reaches the core, and
// what does not.

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/basic_property.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_slider.h"
#include "ui/widgets/qpi_static_text.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qpi_textbox.h"

namespace {

using namespace qor3_qml_cpp;
using qor::basic_property;
using qor::stored_basic_property;
using qor::value_descriptor_t;
using PI_TYPE = PI_TYPE_WRAPPER::PI_TYPE;

// Counts the notifications an observed value sends, whoever caused them.
template <class T>
std::shared_ptr<int> count_notifications(basic_property<T>& p) {
    // The monitor keeps its own shared copy of the counter, so the count stays valid after this
    // function returns and for as long as either the property or the caller needs it.
    auto n = std::make_shared<int>(0);
    p.add_monitor([n](T) { ++*n; });
    return n;
}

TEST(property_rows_test, a_read_only_text_row_starts_disabled_and_shows_utf8) {
    stored_basic_property<QString> label(QString("Device"));
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the c of "che" would be read as part of \xBC.
    stored_basic_property<std::string> value(std::string("K\xC3\xBC" "che"));
    QPIStaticTextWithValue row(label, value);
    EXPECT_EQ(row.get_type(), PI_TYPE::TEXT_BOX_RO);
    EXPECT_FALSE(row.get_enabled());
    EXPECT_TRUE(row.get_visible());
    EXPECT_EQ(row.get_value(), QString::fromUtf8("K\xC3\xBC" "che"));

    // The spy is attached after construction, so it counts just what the write to the value
    // causes. One write must give one signal, and the meta-object must then read the new text.
    QSignalSpy changed(&row, SIGNAL(value_changed()));
    value.set("Bad");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(row.property("value").toString(), "Bad");
}

// Each row kind written twice with the same new value from QML: the core hears of it once, QML
// once, through the row's own monitor.
TEST(property_rows_test, the_same_value_written_twice_reaches_the_core_once) {
    // Each run function builds its values and row as locals, hands the row to check while they are
    // alive, and afterwards looks at what the core holds. Keeping the check inside run matters,
    // because the row would otherwise be used after its scope ended.
    struct row_case {
        const char* name;
        std::function<void(std::function<void(QObject&, std::shared_ptr<int>)>)> run;
        const char* write;  // property QML writes
        QVariant value;
        const char* signal;
    };
    stored_basic_property<QString> label(QString("Label"));
    const row_case cases[] = {
        {"switch",
         [&](auto check) {
             // The start value differs from the one written later, so the first write is a real
             // change and the second is not.
             stored_basic_property<bool> v(false);
             auto n = count_notifications(v);
             QPIBoolType row(label, v, "tip");
             check(row, n);
             EXPECT_TRUE(v.get());
         },
         "value", true, SIGNAL(value_changed())},
        {"pill",
         [&](auto check) {
             stored_basic_property<bool> v(true);
             // The counter is attached before the row is built, so a notification sent by the
             // row's constructor would also push the count past the expected 1.
             auto n = count_notifications(v);
             QPIPillType row(label, v, "");
             EXPECT_EQ(row.get_type(), PI_TYPE::PILL_TYPE);
             check(row, n);
             EXPECT_FALSE(v.get());
         },
         "value", false, SIGNAL(value_changed())},
        {"text box",
         [&](auto check) {
             stored_basic_property<std::string> v(std::string("Old"));
             auto n = count_notifications(v);
             QPITextbox row(label, v, {0, 20, 1});
             check(row, n);
             EXPECT_EQ(v.get(), "K\xC3\xBC" "che") << "the core stores UTF-8";
         },
         "value", QString::fromUtf8("K\xC3\xBC" "che"), SIGNAL(value_changed())},
        {"slider",
         [&](auto check) {
             stored_basic_property<double> v(1.0);
             stored_basic_property<value_descriptor_t<double>> r({-10, 10, 0.5});
             auto n = count_notifications(v);
             QPISlider row(label, v, r, QPISlider::default_format_value);
             check(row, n);
             EXPECT_EQ(v.get(), 2.5);
         },
         "value", 2.5, SIGNAL(value_changed())},
        {"unsigned slider, truncated",
         [&](auto check) {
             // This property works on an outside variable instead of its own storage, so the test
             // can read the core's value straight from field.
             unsigned field = 0;
             basic_property<unsigned> v(&field);
             stored_basic_property<value_descriptor_t<unsigned>> r({0, 10, 1});
             auto n = count_notifications(v);
             QPISliderUnsigned row(label, v, r, QPISliderUnsigned::default_format_value);
             check(row, n);
             // Both writes of 4.9 truncate to 4. The first changes 0 to 4; the second finds 4
             // already there, so neither the core nor QML hears of it again, although 4.9 itself
             // never equals the stored number.
             EXPECT_EQ(field, 4U) << "4.9 stores 4";
             EXPECT_EQ(row.value(), 4.0);
         },
         "value", 4.9, SIGNAL(value_changed())},
        {"selector",
         [&](auto check) {
             // The selector is written through index and signals index_changed, unlike the other
             // kinds here, which is why the table carries the property and signal names.
             stored_basic_property<int> i(0);
             stored_basic_property<std::vector<QString>> texts({"Low", "Mid", "High"});
             auto n = count_notifications(i);
             QPIStringListSelector row(label, i, texts, "");
             check(row, n);
             EXPECT_EQ(i.get(), 2);
         },
         "index", 2, SIGNAL(index_changed())},
    };
    for (const auto& c : cases) {
        // Shared by the cases: it spies on the signal named in the table, writes twice through the
        // meta-object as QML does, and compares both counts with 1. A failed ASSERT leaves just
        // this lambda, so the rest of the case still runs.
        c.run([&](QObject& row, std::shared_ptr<int> notified) {
            QSignalSpy spy(&row, c.signal);
            // setProperty returns false when the class declares no such property, so a misspelt or
            // missing name stops the check here rather than showing up as a wrong count.
            ASSERT_TRUE(row.setProperty(c.write, c.value)) << c.name;
            ASSERT_TRUE(row.setProperty(c.write, c.value)) << c.name;
            EXPECT_EQ(*notified, 1) << c.name << ": the core notified";
            EXPECT_EQ(spy.count(), 1) << c.name << ": QML told";
        });
    }
}

TEST(property_rows_test, a_text_box_edit_to_the_same_text_emits_nothing) {
    stored_basic_property<QString> label(QString("Name"));
    stored_basic_property<std::string> v(std::string("Living room"));
    QPITextbox row(label, v, {0, 30, 1});
    QSignalSpy changed(&row, SIGNAL(value_changed()));
    // The row compares the new text with what it holds before it signals, so an edit that ends in
    // the same text stays silent.
    row.set_value("Living room");
    EXPECT_EQ(changed.count(), 0);
    row.set_value("Living room 2");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(row.value(), "Living room 2");
    EXPECT_EQ(row.max_length(), 30);
    EXPECT_EQ(row.placeholder(), "Enter a value");
    EXPECT_EQ(row.get_type(), PI_TYPE::TEXT_BOX);
}

TEST(property_rows_test, a_text_box_without_limit_keeps_a_positive_length) {
    stored_basic_property<QString> label(QString("Name"));
    stored_basic_property<std::string> v;
    // The largest unsigned long does not fit the int that max_length returns. The row has to cap
    // it at the largest int; a plain narrowing would usually give -1.
    QPITextbox row(label, v, {0, std::numeric_limits<unsigned long>::max(), 1});
    EXPECT_EQ(row.max_length(), std::numeric_limits<int>::max());
}

// The row keeps a copy of the value and compares each notification with it, but passes on range
// notifications without comparing. Both halves are checked on one slider, so the counts build up
// from step to step.
TEST(property_rows_test, a_slider_ignores_its_own_value_but_always_takes_a_range) {
    stored_basic_property<QString> label(QString("Gain"));
    stored_basic_property<double> v(3.0);
    stored_basic_property<value_descriptor_t<double>> r({-12, 12, 0.5});
    QPISlider row(label, v, r, QPISlider::default_format_value);
    EXPECT_EQ(row.min(), -12);
    EXPECT_EQ(row.max(), 12);
    EXPECT_EQ(row.step(), 0.5);
    QSignalSpy value_spy(&row, SIGNAL(value_changed()));
    QSignalSpy range_spy(&row, SIGNAL(range_changed()));

    v.notify();  // the value it already shows
    EXPECT_EQ(value_spy.count(), 0);
    // The range equals the current one, yet range_changed is expected. Adding an equality check to
    // the range monitor would break this.
    r.set_and_notify({-12, 12, 0.5});  // an equal range
    EXPECT_EQ(range_spy.count(), 1);
    r.set({0, 6, 1});
    EXPECT_EQ(range_spy.count(), 2);
    EXPECT_EQ(row.max(), 6);

    // NaN compares unequal to everything, itself included. The first notification changes 3 to
    // NaN, and the second looks like a change again, so the count goes from 1 to 2 although
    // nothing new was written.
    v.set(std::nan(""));
    EXPECT_EQ(value_spy.count(), 1);
    v.notify();  // NaN never equals the copy
    EXPECT_EQ(value_spy.count(), 2);
}

// A formatter that reads outside state (a unit) makes an unchanged number read otherwise: the
// source's rewrite of it is announced then, and only then.
TEST(property_rows_test, a_rewritten_value_that_reads_otherwise_is_announced) {
    stored_basic_property<QString> label(QString("Distance"));
    bool feet = false;
    // The lambda reads feet by reference, so flipping the flag changes what the same number
    // formats to, without any property being written.
    const auto in_unit = [&feet](double x) { return std::to_string(static_cast<int>(x)) + (feet ? " ft" : " m"); };
    stored_basic_property<double> v(0.0);
    stored_basic_property<value_descriptor_t<double>> r({0, 9, 1});
    QPISlider row(label, v, r, in_unit);
    unsigned u = 0;
    basic_property<unsigned> uv(&u);
    stored_basic_property<value_descriptor_t<unsigned>> ur({0, 9, 1});
    QPISliderUnsigned unsigned_row(label, uv, ur, in_unit);
    QSignalSpy value_spy(&row, SIGNAL(value_changed()));
    QSignalSpy unsigned_spy(&unsigned_row, SIGNAL(value_changed()));

    // Neither the number nor its text has changed since construction, so both rows stay silent.
    v.notify();
    uv.notify();
    EXPECT_EQ(value_spy.count(), 0);
    EXPECT_EQ(unsigned_spy.count(), 0);
    // Flipping the flag tells the rows nothing by itself. The notify calls below make them format
    // again: 0 is still 0, but "0 m" has become "0 ft", so the comparison has to include the text
    // and not just the number.
    feet = true;
    v.notify();
    uv.notify();
    EXPECT_EQ(value_spy.count(), 1);
    EXPECT_EQ(unsigned_spy.count(), 1);
    EXPECT_EQ(row.get_formatted_label(), "Distance: 0 ft");
    EXPECT_EQ(unsigned_row.get_formatted_label(), "Distance: 0 ft");
    // The row remembers the text it last announced, so a further notification with the same unit
    // is silent and the count stays at 1.
    v.notify();
    EXPECT_EQ(value_spy.count(), 1);
}

TEST(property_rows_test, an_unsigned_slider_set_beyond_reason_changes_nothing) {
    stored_basic_property<QString> label(QString("Delay"));
    unsigned field = 7;
    basic_property<unsigned> v(&field);
    stored_basic_property<value_descriptor_t<unsigned>> r({0, 100, 1});
    QPISliderUnsigned row(label, v, r, QPISliderUnsigned::default_format_value);
    // Converting NaN or a double outside the range of unsigned is undefined behaviour in C++, so
    // these inputs must be turned away before the cast. The field keeps its 7 for each of them.
    for (double bad : {std::nan(""), 1e300, -1e300}) {
        row.set_value(bad);
        EXPECT_EQ(field, 7U) << bad;
    }
    // An ordinary fraction is accepted and cut, not rounded: 9.99 stores 9, and the label shows
    // the stored number rather than the one passed in.
    row.set_value(9.99);
    EXPECT_EQ(field, 9U);
    EXPECT_EQ(row.get_formatted_label(), "Delay: 9");
}

TEST(property_rows_test, slider_labels_carry_the_formatted_value) {
    struct row_case {
        double value;
        const char* label;
    };
    // The default format drops needless decimals: 3 gives "3" and not "3.000000", while 2.5 and
    // 0.1 keep their one digit.
    const row_case cases[] = {{3, "Gain: 3"}, {2.5, "Gain: 2.5"}, {0.1, "Gain: 0.1"}, {-4, "Gain: -4"}};
    stored_basic_property<QString> label(QString("Gain"));
    stored_basic_property<double> v(0.0);
    stored_basic_property<value_descriptor_t<double>> r({-12, 12, 0.5});
    QPISlider row(label, v, r, QPISlider::default_format_value);
    for (const auto& c : cases) {
        v.set(c.value);
        EXPECT_EQ(row.property("formatted_label").toString(), c.label);
    }
    // A second row on the same value with its own formatter. The loop left the value at -4, so the
    // new row must read that at construction, before any notification arrives.
    QPISlider dB(label, v, r, [](double x) { return std::to_string(static_cast<int>(x)) + " dB"; });
    EXPECT_EQ(dB.get_formatted_label(), "Gain: -4 dB");
}

TEST(property_rows_test, string_lists_as_slider_and_as_selector) {
    stored_basic_property<QString> label(QString("Mode"));
    stored_basic_property<int> i(1);
    stored_basic_property<std::vector<QString>> texts({"Low", "Mid", "High"});
    // Both rows observe the same index and the same texts, so each write below reaches the two of
    // them.
    QPIStringListSlider slider(label, i, texts);
    QPIStringListSelector selector(label, i, texts, "Pick one");
    EXPECT_EQ(slider.get_type(), PI_TYPE::STRING_LIST_SLIDER);
    EXPECT_EQ(selector.get_type(), PI_TYPE::STRING_LIST_SELECTOR);
    EXPECT_EQ(slider.min(), 0);
    // A slider's max is the last valid index, so three texts give 2. The selector's max below is
    // the number of texts, 3; the two are not interchangeable.
    EXPECT_EQ(slider.max(), 2);
    EXPECT_EQ(slider.step(), 1);
    EXPECT_EQ(slider.property("formatted_label").toString(), "Mode: Mid");
    EXPECT_EQ(selector.max(), 3);
    EXPECT_EQ(selector.property("max").toInt(), 3);
    EXPECT_EQ(selector.get_tool_tip(), "Pick one");
    EXPECT_EQ(selector.values(), (QStringList{"Low", "Mid", "High"}));

    QSignalSpy values_spy(&selector, SIGNAL(values_changed()));
    // The new list has two texts, so the slider's max must fall from 2 to 1 with it, and the
    // selector must announce its values once.
    texts.set({"A", "B"});
    EXPECT_EQ(values_spy.count(), 1);
    EXPECT_EQ(selector.values(), (QStringList{"A", "B"}));
    EXPECT_EQ(slider.max(), 1);

    // With two texts left, 5 lies past the end and -1 before the start. The label must then have
    // an empty value part, because looking up the text without a bounds check would read outside
    // the vector.
    i.set(5);  // a stale index
    EXPECT_EQ(slider.get_formatted_label(), "Mode: ");
    i.set(-1);
    EXPECT_EQ(slider.get_formatted_label(), "Mode: ");
}

TEST(property_rows_test, set_index_on_a_string_list_slider_always_announces_its_label) {
    stored_basic_property<QString> label(QString("Mode"));
    stored_basic_property<int> i(1);
    stored_basic_property<std::vector<QString>> texts({"Low", "Mid", "High"});
    QPIStringListSlider slider(label, i, texts);
    // The slider declares a label_changed of its own that hides the one in the base class.
    // Pointers to members tell the two apart, so each spy watches exactly one of them.
    QSignalSpy own_label(&slider, &QPIStringListSlider::label_changed);
    QSignalSpy base_label(&slider, &QPropertyInterfaceBase::label_changed);
    QSignalSpy index_spy(&slider, SIGNAL(index_changed()));

    slider.set_index(1);  // unchanged
    // The setter announces the label even though the index stays 1, while index_changed depends on
    // a real change.
    EXPECT_EQ(own_label.count(), 1);
    EXPECT_EQ(index_spy.count(), 0);
    slider.set_index(2);  // once from the setter, once from the index monitor
    // One signal from the unchanged call plus two from the changed one makes 3.
    EXPECT_EQ(own_label.count(), 3);
    EXPECT_EQ(index_spy.count(), 1);
    EXPECT_EQ(slider.get_formatted_label(), "Mode: High");
    EXPECT_EQ(base_label.count(), 0) << "the row's label itself did not change";
}

TEST(property_rows_test, a_new_label_reaches_every_kind_of_row) {
    stored_basic_property<QString> label(QString("Before"));
    stored_basic_property<bool> b(false);
    stored_basic_property<std::string> s;
    stored_basic_property<double> d(0.0);
    // The range and the texts are left default-constructed: a slider and a selector must be
    // constructible before their range or list has been filled.
    stored_basic_property<value_descriptor_t<double>> r;
    stored_basic_property<int> i(0);
    stored_basic_property<std::vector<QString>> texts;
    // The rows are declared after the values they observe and the spies after the rows. Locals are
    // destroyed in reverse order, so nothing here outlives what it watches.
    std::vector<std::unique_ptr<QPropertyInterfaceBase>> rows;
    rows.push_back(std::make_unique<QPIStaticText>(label));
    rows.push_back(std::make_unique<QPIBoolType>(label, b, ""));
    rows.push_back(std::make_unique<QPITextbox>(label, s, value_descriptor_t<unsigned long>{0, 5, 1}));
    rows.push_back(std::make_unique<QPISlider>(label, d, r, QPISlider::default_format_value));
    rows.push_back(std::make_unique<QPIStringListSelector>(label, i, texts, ""));
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // The order must match the push_back calls above, as the loop pairs kinds and rows by index.
    const PI_TYPE kinds[] = {PI_TYPE::STATIC_TEXT, PI_TYPE::BOOL_TYPE, PI_TYPE::TEXT_BOX, PI_TYPE::SLIDER,
                             PI_TYPE::STRING_LIST_SELECTOR};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // QML reads the kind through the meta-object.
        const QVariant type = rows[k]->property("type");
        ASSERT_TRUE(type.isValid()) << k;
        EXPECT_EQ(type.toInt(), static_cast<int>(kinds[k])) << k;
    }
    for (auto& row : rows) {
        EXPECT_EQ(row->get_label(), "Before");
        EXPECT_TRUE(row->get_enabled());
        // The base-class signal is named explicitly, so one spy type serves the five kinds of row.
        spies.push_back(std::make_unique<QSignalSpy>(row.get(), &QPropertyInterfaceBase::label_changed));
    }
    // One write to the shared label must reach each row exactly once and be readable through its
    // label property.
    label.set("After");
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k]->property("label").toString(), "After") << k;
        EXPECT_EQ(spies[k]->count(), 1) << k;
    }
}

TEST(property_rows_test, enabled_and_visible_signal_only_a_change) {
    stored_basic_property<QString> label(QString("Row"));
    QPIStaticText row(label);
    QSignalSpy enabled(&row, SIGNAL(enabled_changed()));
    QSignalSpy visible(&row, SIGNAL(visible_changed()));
    // A new row is already enabled and visible, so these calls change nothing.
    row.set_enabled(true);
    row.set_visible(true);
    EXPECT_EQ(enabled.count() + visible.count(), 0);
    row.set_enabled(false);
    row.set_visible(false);
    // Repeats the value set two lines earlier; the enabled count must stay at 1.
    row.set_enabled(false);
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_EQ(visible.count(), 1);
    EXPECT_FALSE(row.property("enabled").toBool());
}

// Monitors stay on the values after their row is gone; they must do nothing then.
TEST(property_rows_test, a_value_that_outlives_its_row_calls_nothing) {
    stored_basic_property<QString> label(QString("Row"));
    stored_basic_property<bool> b(false);
    stored_basic_property<std::string> s;
    stored_basic_property<double> d(0.0);
    stored_basic_property<unsigned> u(0U);
    stored_basic_property<value_descriptor_t<double>> rd;
    stored_basic_property<value_descriptor_t<unsigned>> ru;
    stored_basic_property<int> i(0);
    stored_basic_property<std::vector<QString>> texts({"a"});
    int binder_calls = 0;
    {
        // The rows live in this inner block while the values are declared outside it, so the rows
        // are destroyed first and their monitors are left behind on the values.
        QPIBoolType bool_row(label, b, "");
        // Callbacks added through monitor must fall silent with their row too. They count into a
        // variable that outlives the block, so a late call is seen as a number.
        bool_row.monitor([&binder_calls] { ++binder_calls; });
        QPIPillType pill(label, b, "");
        QPIStaticTextWithValue text(label, s);
        QPITextbox box(label, s, {0, 5, 1});
        box.monitor([&binder_calls] { ++binder_calls; });
        QPISlider slider(label, d, rd, QPISlider::default_format_value);
        QPISliderUnsigned slider_u(label, u, ru, QPISliderUnsigned::default_format_value);
        QPIStringListSelector selector(label, i, texts, "");
        QPIStringListSlider list_slider(label, i, texts);
        list_slider.monitor([&binder_calls] { ++binder_calls; });
    }
    // set_and_notify is used so that a notification goes out even where the value stays the same,
    // as with the index, which is already 0. For rows without a counter, the check is that these
    // calls run without touching a destroyed row.
    label.set_and_notify("Gone");
    b.set_and_notify(true);
    s.set_and_notify("x");
    d.set_and_notify(1.0);
    u.set_and_notify(2U);
    rd.set_and_notify({0, 1, 1});
    ru.set_and_notify({0, 1, 1});
    i.set_and_notify(0);
    texts.set_and_notify({"b"});
    EXPECT_EQ(binder_calls, 0);
}

TEST(property_rows_test, the_kept_storage_lives_exactly_as_long_as_the_row) {
    // Holds the label and value a row refers to when no one else owns them.
    struct storage {
        stored_basic_property<QString> label{QString("Demo Mode")};
        stored_basic_property<bool> value{false};
    };
    auto kept = std::make_shared<storage>();
    // The weak pointer shows when the storage is freed without keeping it alive itself.
    std::weak_ptr<storage> watch = kept;
    auto row = std::make_unique<QPIBoolType>(kept->label, kept->value, "");
    row->one_time_set_storage(kept);
    // Drops the test's own reference, leaving the row as the owner. The row refers to the label
    // and value inside the storage, so the write below would reach freed memory if the row had not
    // kept it.
    kept.reset();
    ASSERT_FALSE(watch.expired());
    row->set_value(true);
    EXPECT_TRUE(row->value());
    // The storage must go with the row. If something inside it held the row's pointer in turn, the
    // count would never reach zero and the storage would leak.
    row.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
