// The header bar in the real window: the plain bar at the launch view and the auto review, the
// step bar with its profile pills in professional mode, and in German.

#include <QLocale>

#include <memory>
#include <string>

#include "foundation/speaker_model.h"
#include "main_window_scenarios.h"
#include "pals/common/audio/microphone_handle.h"
#include "procedures/connection_holder.h"
#include "ui/screens/base/qscreen_base.h"
#include "ui/shell/back_end.h"

namespace qor::test::window_roads {

// Reads the header bar out of the real window and records it as named facts for each state the
// scenarios bring about. A scenario moves the window to a state, waits until it is drawn, then
// calls header_facts with a prefix that keeps those facts apart from the ones of other states.
// Labels and states of bar elements are turned into text, so a whole row becomes one string. The
// steps share one back end: the mode, connection, microphone and profile name set at the review
// carry over to the levels steps, so their order matters.
QString label_of(QQuickItem* element) {
    if (!element) {
        return QStringLiteral("<none>");
    }
    if (QQuickItem* label = item_below(element, "label")) {
        return label->property("text").toString();
    }
    return element->property("label_text").toString();
}

// "Label:state" of the elements named <prefix>0, <prefix>1, ... below `in`, while shown.
QString elements_of(QQuickItem* in, const char* prefix, int most) {
    // Missing and hidden elements are skipped without a gap, so a place in the result is not the
    // element's index: with only 0 and 2 shown there are two entries. With none shown the result
    // is empty.
    QStringList shown;
    for (int i = 0; i < most; ++i) {
        // The index runs from 0 to most - 1, so elements numbered from most upward go unseen. The
        // temporary name lives until the lookup returns.
        QQuickItem* e = item_below(in, (std::string(prefix) + std::to_string(i)).c_str());
        if (e && e->isVisible()) {
            shown << label_of(e) + QLatin1Char(':') + e->state();
        }
    }
    return shown.join(QLatin1Char(','));
}

void header_facts(const std::string& at) {
    // Builds the fact's name, so "launch" and "basic" give "launch_basic". The returned string is
    // a temporary that lasts until the end of the statement, long enough for the c_str() passed to
    // fact().
    auto f = [&at](const char* name) { return at + "_" + name; };
    QQuickItem* basic = view_item("header_basic");
    QQuickItem* advanced = view_item("header_advanced");
    fact(f("basic").c_str(), item_visible(basic));
    fact(f("advanced").c_str(), item_visible(advanced));
    QQuickItem* logo = view_item("header_logo");
    // A missing logo and a disabled one both read false.
    fact(f("logo_enabled").c_str(), logo && logo->isEnabled());
    QQuickItem* help = view_item("header_help");
    fact(f("help").c_str(), help && help->isVisible());
    QObject* screen = back().get_current_screen();
    // Compares addresses: true only if the help button's target is the very screen object the back
    // end has current, and false if either is missing.
    fact(f("help_asks_screen").c_str(),
         help && screen && help->property("target").value<QObject*>() == screen);
    // Tests that the plain bar exists, not that it is visible, so a hidden bar still has its title
    // recorded. The step bar below is treated the same way.
    if (basic) {
        QQuickItem* title = item_below(basic, "header_title");
        fact(f("title").c_str(), title ? title->property("text").toString() : QStringLiteral("<none>"));
    }
    if (advanced) {
        fact(f("main").c_str(), elements_of(advanced, "header_main_", 4));
        // Searched below the third main element alone, so an item of that name elsewhere in the
        // bar does not count.
        QQuickItem* optional = item_below(item_below(advanced, "header_main_2"), "header_optional");
        fact(f("optional").c_str(), optional && optional->isVisible());
        const char* rows[] = {"header_measure_row", "header_customization_row"};
        for (const char* row : rows) {
            // These facts keep the row's full item name, for example "levels_header_measure_row",
            // unlike the short names made by f.
            fact((at + "_" + row).c_str(), elements_of(item_below(advanced, row), "header_arrow_", 4));
        }
        QQuickItem* profiles = item_below(advanced, "header_profile_row");
        // A hidden row reads as an empty string, the same as a visible row with no shown pill.
        fact(f("profiles").c_str(), item_visible(profiles) ? elements_of(profiles, "header_pill_", 4) : QString());
        QQuickItem* instruction = item_below(profiles, "header_pill_instruction");
        fact(f("profiles_instruction").c_str(),
             instruction ? instruction->property("text").toString() : QStringLiteral("<none>"));
        fact(f("measurements").c_str(), item_visible(item_below(advanced, "header_measurement_row")));
    }
}

// Profiles are told apart by address, so the step that waits for the switch compares
// current_profile with this pointer.
qor::speaker_profile const* const second_profile = &qor::basic_speaker_profile::profile2;

// Counts from zero, so header_pill(1) is the second pill. It is looked up on each call, so no step
// keeps a pill pointer across a change of view.
QQuickItem* header_pill(int i) {
    return item_below(view_item("header_profile_row"), ("header_pill_" + std::to_string(i)).c_str());
}

// The plain bar on the launch view and at the review in auto mode; the step bar at the levels in
// professional mode, whose second profile pill re-enters the levels with that profile.
std::vector<step> header_bar() {
    return {
        close_release_notes(),
        {"launch view", [] { return at_launch(the_back_end) && view_item("header_basic"); }, [] {}},
        drawn("launch drawn"),
        {"launch header", [] { return true; },
         [] {
             // Recorded before the click, which leaves the launch view.
             header_facts("launch");
             shoot(main_window(), shots, "header_launch");
             qor::test::click(main_window(), find_item(main_window(), "recent_file_row"));
         }},
        {"fixture opened", [] { return at_review_offer_aside() && view_item("header_basic"); }, [] {}},
        drawn("review drawn"),
        {"auto review header", [] { return true; },
         [] {
             header_facts("auto_review");
             shoot(main_window(), shots, "header_auto_review");
             // Mode, connection and microphone are set while the review is still up, so they are
             // in place when the levels are entered at the end of this action.
             back().get_app_settings_controller().set_app_mode(qor::app_mode::professional);
             back().set_connection(std::make_shared<qor::connection_holder>());
             back().set_microphone(std::make_shared<qor::microphone_handle>());
             // The user typed it: the document keeps it as UTF-8.
             back().get_file().speaker_mapping.profile_names.insert_or_assign(&qor::basic_speaker_profile::profile1,
                                                                              "Küche");
             // Comes last, so the new name is already stored when the levels come up.
             // insert_or_assign replaces a name the document may already hold for this profile.
             back().set_current_run_qor_state(RUN_QOR_STATE::LEVELS, &qor::basic_speaker_profile::profile1);
         }},
        {"levels header",
         [] {
             // Waits for the second pill as well as the view and the bar, because a later step
             // clicks that pill.
             return loader_shows("run_qor_loader", "qor/customization/Levels.qml") &&
                    item_visible(view_item("header_advanced")) && header_pill(1) != nullptr;
         },
         [] {}},
        drawn("levels drawn"),
        {"levels facts", [] { return true; },
         [] {
             header_facts("levels");
             shoot(main_window(), shots, "header_levels");
             qor::test::click(main_window(), header_pill(1));
         }},
        {"second profile",
         [] {
             // Asks for both sides of the switch: the document's current profile and the pill's
             // state on screen. Either one alone could be true before the other has followed.
             return back().get_file().current_profile == second_profile && header_pill(1) &&
                    header_pill(1)->state() == QLatin1String("active");
         },
         [] {}},
        drawn("second profile drawn"),
        {"second profile facts", [] { return true; },
         [] {
             // Stored as the enum's number, so renumbering RUN_QOR_STATE changes this fact even if
             // the step is the same.
             fact("second_step", static_cast<int>(back().get_run_qor_state()));
             fact("second_view", loader_view("run_qor_loader"));
             header_facts("levels_second");
             shoot(main_window(), shots, "header_levels_second_profile");
             main_window()->close();
         }},
        quit_question(),
    };
}

// Professional mode in German: the step bar at the review without the English-only mark.
std::vector<step> header_german() {
    // Sets neither the language nor the mode, so the application must start with both. The wait
    // for header_advanced does not end if the plain bar is shown instead.
    return {
        close_release_notes(),
        {"launch view", [] { return at_launch(the_back_end); },
         [] { qor::test::click(main_window(), find_item(main_window(), "recent_file_row")); }},
        {"fixture opened", [] { return at_review_offer_aside() && item_visible(view_item("header_advanced")); }, [] {}},
        drawn("review drawn"),
        {"review header", [] { return true; },
         [] {
             // Records the default locale the facts below were taken in, so a run in the wrong
             // language can be recognised.
             fact("locale", QLocale().name());
             header_facts("german_review");
             shoot(main_window(), shots, "header_german_review");
             main_window()->close();
         }},
        quit_question(),
    };
}

}  // namespace qor::test::window_roads
