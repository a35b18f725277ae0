// The end of the wizard in the real window on the first simulated subwoofer: measured through
// the real measurement procedure and the simulated recorder, the document is calculated, reviewed
// and uploaded to the simulated device. Every connection goes through a recording wrapper, which
// a scenario tells to drop sends so that the upload loses its connection.

#include <QAbstractListModel>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "file_management/file.h"
#include "procedures/lifetime_impl.h"
#include "simulator/demo_devices.h"
#include "simulator/device_shim.h"
#include "support/gate.h"
#include "ui/qml_types/qt_device_handle.h"
#include "ui/screens/qor/qcalculate_screen.h"
#include "ui/screens/qor/qconfiguration_screen.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/qor/qmeasurement_screen.h"
#include "ui/screens/shared/qmicrophone_selection_screen.h"
#include "ui/screens/qor/qreview_screen.h"
#include "ui/screens/qor/qupload_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qsettings_room_3d.h"
#include "window_driver.h"

namespace {

using namespace qor::test;
using walk::step;
using qor3_qml_cpp::screen_state;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;

// ---- what the scenarios share --------------------------------------------------------------

bool upload_shown() { return view_shown("qor/Upload.qml"); }

// The upload's title and result line lie inside the window and clear of the prompt's box: the
// names of those that do not, empty when both do.
QString lines_clear_of_the_prompt() {
    // All rectangles are brought into scene coordinates, where the window begins at 0,0, so items
    // from different parents can be compared.
    QQuickItem* box = visible_item("prompt_box");
    // Without a prompt the answer is a text of its own, as an empty one would read as both lines
    // being clear.
    if (!box) return QStringLiteral("<no prompt>");
    const QRectF prompt = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    const QRectF window(0, 0, main_window()->width(), main_window()->height());
    QStringList hidden;
    for (const char* name : {"upload_title", "upload_progress"}) {
        QQuickItem* line = visible_item(name);
        const QRectF r = line ? line->mapRectToScene(QRectF(0, 0, line->width(), line->height())) : QRectF();
        // An absent line counts as hidden, and so does one that lies only partly inside the
        // window, because contains asks for the whole rectangle.
        if (!line || r.intersects(prompt) || !window.contains(r)) hidden << QString::fromLatin1(name);
    }
    return hidden.join(QLatin1Char(','));
}

// Every share of the upload the screen reported, in order.
void follow_progress() {
    // Has to be called before the upload starts, or its first shares are missed. The text on the
    // screen is added only while the upload view is shown, since there is nothing to read before
    // that.
    QObject::connect(upload(), &qor3_qml_cpp::qupload_screen::percent_complete_changed, upload(), [] {
        fact("progress", upload()->get_percent_text());
        if (upload_shown()) fact("progress_shown", visible_text("upload_progress"));
    });
}

// The upload waits at this gate on its way (its third block), so that it can be pictured midway.
gate& upload_gate() {
    static gate g;
    return g;
}
void hold_the_upload() {
    // The wrapper around the current connection. Without one there is nothing to hold, and the run
    // reports that as a fact instead of failing on a null pointer.
    auto connection = last_connection();
    if (!connection) {
        fact("missing_connection", QStringLiteral("recording"));
        return;
    }
    // The callback outlives this function, so the count is shared with it and not a local
    // variable.
    auto blocks = std::make_shared<int>(0);
    connection->set_on_send([blocks](std::string_view text) {
        // Counts sends that begin with "PRGB1" and carry more than that, leaving out the query,
        // whose sixth character is "?". The count is raised last in the condition, so other
        // commands do not move it. It equals 3 once, so later blocks pass without waiting.
        if (text.rfind("PRGB1", 0) == 0 && text.size() > 5 && text[5] != '?' && ++*blocks == 3) upload_gate().wait();
    });
}

// The next sends of upload blocks (every third one) drop the connection, twice: once more than the
// command engine overcomes by itself, so that the user is asked.
void drop_the_upload() {
    // Arms the connection for the upload that follows, so it is called just before each upload
    // that is to fail.
    auto connection = last_connection();
    if (!connection) {
        fact("missing_connection", QStringLiteral("recording"));
        return;
    }
    auto blocks = std::make_shared<int>(0);
    // The same filter as in hold_the_upload, but matching at 3, 6, 9 and so on. Blocks sent again
    // are counted as well. The limit of 2 ends the dropping after the second loss, which lets a
    // later retry get through.
    connection->drop_on(
        [blocks](std::string_view text) { return text.rfind("PRGB1", 0) == 0 && text.size() > 5 && text[5] != '?' && ++*blocks % 3 == 0; },
        2);
}

// From the launch screen through the measurement to the review's upload offer. With `hold`, the
// calculation is held in the pool's queue until it has been pictured.
std::vector<step> to_the_review(bool hold) {
    // The steps end with the upload offer still open over the review; each scenario answers it in
    // its own way.
    std::vector<step> steps = steps_to_the_configuration();
    std::vector<step> rest = {
        {"configuration", [] { return configuration_ready() && positions_row() != nullptr; },
         [] {
             // Few positions keep the walk short.
             auto* row = positions_row();
             // Falls back to the first entry when "2" is not offered, as indexOf then gives -1.
             const int two = row->values().indexOf(QStringLiteral("2"));
             const int wanted = two >= 0 ? two : 0;
             fact("positions_chosen", row->values().value(wanted));
             // Setting the index only when it differs avoids setting off a change for nothing; the
             // next step waits until the screen is idle again.
             if (row->index() != wanted) row->set_index(wanted);
         }},
        {"configured", [] { return !configuration()->get_busy(); },
         [] { invoke_action(configuration()->get_continue_button()); }},
        {"microphones", [] { return view_shown("shared/MicrophoneSelection.qml") && demo_microphone_row() >= 0; },
         [] { wizard()->get_microphone_selection_screen()->on_microphone_selected(demo_microphone_row()); }},
        // Every position's pause is answered with Continue until the measurement is complete.
        {"measured",
         [] {
             // This condition also acts: whenever it is asked and finds the measurement paused, it
             // presses Continue. It holds only at the complete state, so the number of positions
             // does not matter.
             if (!measure_shown()) return false;
             if (measure()->get_state() == screen_state::paused) invoke_action(measure()->get_continue_button());
             return measure()->get_state() == screen_state::complete;
         },
         [hold] {
             shoot_step("measured");
             // The pool has to be held before Continue is pressed, because that press starts the
             // calculation, which could otherwise be over before it is pictured.
             if (hold) hold_the_pool();
             invoke_action(measure()->get_continue_button());
         }},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    if (hold) {
        steps.push_back({"calculating", [] { return calculate_shown() && wizard()->get_calculate_screen()->get_busy(); },
                         [] { fact("calculate_text", visible_text("calculate_text")); }});
        steps.push_back({"calculating shown", after_ticks(20),
                         [] {
                             shoot_step("calculating");
                             fact("calculate_indicator", item_property("calculate_indicator", "visible").toBool());
                             // Released after picture and facts are taken. Without this the
                             // calculation stays in the queue and the review offer does not come.
                             release_the_pool();
                         }});
    }
    steps.push_back({"review offer", [] { return review_shown() && prompt_open(); },
                     [] {
                         fact("review_header", item_property("header", "title").toString());
                         fact("review_header_shown", visible_text("header_title"));
                         fact("review_text", visible_text("review_text"));
                         fact("review_heading", visible_text("review_heading"));
                         fact("review_continue", review()->get_continue_button()->get_text());
                         // No list of cards gives -1, which tells it apart from a list that is
                         // present but empty.
                         auto* cards = review()->get_settings_cards();
                         fact("review_cards", cards ? cards->count() : -1);
                         fact("review_legend", review()->get_legend()->get_names().join(QLatin1Char(',')));
                         prompt_facts("offer");
                     }});
    steps.push_back({"review offer shown",
                     [] {
                         // A step of its own because the prompt can be open before the first
                         // card's graph has its three series. The count is tested before the first
                         // card is used.
                         auto* cards = review()->get_settings_cards();
                         return cards && cards->count() > 0 && cards->at(0)->qml_get_graph()->get_series_count() == 3;
                     },
                     [] {
                         auto* graph = review()->get_settings_cards()->at(0)->qml_get_graph();
                         fact("card_title", graph->get_title());
                         fact("card_series", graph->get_series_count());
                     }});
    steps.push_back({"review offer pictured", after_ticks(20), [] { shoot_step("review_offer"); }});
    return steps;
}

// Ends the run: the quit question, answered No.
std::vector<step> quit() {
    // The first step waits until no prompt is open, so the next one to open is the quit question.
    // The second step has no action; it only waits.
    return {
        {"quit", [] { return !prompt_open(); }, [] { main_window()->close(); }},
        {"quit question", [] { return prompt_open(); }, nullptr},
        // A click while the question still moves into place can land on the other button.
        {"quit question settled", after_ticks(15), [] { answer_prompt("prompt_secondary"); }},
    };
}

void append(std::vector<step>& to, std::vector<step> more) {
    for (auto& s : more) to.push_back(std::move(s));
}

// Facts of the upload view held midway, once it has reported some progress; then it goes on.
std::vector<step> uploading(const char* name) {
    // The gate stops the third block, so the upload cannot finish while these steps read and
    // picture it. name is kept as a pointer and has to outlive the steps, which a string literal
    // does.
    return {
        {"uploading", [] { return upload_shown() && upload()->get_busy() && upload()->get_percent_complete() > 0; },
         [name] {
             fact((std::string(name) + "_title").c_str(), visible_text("upload_title"));
             fact((std::string(name) + "_progress_text").c_str(), visible_text("upload_progress"));
         }},
        {"uploading shown", after_ticks(20),
         [name] {
             shoot_step(QString::fromLatin1(name));
             // Opened after the picture; until then the upload stands still at its third block.
             upload_gate().open();
         }},
    };
}

walk::scenario upload_the_correction() {
    walk::scenario s;
    // Holding the upload and reading back what was sent both work on the recorded connection, so
    // recording has to be set before the run begins.
    s.settings.record_connections = record_connection;
    s.steps = [] {
        std::vector<step> steps = to_the_review(true);
        steps.push_back({"upload now", [] { return true; },
                         [] {
                             follow_progress();
                             // Progress reporting and the gate are both in place before the prompt
                             // is answered, since the answer starts the upload. The condition of
                             // this step is simply true because the offer is already open.
                             hold_the_upload();
                             fact("device_name", walk::back().get_run_qor_controller()->get_device()->friendly_name());
                             answer_prompt("prompt_primary");
                         }});
        append(steps, uploading("uploading"));
        // An open prompt is not enough: the upload must also have stopped being busy, so that
        // title and progress line show their final texts.
        steps.push_back({"upload complete", [] { return upload_shown() && prompt_open() && !upload()->get_busy(); },
                         [] {
                             prompt_facts("complete");
                             fact("complete_title_text", visible_text("upload_title"));
                             fact("complete_progress_text", visible_text("upload_progress"));
                         }});
        steps.push_back({"upload complete pictured", after_ticks(20),
                         [] {
                             // Measured after the wait, when the prompt has had time to reach its
                             // place.
                             fact("complete_lines_clear", lines_clear_of_the_prompt());
                             shoot_step("upload_complete");
                             answer_prompt("prompt_primary");
                         }});
        steps.push_back({"back at the review", [] { return review_shown() && !review()->get_busy(); },
                         [] { fact("step_after_upload", static_cast<int>(walk::back().get_run_qor_state())); }});
        steps.push_back({"review again", after_ticks(40),
                         [] {
                             // Asked well after the return to the review, so that an offer opening
                             // again with some delay would be noticed.
                             fact("prompt_after_upload", prompt_open());
                             shoot_step("review_after_upload");
                             auto shim = connected_shim();
                             fact("state_PRGS1", shim ? QString::fromStdString(shim->read_value("PRGS1")) : "<none>");
                             fact("state_PRGF1", shim ? QString::fromStdString(shim->read_value("PRGF1")) : "<none>");
                             fact("sent_PRGF1", last_sent("PRGF1"));
                             fact("upload_name", QString::fromStdString(
                                                     qor3_qml_cpp::qupload_screen::upload_name(
                                                         walk::back().get_current_file_path())));
                         }});
        append(steps, quit());
        return steps;
    };
    return s;
}

// Two uploads in one run: the first loses its connection and is retried, the second loses it and
// is canceled. Each is armed separately by drop_the_upload.
walk::scenario upload_over_a_dropping_connection() {
    walk::scenario s;
    s.settings.record_connections = record_connection;
    s.steps = [] {
        std::vector<step> steps = to_the_review(false);
        steps.push_back({"upload now", [] { return true; },
                         [] {
                             // Armed before the answer, because the upload begins with it.
                             drop_the_upload();
                             answer_prompt("prompt_primary");
                         }});
        steps.push_back({"connection lost", [] { return upload_shown() && prompt_open(); },
                         [] {
                             prompt_facts("lost");
                             fact("lost_screen_error", visible_text("upload_error"));
                             // Tells how many sends were really dropped, so a prompt that came for
                             // another reason can be recognised; -1 stands for no connection.
                             fact("lost_drops", last_connection() ? last_connection()->drops() : -1);
                         }});
        steps.push_back({"connection lost pictured", after_ticks(20),
                         [] {
                             shoot_step("connection_lost");
                             answer_prompt("prompt_primary");  // Retry
                         }});
        steps.push_back({"retried",
                         [] {
                             // Right after Retry the old prompt can still be open, so the wait is
                             // for a prompt with another title. The text has to match the
                             // lost-connection title exactly, or the old prompt would end the
                             // wait.
                             return upload_shown() && prompt_open() &&
                                    prompt_title() != QLatin1String("QOR lost its connection with your audio device.");
                         },
                         [] {
                             prompt_facts("retried");
                             fact("retried_screen_error", upload()->get_error_message());
                         }});
        steps.push_back({"retried settled", after_ticks(15), [] { answer_prompt("prompt_primary"); }});
        steps.push_back({"review after the retry", [] { return review_shown() && !prompt_open(); },
                         [] {
                             // Read after the retry, to compare what the device holds with what
                             // was last sent despite the dropped connection.
                             auto shim = connected_shim();
                             fact("retried_PRGF1", shim ? QString::fromStdString(shim->read_value("PRGF1")) : "<none>");
                             fact("retried_sent_PRGF1", last_sent("PRGF1"));
                             // The two drops are used up by now, so the connection is armed again
                             // with a fresh count. Continue on the review then starts the second
                             // upload.
                             drop_the_upload();
                             invoke_action(review()->get_continue_button());
                         }});
        steps.push_back({"lost again", [] { return upload_shown() && prompt_open(); },
                         [] {
                             prompt_facts("lost_again");
                         }});
        steps.push_back({"lost again settled", after_ticks(15), [] { answer_prompt("prompt_secondary"); }});  // Cancel
        steps.push_back({"canceled",
                         [] {
                             // The same wait as after Retry: the lost-connection prompt has to
                             // give way to the one that reports the outcome.
                             return upload_shown() && prompt_open() &&
                                    prompt_title() != QLatin1String("QOR lost its connection with your audio device.");
                         },
                         [] {
                             prompt_facts("canceled");
                             fact("canceled_screen_error", upload()->get_error_message());
                         }});
        steps.push_back({"canceled pictured", after_ticks(20),
                         [] {
                             shoot_step("upload_canceled");
                             answer_prompt("prompt_primary");
                         }});
        // Only the view is awaited here. Whether a prompt is open is asked a little later, so that
        // one opening late is seen as well.
        steps.push_back({"review after the cancel", [] { return review_shown(); },
                         [] { fact("step_after_cancel", static_cast<int>(walk::back().get_run_qor_state())); }});
        steps.push_back({"review after the cancel pictured", after_ticks(20),
                         [] {
                             fact("prompt_after_cancel", prompt_open());
                             shoot_step("review_after_cancel");
                         }});
        append(steps, quit());
        return steps;
    };
    return s;
}

// The same way to the review with the professional mode off. Nothing is uploaded, so no connection
// is recorded.
walk::scenario the_offer_in_wizard_mode() {
    walk::scenario s;
    s.settings.professional_mode = false;
    s.steps = [] {
        std::vector<step> steps = to_the_review(false);
        steps.push_back({"review", [] { return true; },
                         [] {
                             // Declines the offer, which leaves the review itself free of the
                             // prompt for the picture.
                             answer_prompt("prompt_secondary");
                         }});
        steps.push_back({"reviewing", [] { return !prompt_open(); }, [] { shoot_step("wizard_review"); }});
        append(steps, quit());
        return steps;
    };
    return s;
}

}  // namespace

// Building the scenarios runs none of their steps; walk_main gets them by name together with the
// command line.
int main(int argc, char** argv) {
    return walk::walk_main(argc, argv,
                           {
                               {"upload_the_correction", upload_the_correction()},
                               {"upload_over_a_dropping_connection", upload_over_a_dropping_connection()},
                               {"the_offer_in_wizard_mode", the_offer_in_wizard_mode()},
                           });
}
