// The configuration step of a new document in the real window: the demo subwoofer connected
// through the device list, its room card and positions row, the edit committed by Continue or
// by a header click, then the microphone step and the measurement.

#include <QQmlContext>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "file_management/file.h"
#include "ui/qml_types/qt_device_handle.h"
#include "ui/qml_types/qt_microphone_handle.h"
#include "ui/screens/qor/qconfiguration_screen.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/shared/qmicrophone_selection_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qheader_element.h"
#include "ui/widgets/qheaders.h"
#include "ui/widgets/qpi_string_list.h"
#include "window_driver.h"

namespace {

using namespace qor::test;
using walk::step;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;

// The demo subwoofer the walk connects to.
constexpr const char* subwoofer_model = "Selcourt";

// Looked up afresh at each call, so no pointer into the back end is held from one step to the
// next.
qor3_qml_cpp::qrun_qor_controller* wizard() { return walk::back().get_run_qor_controller(); }
qor3_qml_cpp::qconfiguration_screen* configuration() { return wizard()->get_configuration_screen(); }

// Looks for the model name anywhere in the row's name, the same test that click_subwoofer() uses.
// The "listed" step waits for this, so the row is in the list before the click goes looking for
// it.
bool lists_subwoofer() {
    for (const auto& row : wizard()->get_discovery_screen()->device_rows()) {
        if (row->model_name().contains(QLatin1String(subwoofer_model))) return true;
    }
    return false;
}

// A real click on the row of the demo subwoofer.
void click_subwoofer() {
    click_device_row(
        [](const qor3_qml_cpp::qt_device_handle& d) { return d.model_name().contains(QLatin1String(subwoofer_model)); },
        QLatin1String(subwoofer_model));
}

// The configuration is shown, its cards built and every room ready.
bool configuration_ready() {
    // The order matters: the view is checked first, and the cards for null before they are
    // counted. A count above 0 is also what makes card(0) usable in the steps that wait for this.
    // Busy is checked too, because the screen can still be shown while a commit runs.
    return view_shown("qor/Configuration.qml") && configuration()->get_settings_cards() != nullptr &&
           configuration()->get_settings_cards()->count() > 0 && !configuration()->get_busy();
}

// 1 is the value of Image.Ready in Qt Quick. A property the item lacks reads as 0 or false, so an
// item without them counts as not ready, as does a null one.
bool picture_ready(QQuickItem* image) {
    return image && image->property("status").toInt() == 1 && image->property("has_own_size").toBool();
}

// The room's pictures are loaded in the background: the walls and the subwoofer are there.
bool room_pictured() {
    QQuickItem* subwoofer = visible_item("speaker_subwoofer_left");
    if (!subwoofer || !picture_ready(visible_item("room_background"))) return false;
    // The named item is a holder and the picture is one of its children. Having a status property
    // is what tells the picture apart, and the first child with one decides. With no such child
    // yet, the room counts as not pictured.
    for (QQuickItem* child : subwoofer->childItems()) {
        if (child->property("status").isValid()) return picture_ready(child);
    }
    return false;
}

// There is no range check here: callers ask for card 0, after configuration_ready() has seen at
// least one card.
qor3_qml_cpp::qsettings_room_3d* card(int i) {
    return configuration()->get_settings_cards()->at(static_cast<std::size_t>(i));
}

// The positions row of the profile-wide card.
qor3_qml_cpp::QPIStringListSelector* positions_row() {
    // The row is found by its type, not by its place or label, so the first string list on the
    // card is taken. The type check is also what makes the static_cast valid. Null if the card has
    // no such row, which callers have to check.
    auto* rows = card(0)->get_settings();
    for (int i = 0; i < rows->count(); ++i) {
        auto* row = rows->at(static_cast<std::size_t>(i));
        if (row->get_type() == qor3_qml_cpp::PI_TYPE_WRAPPER::PI_TYPE::STRING_LIST_SELECTOR) {
            return static_cast<qor3_qml_cpp::QPIStringListSelector*>(row);
        }
    }
    return nullptr;
}

// Records the same set of facts under a prefix, so two visits can be told apart: "shown" gives
// shown_cards, shown_row and so on, "second" gives second_cards. Needs the cards to be built,
// since it reads card 0 without a check.
void configuration_facts(const char* prefix) {
    const std::string p(prefix);
    auto* cards = configuration()->get_settings_cards();
    fact((p + "_cards").c_str(), cards->count());
    fact((p + "_title").c_str(), card(0)->get_title());
    QStringList speakers;
    for (const auto& id : card(0)->get_room()->get_speakers()) speakers << QString::number(id.toInt());
    fact((p + "_room").c_str(), speakers.join(QLatin1Char(',')));
    auto* row = positions_row();
    fact((p + "_row").c_str(), row ? row->get_label() : QStringLiteral("<none>"));
    fact((p + "_choices").c_str(), row ? row->values().join(QLatin1Char(',')) : QString());
    fact((p + "_chosen").c_str(), row && row->index() < row->values().size() ? row->values().at(row->index())
                                                                              : QStringLiteral("<none>"));
}

// Reads the count from the document's measurement context, not from the row on screen, so an edit
// that is not committed yet can be told from one that is. -1 means there is no context, which
// keeps that case apart from a count of 0.
int document_positions() {
    const qor::file& doc = walk::back().get_file();
    const qor::measurement_context* context = doc.measurement_metadata.get_measurement_context();
    return context ? static_cast<int>(context->get_position_count(doc.current_profile)) : -1;
}

// From the start screen to the configuration of the demo subwoofer.
std::vector<step> to_configuration() {
    // Each step is a name, a condition to wait for and the action to run once it holds. Both
    // scenarios start with these steps, and the last click leads on to the configuration.
    return {
        {"launch", [] { return walk::back_end_ready() && view_shown("launch/Launch.qml"); },
         [] { click_item("launch_start"); }},
        {"listed", [] { return view_shown("shared/Discovery.qml") && lists_subwoofer(); }, [] { click_subwoofer(); }},
        {"connected",
         [] { return wizard()->get_connecting_screen()->get_message() == QLatin1String("Connection Complete"); },
         [] { click_item("step_continue"); }},
    };
}

// Null when the header has fewer elements or the entry holds another type. In this walk 0 leads
// back to the configuration and 1 on to the measurement.
qor3_qml_cpp::qheader_element* main_header(int i) {
    const QVariantList elements = walk::back().get_header()->get_main_header();
    return i < elements.size() ? elements.at(i).value<qor3_qml_cpp::qheader_element*>() : nullptr;
}

// Closing the window brings up a question, so the end takes two steps: the close itself, then the
// answer once the prompt is open.
std::vector<step> then_quit() {
    return {
        {"close", [] { return true; }, [] { main_window()->close(); }},
        {"quit question", [] { return prompt_open(); }, [] { answer_prompt("prompt_secondary"); }},
    };
}

// 5 -> 6 positions, Continue, the demo microphone, the measurement.
walk::scenario continue_commits() {
    walk::scenario s;
    // The steps are built inside a lambda because main() calls this function before walk_main() is
    // entered. Nothing outside the lambda may touch the window or the back end.
    s.steps = [] {
        auto steps = to_configuration();
        std::vector<step> more{
            {"configuration", [] { return configuration_ready() && room_pictured(); },
             [] {
                 configuration_facts("shown");
                 fact("positions_before", document_positions());
                 shoot_step("configuration");
                 auto* row = positions_row();
                 // If "6" is not among the choices, indexOf gives -1 and the row is left alone.
                 // The "edited" condition then cannot hold, so the walk does not go on with a
                 // wrong count.
                 const int six = row ? row->values().indexOf(QStringLiteral("6")) : -1;
                 if (row && six >= 0) row->set_index(six);
             }},
            {"edited", [] { return positions_row() && positions_row()->values().at(positions_row()->index()) == "6"; },
             [] {
                 // Taken after the row has changed but before Continue is clicked. Together with
                 // positions_before and positions_after it shows at which point the document takes
                 // the new count.
                 fact("positions_edited_document", document_positions());
                 shoot_step("configuration_edited");
                 click_item("configuration_continue");
             }},
            {"microphone", [] { return view_shown("shared/MicrophoneSelection.qml"); },
             [] {
                 fact("positions_after", document_positions());
                 // True when the settings are gone, not when they are present.
                 fact("configuration_settings_after", configuration()->get_settings() == nullptr);
             }},
            {"microphones listed",
             [] { return wizard()->get_microphone_selection_screen()->get_microphones()->rowCount() > 0; },
             [] {
                 auto* list = wizard()->get_microphone_selection_screen()->get_microphones();
                 QStringList names;
                 int demo = -1;
                 for (int i = 0; i < list->rowCount(); ++i) {
                     // The handle is read from the model's first custom role. A row that yields
                     // none is still listed as "?", so the names keep the order and number of the
                     // rows.
                     auto* mic = list->data(list->index(i), Qt::UserRole + 1).value<qor3_qml_cpp::qt_microphone_handle*>();
                     names << (mic ? mic->property("name").toString() : QStringLiteral("?"));
                     if (mic && mic->property("name").toString() == QLatin1String("Demo")) demo = i;
                 }
                 fact("microphones", names.join(QLatin1Char(',')));
                 shoot_step("microphone");
                 wizard()->get_microphone_selection_screen()->on_microphone_selected(demo);
             }},
            {"measurement", [] { return view_shown("qor/measure/Measure.qml"); },
             [] {
                 fact("measurement_state", walk::back().get_run_qor_state() == RUN_QOR_STATE::MEASUREMENT);
                 fact("microphone_set", walk::back().get_microphone() != nullptr);
                 shoot_step("measurement");
             }},
        };
        // The order is fixed: the shared start, this scenario's own steps, then the quit, which
        // leaves no window for a later step.
        steps.insert(steps.end(), more.begin(), more.end());
        auto quit = then_quit();
        steps.insert(steps.end(), quit.begin(), quit.end());
        return steps;
    };
    return s;
}

// An edit, then a header click: the commit first, then the switch; back through the header the
// committed context shows; without an edit the header switches at once.
walk::scenario header_commits() {
    walk::scenario s;
    s.steps = [] {
        auto steps = to_configuration();
        std::vector<step> more{
            {"configuration", [] { return configuration_ready(); },
             [] {
                 // The other scenario picks 6; here it is 7, so the count has to come from this
                 // edit. No wait for the room's pictures is needed, as no screenshot is taken in
                 // this step.
                 auto* row = positions_row();
                 const int seven = row ? row->values().indexOf(QStringLiteral("7")) : -1;
                 if (row && seven >= 0) row->set_index(seven);
                 fact("measure_header", main_header(1) ? main_header(1)->get_text() : QStringLiteral("<none>"));
                 invoke_action(main_header(1));
                 // The commit runs: the step is still shown and busy.
                 fact("busy_after_click", configuration()->get_busy());
                 // Read in the same action as the click, because by the next step the commit may
                 // have finished and the state moved on.
                 fact("state_after_click", walk::back().get_run_qor_state() == RUN_QOR_STATE::CONFIGURATION);
             }},
            {"left", [] { return !view_shown("qor/Configuration.qml") && walk::back().get_run_qor_state() != RUN_QOR_STATE::CONFIGURATION; },
             [] {
                 // The step waits for both the view and the state to leave the configuration, and
                 // records where the header led instead of assuming it.
                 fact("left_to", current_view());
                 fact("positions_after_header", document_positions());
                 shoot_step("after_header");
                 invoke_action(main_header(0));
             }},
            {"second visit", [] { return configuration_ready() && room_pictured(); },
             [] {
                 // Nothing is edited on this visit before the facts are read, so the chosen value
                 // comes from what the header click committed.
                 configuration_facts("second");
                 shoot_step("second_visit");
                 invoke_action(main_header(1));
                 // Again read straight after the click. With no edit there is nothing to commit,
                 // so the state has already changed here, unlike at state_after_click.
                 fact("left_at_once", walk::back().get_run_qor_state() != RUN_QOR_STATE::CONFIGURATION);
                 fact("positions_unchanged", document_positions());
             }},
        };
        steps.insert(steps.end(), more.begin(), more.end());
        auto quit = then_quit();
        steps.insert(steps.end(), quit.begin(), quit.end());
        return steps;
    };
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    return walk::walk_main(argc, argv,
                           {{"continue_commits", continue_commits()}, {"header_commits", header_commits()}});
}
