// The settings steps in the real window on the first simulated subwoofer: measured, calculated,
// then from the review's "Adjust Settings" through the speaker profiles (a profile renamed by
// typing), the speaker selection, the levels (the subwoofer raised by 1 dB) and the targets (the
// room gain at 3 dB), each step's edit written before the wizard moves on, to the calculation
// and back at the review.

#include <QQuickItem>
#include <QStringList>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "file_management/file.h"
#include "ui/screens/qor/qcalculate_screen.h"
#include "ui/screens/qor/qlevels_screen.h"
#include "ui/screens/qor/qreview_screen.h"
#include "ui/screens/qor/qspeaker_enables_screen.h"
#include "ui/screens/qor/qspeaker_profiles_screen.h"
#include "ui/screens/qor/qtargets_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qproperty_interface_base.h"
#include "ui/widgets/qsettings_graph.h"
#include "ui/widgets/qsettings_room_3d.h"
#include "settings_cards.h"
#include "window_driver.h"

namespace {

using namespace qor::test;
using walk::step;
using qor3_qml_cpp::QPropertyInterfaceBase;
using qor3_qml_cpp::screen_state;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;

// The accented letters lie outside ASCII, so the name shows whether typing, title and stored
// document keep the characters whole. It is decoded from UTF-8 here, as the stored name is when it
// is read back through fromStdString.
QString new_name() { return QString::fromUtf8("Salón Ü"); }

// These accessors ask the wizard anew on each call. The steps run long after their list is built,
// so they look the screen up when they need it instead of capturing a pointer early.
qor3_qml_cpp::qspeaker_profiles_screen* profiles() { return wizard()->get_speaker_profiles_screen(); }
qor3_qml_cpp::qspeaker_enables_screen* enables() { return wizard()->get_speaker_enables_screen(); }
qor3_qml_cpp::qlevels_screen* levels() { return wizard()->get_levels_screen(); }
qor3_qml_cpp::qtargets_screen* targets() { return wizard()->get_targets_screen(); }

// A reference to the back end's own document, not a copy, so a step that reads it sees what the
// wizard has written by then.
qor::file& document() { return walk::back().get_file(); }

// The card's first slider: on a speaker's levels card, its level.
template <class Card>
QPropertyInterfaceBase* first_slider(Card* card) {
    // Takes the rows in order and returns the first of slider type. If there is none, the fact
    // "missing_row" records which rows the card did have, and the null result tells the caller to
    // skip its edit.
    auto* rows = card->get_settings();
    for (int i = 0; i < rows->count(); ++i) {
        auto* row = rows->at(static_cast<std::size_t>(i));
        if (row->get_type() == qor3_qml_cpp::PI_TYPE_WRAPPER::PI_TYPE::SLIDER) return row;
    }
    fact("missing_row", QStringLiteral("a slider among ") + rows_of(card));
    return nullptr;
}

qor3_qml_cpp::QSettingsGraph* card_titled(qor3_qml_cpp::qt_vector<qor3_qml_cpp::QSettingsGraph>* cards,
                                          const QString& title) {
    // The first card with an equal title wins. A null list and a title that isn't there both give
    // null, so a waiting condition can call this before the cards exist.
    for (int i = 0; cards && i < cards->count(); ++i) {
        auto* card = cards->at(static_cast<std::size_t>(i));
        if (card->qml_get_graph()->get_title() == title) return card;
    }
    return nullptr;
}

// What each chart of a step draws, to tell which ones were drawn again.
struct chart_readings {
    // One map per card in the order of the cards, so that index i here belongs to card i of the
    // list it was read from. An empty map means that the card's chart has nothing plotted yet.
    std::vector<std::map<QString, double>> sums;

    static chart_readings of(qor3_qml_cpp::qt_vector<qor3_qml_cpp::QSettingsGraph>* cards) {
        chart_readings r;
        for (int i = 0; cards && i < cards->count(); ++i) {
            r.sums.push_back(plotted_sums(cards->at(static_cast<std::size_t>(i))->qml_get_graph()));
        }
        return r;
    }
    // Charts whose series changed since `before`.
    int changed_since(const chart_readings& before) const {
        // Readings are paired by position up to the shorter one: three charts against two compare
        // two pairs. The result counts charts, not series, so a chart with four changed series
        // adds 1.
        int changed = 0;
        for (std::size_t i = 0; i < sums.size() && i < before.sums.size(); ++i) {
            if (changed_series(before.sums[i], sums[i]) > 0) ++changed;
        }
        return changed;
    }
};

chart_readings& before_edit() {
    // Kept in a static because the condition and action of a step are separate functions without
    // captures. The levels step fills it and the targets step overwrites it, so the comparison for
    // the levels has to come before the targets are read.
    static chart_readings r;
    return r;
}

QString header_title() { return item_property("header", "title").toString(); }

// The steps from the review's offer to the review again.
std::vector<step> through_the_settings() {
    // Each entry pairs a condition to wait for with an action, and most conditions come true only
    // through an earlier action. Moving or removing an entry can therefore leave a later one
    // waiting for something that doesn't happen.
    std::vector<step> steps;
    steps.push_back({"adjust settings", [] { return prompt_button("prompt_secondary") == QLatin1String("Adjust Settings"); },
                     [] {
                         // The grid's "-" twice, so that the pictures show more than one card.
                         walk::back().decrease_grid_zoom();
                         walk::back().decrease_grid_zoom();
                         fact("grid_zoom", walk::back().get_grid_zoom());
                         // The secondary button is the one whose text the condition has just
                         // checked, and pressing it leads on to the speaker profiles.
                         answer_prompt("prompt_secondary");
                     }});

    // ---- speaker profiles -------------------------------------------------------------------
    steps.push_back({"profiles", [] { return step_ready("qor/customization/SpeakerProfile.qml", profiles()); },
                     [] {
                         fact("profiles_header", header_title());
                         fact("profiles_continue", profiles()->get_continue_button()->get_text());
                         auto* cards = profiles()->get_settings_cards();
                         fact("profiles_cards", cards->count());
                         auto* first = cards->at(0);
                         fact("profiles_first_title", first->qml_get_graph()->get_title());
                         fact("profiles_first_rows", rows_of(first));
                         // A missing row leaves this fact out instead of ending the walk on a null
                         // pointer.
                         if (auto* enable = row_labelled(first, QStringLiteral("Enable"))) {
                             fact("profiles_enable_on", enable->property("value").toBool());
                         }
                         fact("profiles_first_series", first->qml_get_graph()->get_series_count());
                         fact("profiles_legend", profiles()->get_legend()->get_names().join(QLatin1Char(',')));
                     }});
    // Pictures are taken in a step of their own, some ticks later, so that the window has had time
    // to draw what the previous step found or changed.
    steps.push_back({"profiles shown", after_ticks(20), [] { shoot_step("speaker_profiles"); }});
    // Typed into the first card's "Rename: " field as the user would.
    steps.push_back({"rename", [] { return visible_item("row_text_field") != nullptr; },
                     [] {
                         // The field lies below the card's chart, out of the window's view: it is
                         // given the focus as the Tab key would, then typed into.
                         QQuickItem* field = visible_item("row_text_field");
                         // An item gets active focus only in an active window, so the window is
                         // activated first. The keys below go to the window, which passes them to
                         // its focused item; the recorded fact tells whether that was the field.
                         activate(main_window());
                         field->forceActiveFocus(Qt::TabFocusReason);
                         fact("rename_field_focus", field->hasActiveFocus());
                         // Selects the old name so that the first character typed replaces it.
                         // Without this the new name would be joined to the old one.
                         QTest::keyClick(main_window(), Qt::Key_A, Qt::ControlModifier);
                         // Each character as the keyboard gives it, text included (most have no key code).
                         for (const QChar c : new_name()) {
                             // No Shift is given for the capitals: the text of the event already
                             // carries the case, as in "S" and "Ü".
                             QTest::sendKeyEvent(QTest::Click, main_window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
                         }
                     }});
    steps.push_back({"renamed",
                     [] { return profiles()->get_settings_cards()->at(0)->qml_get_graph()->get_title() == new_name(); },
                     [] {
                         auto* graph = profiles()->get_settings_cards()->at(0)->qml_get_graph();
                         fact("renamed_title", graph->get_title());
                         auto* rename = row_labelled(profiles()->get_settings_cards()->at(0), QStringLiteral("Rename: "));
                         fact("rename_row_value", rename ? rename->property("value").toString() : QStringLiteral("<none>"));
                     }});
    steps.push_back({"renamed shown", after_ticks(20),
                     [] {
                         fact("renamed_heading", card_heading(profiles()->get_settings_cards()->at(0)->qml_get_graph()));
                         shoot_step("profile_renamed");
                         invoke_action(profiles()->get_continue_button());
                     }});

    // ---- speaker selection -------------------------------------------------------------------
    steps.push_back({"selection", [] { return step_ready("qor/customization/SpeakerEnables.qml", enables()); },
                     [] {
                         // Read only after Continue has led to this step, so it shows the name as
                         // written to the document and not merely the one on the card. The first
                         // key of profile_progress picks the profile, which presumes that the
                         // document has at least one.
                         fact("stored_name", QString::fromStdString(document().speaker_mapping.profile_names.at(
                                                 document().profile_progress.begin()->first)));
                         fact("selection_header", header_title());
                         auto* rooms = enables()->get_settings_cards();
                         fact("selection_cards", rooms->count());
                         auto* room = rooms->at(0);
                         fact("selection_title", room->get_title());
                         fact("selection_rows", rows_of(room));
                         QStringList ids;
                         // The speaker ids arrive as variants and are turned into text so that
                         // they fit in one fact, joined by commas.
                         for (const QVariant& id : room->get_room()->get_speakers()) ids << id.toString();
                         fact("selection_room", ids.join(QLatin1Char(',')));
                         fact("selection_room_shown", room->get_room()->get_valid());
                         fact("selection_legend_shown", visible_item("settings_step_legend") != nullptr);
                     }});
    steps.push_back({"selection shown", after_ticks(20),
                     [] {
                         shoot_step("speaker_selection");
                         invoke_action(enables()->get_continue_button());
                     }});

    // ---- levels ------------------------------------------------------------------------------
    steps.push_back({"levels", [] { return step_ready("qor/customization/Levels.qml", levels()); },
                     [] {
                         fact("levels_header", header_title());
                         auto* cards = levels()->get_settings_cards();
                         QStringList titles;
                         // The titles are recorded in card order, which also shows how many cards
                         // the step has.
                         for (int i = 0; i < cards->count(); ++i) {
                             titles << cards->at(static_cast<std::size_t>(i))->qml_get_graph()->get_title();
                         }
                         fact("levels_cards", titles.join(QLatin1Char(',')));
                     }});
    steps.push_back({"levels plotted",
                     [] {
                         // Waits for the card and then for its chart. A reading taken while the
                         // chart is still empty would give the later comparison nothing to compare
                         // with.
                         auto* sub = card_titled(levels()->get_settings_cards(), QStringLiteral("Subwoofer"));
                         return sub && !plotted_sums(sub->qml_get_graph()).empty();
                     },
                     [] {
                         auto* sub = card_titled(levels()->get_settings_cards(), QStringLiteral("Subwoofer"));
                         fact("levels_sub_rows", rows_of(sub));
                         // Has to be read before the slider is set. Taken afterwards, it could
                         // already contain the change, and the next step would wait for a
                         // difference that never shows.
                         before_edit() = chart_readings::of(levels()->get_settings_cards());
                         if (auto* level = first_slider(sub)) {
                             const double was = level->property("value").toDouble();
                             fact("levels_sub_offset_before", QString::number(was));
                             // Raised relative to the value found: 0 becomes 1 and -2 becomes -1.
                             // The starting value is recorded above, so the stored offset can be
                             // checked against it.
                             level->setProperty("value", was + 1.0);
                         }
                     }});
    steps.push_back({"levels replotted",
                     [] { return chart_readings::of(levels()->get_settings_cards()).changed_since(before_edit()) > 0; },
                     [] {
                         auto* cards = levels()->get_settings_cards();
                         const chart_readings now = chart_readings::of(cards);
                         QStringList changed;
                         for (std::size_t i = 0; i < now.sums.size(); ++i) {
                             // Both readings are indexed alike, so this counts on the levels step
                             // keeping the same cards in the same order during the edit.
                             if (changed_series(before_edit().sums[i], now.sums[i]) > 0) {
                                 changed << cards->at(i)->qml_get_graph()->get_title();
                             }
                         }
                         fact("levels_replotted", changed.join(QLatin1Char(',')));
                     }});
    steps.push_back({"levels shown", after_ticks(20),
                     [] {
                         shoot_step("levels_raised");
                         invoke_action(levels()->get_continue_button());
                     }});

    // ---- targets -----------------------------------------------------------------------------
    steps.push_back({"targets", [] { return step_ready("qor/customization/Targets.qml", targets()); },
                     [] {
                         // The offset as stored once the levels step has been left. It takes the
                         // first speaker of the first profile, which is the raised subwoofer as
                         // long as that speaker comes first in the map.
                         fact("stored_sub_offset", QString::number(document().levels.begin()->second.speaker_level.begin()->second.db_offset));
                         fact("targets_header", header_title());
                         fact("targets_cards", targets()->get_settings_cards()->count());
                     }});
    steps.push_back({"targets plotted",
                     [] {
                         auto* cards = targets()->get_settings_cards();
                         // Unlike the levels step, this waits until no chart is empty, because the
                         // next step expects each of them to change. A chart first drawn after the
                         // reading could be mistaken for an effect of the edit.
                         for (int i = 0; i < cards->count(); ++i) {
                             if (plotted_sums(cards->at(static_cast<std::size_t>(i))->qml_get_graph()).empty()) return false;
                         }
                         return true;
                     },
                     [] {
                         before_edit() = chart_readings::of(targets()->get_settings_cards());
                         if (auto* gain = row_labelled(targets()->get_settings_cards()->at(0), QStringLiteral("Room Gain (dB)"))) {
                             fact("room_gain_before", QString::number(gain->property("value").toDouble()));
                             // A fixed value, not a raise as on the levels card. The next step
                             // waits for charts to change, so the gain must start at something
                             // other than 3.
                             gain->setProperty("value", 3.0);
                         }
                     }});
    steps.push_back({"targets replotted",
                     [] {
                         auto* cards = targets()->get_settings_cards();
                         // The number of changed charts must equal the number of cards: with two
                         // cards, one redrawn chart keeps the step waiting. The room gain is set
                         // on the first card alone, yet the whole step is expected to follow.
                         return chart_readings::of(cards).changed_since(before_edit()) == cards->count();
                     },
                     [] {
                         fact("targets_replotted", chart_readings::of(targets()->get_settings_cards()).changed_since(before_edit()));
                     }});
    steps.push_back({"targets shown", after_ticks(20),
                     [] {
                         shoot_step("targets_room_gain");
                         // The calculation the commit queues waits for its picture.
                         hold_the_pool_after(targets());
                         // Pressed only after the hold is arranged. In the other order the
                         // calculation could be over before the next step sees the screen busy.
                         invoke_action(targets()->get_continue_button());
                     }});

    // ---- calculation and review --------------------------------------------------------------
    steps.push_back({"calculating",
                     [] { return view_shown("qor/customization/Calculate.qml") && wizard()->get_calculate_screen()->get_busy(); },
                     [] {
                         fact("after_targets", current_view());
                         fact("calculate_text", visible_text("calculate_text"));
                         shoot_step("calculating");
                         // The held calculation can go on only from here, after the picture;
                         // without the release the review would not be reached.
                         release_the_pool();
                     }});
    steps.push_back({"review again",
                     [] {
                         // The view and the wizard's state must agree on the review and the
                         // calculation must have ended, so the document is read with its results
                         // settled.
                         return view_shown("qor/summary/Review.qml") && walk::back().get_run_qor_state() == RUN_QOR_STATE::REVIEW &&
                                !wizard()->get_calculate_screen()->get_busy();
                     },
                     [] {
                         const qor::file& doc = document();
                         // The profile is a pointer used as a key, and the lookups below share it,
                         // so the name, progress, levels and room gain recorded belong to the same
                         // profile.
                         auto const* profile = doc.profile_progress.begin()->first;
                         fact("final_name", QString::fromStdString(doc.speaker_mapping.profile_names.at(profile)));
                         // The progress is an enumeration and is recorded as its number, so
                         // reordering its values changes this fact.
                         fact("final_progress", static_cast<int>(doc.profile_progress.at(profile)));
                         const auto& lv = doc.levels.at(profile);
                         for (const auto& [speaker, level] : lv.speaker_level) {
                             // The fact's name is built for each speaker: one whose name() gives
                             // "X" is recorded as "final_offset_X". The joined string is a
                             // temporary that lives until the call returns, long enough for the
                             // pointer passed.
                             fact((std::string("final_offset_") + std::string(speaker->name())).c_str(), QString::number(level.db_offset));
                         }
                         fact("final_room_gain", QString::number(doc.target_customizations_map.at(profile).room_curve.room_gain_level));
                     }});
    steps.push_back({"review pictured", after_ticks(20), [] { shoot_step("review_after_settings"); }});
    return steps;
}

walk::scenario adjust_settings() {
    walk::scenario s;
    // The steps are given as a function, so the list is built when that function is called and not
    // while main sets up the scenario.
    s.steps = [] {
        std::vector<step> steps = steps_to_the_review_offer();
        // The parts join at the review's prompt: the steps before leave the offer open, and the
        // first step added here waits for its "Adjust Settings" button.
        for (auto& more : through_the_settings()) steps.push_back(std::move(more));
        // The upload offer is shown once per run: none now.
        for (auto& more : steps_to_quit()) steps.push_back(std::move(more));
        return steps;
    };
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    // The key is the name by which a scenario is asked for, so changing it here means changing it
    // wherever the walk is run.
    return walk::walk_main(argc, argv, {{"adjust_settings", adjust_settings()}});
}
