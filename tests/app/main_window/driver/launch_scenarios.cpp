// The launch view and the documents the application is asked to open: from the recent list, from
// the desktop while the release notes, the launch view, another mode or the first launch's
// windows are up, and the auto-save's offer; the Help menu's links.

#include <QMetaObject>
#include <QQuickWindow>

#include "file_management/file_manager.h"
#include "main_window_scenarios.h"
#include "ui/shell/back_end.h"
#include "ui/widgets/qprompt.h"

namespace qor::test::window_roads {

// The launch view, the fixture from the recent list, the Save As dialog, the quit question.
std::vector<step> launch_and_fixture() {
    // Kept in a named list instead of being returned at once, because the steps for quitting are
    // appended at the end.
    std::vector<step> steps{
        close_release_notes(),
        {"launch view", [] { return at_launch(the_back_end); },
         [] {
             QQuickWindow* w = main_window();
             fact("title_launch", w->title());
             fact("recent_rows", find_item(w, "recent_file_row") != nullptr);
             // The text is not on the item itself but on the object in its model property. The
             // chain is followed without null checks, so it relies on the launch view being up.
             fact("launch_start_text", find_item(w, "launch_start")->property("model").value<QObject*>()->property("text").toString());
             menu_facts("LAUNCH");
             shoot(w, shots, "launch_view");
             qor::test::click(w, find_item(w, "recent_file_row"));
         }},
        {"fixture opened", [] { return at_review(); },
         [] {
             // This step waits with at_review() and not with at_review_offer_aside() as the other
             // scenarios do, because the upload offer itself is to be recorded here.
             QQuickWindow* w = main_window();
             fact("title_review", w->title());
             fact("review_view", loader_view("run_qor_loader"));
             fact("review_heading", find_item(w, "review_heading")->property("text").toString());
             fact("review_continue", find_item(w, "review_continue")->isVisible());
             // The review offers the upload on its first visit; the offer is put aside here.
             fact("review_offer", back().get_prompt()->get_title());
             // Discarded after its title is read and before the menu facts and the screenshot, so
             // that those show the review without the prompt over it.
             back().get_prompt()->discard();
             fact("review_profiles", static_cast<int>(back().get_file().profile_progress.size()));
             menu_facts("REVIEW");
             shoot(w, shots, "review_fixture");
             // Comes last in the action, so the facts and the screenshot above are taken before
             // the dialog is asked for.
             trigger("item_save_as");
         }},
        {"save as dialog", [] { return find_object(main_window(), "save_as_dialog")->property("visible").toBool(); },
         [] {
             // The back end keeps its own flag beside the dialog's visible property. Both are read
             // again after the dismissal: the flag as the condition, the property as a fact.
             fact("show_save_as", back().get_show_save_as());
             fact("save_as_title", find_object(main_window(), "save_as_dialog")->property("title").toString());
         }},
        {"save as dialog drawn", [] { return true; }, [] { shoot_screen("save_as_dialog"); }},
        {"save as dismissed", [] { return true; },
         [] {
             // The dialog is known here only as a QObject, so reject is called by name through
             // Qt's meta-object system. A renamed method would show up at run time, not when
             // compiling. The next step waits for the back end's flag to fall, which shows that
             // the dismissal reached it.
             QMetaObject::invokeMethod(find_object(main_window(), "save_as_dialog"), "reject");
         }},
        {"back at review", [] { return !back().get_show_save_as(); },
         [] { fact("dialog_after_reject", find_object(main_window(), "save_as_dialog")->property("visible").toBool()); }},
    };
    // The steps can be moved out because the returned list is a temporary, which the loop keeps
    // alive until it ends.
    for (auto& s : quit_while_working("closing_application")) {
        steps.push_back(std::move(s));
    }
    return steps;
}

// Nothing here creates an auto-save, so one has to exist before the application starts; otherwise
// the offer step waits for a prompt that does not come.
std::vector<step> auto_save_offer() {
    return {
        close_release_notes(),
        {"offer", [] { return window_shown("main_window") && prompt_open(); },
         [] {
             prompt_facts("offer");
             shoot(main_window(), shots, "autosave_exists");
             answer_prompt("prompt_secondary");
         }},
        {"discarded", [] { return !prompt_open(); },
         [] {
             // Read only once the prompt is closed, so the fact tells whether the auto-save
             // outlived the refusal.
             fact("auto_save_after_discard", back().get_file_manager().has_auto_save());
             main_window()->close();
         }},
    };
}
std::vector<step> help_links() {
    return {
        close_release_notes(),
        {"help menu", [] { return at_launch(the_back_end); },
         [] {
             // All four items are triggered within one action, in the order of this list and with
             // no wait in between.
             for (const char* item : {"item_website", "item_product_support", "item_send_feedback", "item_social_media"}) {
                 trigger(item);
             }
             main_window()->close();
         }},
    };
}

// Does not begin with close_release_notes() like its neighbours, because the document has to
// arrive while that window is still up. The scenario closes the window itself.
std::vector<step> open_during_release_notes() {
    return {
        {"release notes", [] { return window_shown("release_notes_window"); },
         [] {
             // The event must come before the close. The other way round, this would repeat the
             // case of open_on_launch(), where the launch view is already showing.
             open_document_event(fixture_path);
             find_window("release_notes_window")->close();
         }},
        {"opened", [] { return at_review_offer_aside(); },
         [] {
             document_facts("opened");
             fact("title_opened", main_window()->title());
             find_window("main_window")->close();
         }},
        quit_question(),
    };
}

std::vector<step> open_on_launch() {
    return {
        close_release_notes(),
        {"launch", [] { return at_launch(the_back_end); },
         [] {
             // The document's facts are read twice: in the same action as the event, and again
             // once the review is up. The pair tells what opening changes at once and what only
             // later.
             open_document_event(fixture_path);
             document_facts("at_once");
         }},
        {"opened", [] { return at_review_offer_aside(); },
         [] {
             document_facts("opened");
             main_window()->close();
         }},
        quit_question(),
    };
}

// Asks for the document in another mode and records its facts there and again back at the launch
// view. As the review is not expected, the list ends on closing the window, without the
// quit_question() that follows an opened fixture.
std::vector<step> open_elsewhere() {
    return {
        close_release_notes(),
        {"data terminal", [] { return at_launch(the_back_end); }, [] { trigger("item_data_terminal"); }},
        {"in the data terminal",
         [] { return loader_shows("data_terminal_loader", "shared/Discovery.qml"); },
         [] {
             open_document_event(fixture_path);
             document_facts("elsewhere");
             trigger("item_home");
         }},
        {"home again", [] { return at_launch(the_back_end); }, [] {}},
        {"still not opened", [] { return true; },
         [] {
             // Read in a step of its own after the launch view is back, not in the action that
             // leaves the data terminal, so an opening that came with the return would be seen.
             document_facts("home");
             main_window()->close();
         }},
    };
}

// Sends the document at each stage of a first launch: the language window, the mode window and the
// main window. There is no release notes step, since the list goes from the mode window straight
// to the launch view.
std::vector<step> open_on_first_launch() {
    return {
        {"language window", [] { return window_shown("language_window"); },
         [] {
             // Sent before the click, while the language window is still up; the click moves on to
             // the next window. The mode window below follows the same order.
             open_document_event(fixture_path);
             qor::test::click(find_window("language_window"), find_item(find_window("language_window"), "language_en"));
         }},
        {"mode window", [] { return window_shown("mode_window"); },
         [] {
             open_document_event(fixture_path);
             qor::test::click(find_window("mode_window"), find_item(find_window("mode_window"), "mode_wizard"));
         }},
        {"main window", [] { return at_launch(the_back_end); },
         [] {
             open_document_event(fixture_path);
             // The only reading of the document's facts in this scenario, so it covers the outcome
             // of all three events together.
             document_facts("first_launch");
             main_window()->close();
         }},
    };
}

}  // namespace qor::test::window_roads
