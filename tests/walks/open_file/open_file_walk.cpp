// Opening saved documents in the real window: two documents of the room stand-in sit in the
// launch screen's recent list, one sound and one cut short. The sound one, clicked in the list,
// shows the opening view and then the step its stage leads to; the cut one is reported as
// corrupted with its path and leads back to the launch screen. And a 5.1 document measured for
// two speaker profiles and saved before its mapping was accepted, opened from the list and walked
// without a device through the speaker profiles, the speaker selection and each profile's levels
// and targets up to the calculation.

#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "support/profiles/calculated_document.h"
#include "support/profiles/test_families.h"
#include "support/rooms/pipeline_room.h"
#include "ui/qml_types/string_helper.h"
#include "ui/screens/qor/qcalculate_screen.h"
#include "ui/screens/qor/qlevels_screen.h"
#include "ui/qml_types/qt_device_information.h"
#include "ui/screens/qor/qopen_file_screen.h"
#include "ui/screens/qor/qspeaker_enables_screen.h"
#include "ui/screens/qor/qspeaker_profiles_screen.h"
#include "ui/screens/qor/qtargets_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qheader_element.h"
#include "ui/widgets/qheaders.h"
#include "ui/widgets/qproperty_interface_base.h"
#include "ui/widgets/qsettings_graph.h"
#include "ui/widgets/qsettings_room_3d.h"
#include "ui/widgets/qt_3d_room.h"
#include "settings_cards.h"
#include "support/step_documents.h"
#include "window_driver.h"

namespace {

using namespace qor::test;
using walk::step;
using APP_STATE = qor3_qml_cpp::back_end_base::APP_STATE;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;
using qor3_qml_cpp::QPropertyInterfaceBase;
using qor3_qml_cpp::screen_state;

qor::mini_pals::logging::LocalLogger LOG_OPEN_WALK("OPEN_FILE_WALK");

std::string sound_path;
std::string cut_path;

qor3_qml_cpp::qopen_file_screen* opening() { return walk::back().get_run_qor_controller()->get_open_file_screen(); }

std::filesystem::path documents() { return std::filesystem::path(std::getenv("HOME")) / "Documents"; }

// The room stand-in's fronts and subwoofer at one position, customised up to the targets: quick
// to open, and every profile past measuring.
qor::file room_document(qor::worker_threadpool& pool) {
    wizard_choices choices;
    choices.stop_at = qor::file_progress::customizing_targets;
    return calculated_room_document(pool, LOG_OPEN_WALK, fronts_and_subwoofer(), 1, {&qor::basic_speaker_profile::profile1},
                                    2, choices);
}

// Both saved with a file manager on the application's folder, so that the launch screen lists
// them; the cut one loses the second half of its text afterwards.
void seed_documents() {
    walk::prepare_document_folders(documents());
    install_room_family();
    qor::worker_threadpool pool(4);
    qor::file_manager files(walk::config_folder().string(), pool);
    const qor::file doc = room_document(pool);
    sound_path = (documents() / "Living room.qor3").string();
    cut_path = (documents() / "Cut short.qor3").string();
    if (!files.save_as(cut_path, doc) || !files.save_as(sound_path, doc)) throw std::runtime_error("cannot save");
    std::filesystem::resize_file(cut_path, std::filesystem::file_size(cut_path) / 2);
}

QQuickItem* recent_row(const std::string& path) {
    for (QQuickItem* row : items_named("recent_file_row")) {
        if (row->property("file_path").toString() == QString::fromStdString(path)) return row;
    }
    return nullptr;
}

bool opening_shown() {
    return view_shown("qor/OpenFile.qml") && walk::back().get_run_qor_state() == RUN_QOR_STATE::OPENING_FILE &&
           opening()->get_busy() && !opening()->get_device()->model_name().isEmpty();
}

void view_facts(const char* prefix) {
    const std::string p(prefix);
    fact((p + "_title").c_str(), item_property("open_file_title", "text").toString());
    fact((p + "_message").c_str(), item_property("open_file_message", "text").toString());
    fact((p + "_device_loading").c_str(), item_property("open_file_device", "show_loading").toBool());
    fact((p + "_device_model").c_str(), item_property("open_file_device", "model_name").toString());
    fact((p + "_continue_enabled").c_str(), opening()->get_continue_button()->get_enabled());
    fact((p + "_cancel_enabled").c_str(), opening()->get_cancel_button()->get_enabled());
}

}  // namespace

// moc reads no class of an unnamed namespace.
namespace open_file_walk {

// Reads the opening view once: at the tick that sees it, or the moment the view shows the
// document's device. Under load the reading and the check can outlast the view's minimum time;
// the opening then ends in the same turn of the event loop that shows the device, before any tick
// of the walk could see the view.
class opening_reader : public QObject {
    Q_OBJECT

public:
    opening_reader(const char* prefix, QString shot) : QObject(main_window()), prefix_(prefix), shot_(std::move(shot)) {
        QObject* loader = find_object(main_window(), QStringLiteral("run_qor_loader"));
        if (loader) connect(loader, SIGNAL(loaded()), this, SLOT(view_loaded()));
    }

    void read() {
        if (read_) return;
        read_ = true;
        view_facts(prefix_);
        shoot_step(shot_);
    }
    bool has_read() const { return read_; }

public slots:
    // Connected once the view is made, after its device picture's own binding, so that the read
    // sees the name the picture took.
    void view_loaded() {
        if (device_ || loader_view("run_qor_loader") != QLatin1String("qor/OpenFile.qml")) return;
        device_ = connect(opening()->get_device(), &qor3_qml_cpp::qt_device_information::changed, this, [this] {
            if (opening_shown()) read();
        });
    }

private:
    const char* prefix_;
    QString shot_;
    bool read_ = false;
    QMetaObject::Connection device_;
};

}  // namespace open_file_walk

namespace {

using open_file_walk::opening_reader;

opening_reader* reader = nullptr;

void read_the_opening_of(const char* prefix, QString shot) {
    if (reader) reader->deleteLater();
    reader = new opening_reader(prefix, std::move(shot));
}

bool opening_read() { return reader && (reader->has_read() || opening_shown()); }

std::vector<step> open_both() {
    return {
        {"launch", [] { return at_launch() && recent_row(sound_path) && recent_row(cut_path); },
         [] {
             fact("recent_rows", static_cast<int>(items_named("recent_file_row").size()));
             shoot_step("launch");
             read_the_opening_of("opening", QStringLiteral("opening"));
             click(main_window(), recent_row(sound_path));
         }},
        {"opening", [] { return opening_read(); }, [] { reader->read(); }},
        {"opened", [] { return walk::back().get_run_qor_state() != RUN_QOR_STATE::OPENING_FILE && !prompt_open(); },
         [] {
             fact("next_step", static_cast<int>(walk::back().get_run_qor_state()));
             fact("next_view", current_view());
             fact("opened_serial", QString::fromStdString(walk::back().get_file().info.serial_number));
         }},
        {"next step drawn", [] { return current_view() != QLatin1String("qor/OpenFile.qml"); },
         [] {
             shoot_step("next_step");
             walk::back().go_to_open_file(QString::fromStdString(cut_path));
         }},
        // Working on the opened document, the application asks whether to save it first.
        {"save question", [] { return prompt_open(); },
         [] {
             prompt_facts("save_question");
             answer_prompt("prompt_secondary");
         }},
        {"corrupted", [] { return prompt_open() && prompt_title() == QLatin1String("File Corrupted"); },
         [] {
             prompt_facts("corrupted");
             fact("corrupted_view", current_view());
             shoot_step("corrupted");
             answer_prompt("prompt_primary");
         }},
        {"back at launch", [] { return view_shown("launch/Launch.qml") && !prompt_open(); },
         [] {
             fact("back_at_launch", walk::back().get_current_state() == APP_STATE::LAUNCH);
             main_window()->close();
         }},
    };
}

// ---- a document of two speaker profiles, saved before its mapping was accepted ----------------

std::string two_profile_path;

void seed_two_profile_document() {
    walk::prepare_document_folders(documents());
    qor::worker_threadpool pool(4);
    // Only the Fronts are reference groups, so that the other groups have switches.
    const qor::file doc = two_profile_room_at(pool, qor::file_progress::customizing_mappings);
    // The document's model is a variant of the stand-in: the application looks it up too.
    install_test_family(&step_room_model());
    qor::file_manager files(walk::config_folder().string(), pool);
    two_profile_path = (documents() / "Two profiles.qor3").string();
    if (!files.save_as(two_profile_path, doc)) throw std::runtime_error("cannot save");
}

qor3_qml_cpp::qspeaker_profiles_screen* profiles() { return wizard()->get_speaker_profiles_screen(); }
qor3_qml_cpp::qspeaker_enables_screen* enables() { return wizard()->get_speaker_enables_screen(); }
qor3_qml_cpp::qlevels_screen* levels() { return wizard()->get_levels_screen(); }
qor3_qml_cpp::qtargets_screen* targets() { return wizard()->get_targets_screen(); }

RUN_QOR_STATE run_state() { return walk::back().get_run_qor_state(); }

QString profile_name(qor::speaker_profile const* profile) {
    const auto& names = walk::back().get_file().speaker_mapping.profile_names;
    return profile && names.contains(profile) ? QString::fromStdString(names.at(profile)) : QStringLiteral("-");
}

QString step_name(RUN_QOR_STATE state) {
    switch (state) {
        case RUN_QOR_STATE::OPENING_FILE: return QStringLiteral("opening");
        case RUN_QOR_STATE::SPEAKER_PROFILES: return QStringLiteral("profiles");
        case RUN_QOR_STATE::SPEAKER_ENABLES: return QStringLiteral("selection");
        case RUN_QOR_STATE::LEVELS: return QStringLiteral("levels");
        case RUN_QOR_STATE::TARGETS: return QStringLiteral("targets");
        case RUN_QOR_STATE::CALCULATING: return QStringLiteral("calculating");
        case RUN_QOR_STATE::REVIEW: return QStringLiteral("review");
        default: return QString::number(static_cast<int>(state));
    }
}

// Every wizard step the back-end enters (each entry makes the header anew), as
// "<step>:<profile's name>", in order.
QStringList& entered() {
    static QStringList steps;
    return steps;
}

void record_entered_steps() {
    QObject::connect(&walk::back(), &qor3_qml_cpp::back_end_base::header_changed, &walk::back(), [] {
        entered() << step_name(run_state()) + QLatin1Char(':') + profile_name(walk::back().get_file().current_profile);
    });
}

// When the opening started, for how long the opening view was shown.
std::chrono::steady_clock::time_point& opening_started() {
    static std::chrono::steady_clock::time_point at;
    return at;
}

QString card_titles(qor3_qml_cpp::qt_vector<qor3_qml_cpp::QSettingsGraph>* cards) {
    QStringList titles;
    for (int i = 0; cards && i < cards->count(); ++i) {
        titles << cards->at(static_cast<std::size_t>(i))->qml_get_graph()->get_title();
    }
    return titles.join(QLatin1Char(','));
}

// The second profile's card on the speaker-profiles step.
qor3_qml_cpp::QSettingsGraph* profile_b_card() {
    auto* cards = profiles()->get_settings_cards();
    return cards && cards->count() > 1 ? cards->at(1) : nullptr;
}

void profile_card_facts(const char* prefix, qor3_qml_cpp::QSettingsGraph* card) {
    const std::string p(prefix);
    fact((p + "_title").c_str(), card->qml_get_graph()->get_title());
    fact((p + "_rows").c_str(), rows_of(card));
    fact((p + "_series").c_str(), card->qml_get_graph()->get_series_count());
    fact((p + "_plotted").c_str(), static_cast<int>(plotted_sums(card->qml_get_graph()).size()));
}

// ---- the speaker selection's first room ----------------------------------------------------

qor3_qml_cpp::qsettings_room_3d* first_room() { return enables()->get_settings_cards()->at(0); }

QStringList room_speakers() {
    QStringList ids;
    for (const QVariant& id : first_room()->get_room()->get_speakers()) ids << id.toString();
    return ids;
}

// The switch of the first group that can be switched: its row index, -1 for none.
int switched_group_row() {
    static int row = -1;
    if (row < 0) {
        auto* rows = first_room()->get_settings();
        for (int i = 0; i < rows->count(); ++i) {
            if (rows->at(static_cast<std::size_t>(i))->get_enabled()) {
                row = i;
                break;
            }
        }
    }
    return row;
}

// The room places of the first profile's measured speakers in the group that row is labelled with.
QStringList group_speakers(const QString& label) {
    const qor::file& doc = walk::back().get_file();
    auto const* profile = doc.profile_progress.begin()->first;
    const auto& measured = doc.combined_measurements.at(doc.speaker_mapping.source_measurements.at(profile));
    QStringList ids;
    for (const auto& [spkr, curve] : measured) {
        if (qor3_qml_cpp::string_helper::get_translation(spkr->combination()) == label) {
            ids << QString::number(static_cast<int>(
                       doc.measurement_metadata.get_measurement_context()->speaker_id(spkr, profile)));
        }
    }
    return ids;
}

QPropertyInterfaceBase* group_switch() {
    const int row = switched_group_row();
    return row < 0 ? nullptr : first_room()->get_settings()->at(static_cast<std::size_t>(row));
}

// The most times one speaker stood in the room at once, over every change of the room.
int& most_times_shown() {
    static int most = 0;
    return most;
}

void watch_room_for_doubles() {
    qor3_qml_cpp::qt_3d_room* room = first_room()->get_room();
    QObject::connect(room, &qor3_qml_cpp::qt_3d_room::speakers_changed, room, [room] {
        const QVariantList ids = room->get_speakers();
        for (const QVariant& id : ids) most_times_shown() = std::max(most_times_shown(), static_cast<int>(ids.count(id)));
    });
}

// The switches' runs are debounced on the pool and post their changes to the GUI thread: they
// are done once the pool has stayed idle across a few polls (each poll runs the GUI thread's
// events first).
std::function<bool()> switches_settled() {
    auto idle_polls = std::make_shared<int>(0);
    return [idle_polls] {
        qor::worker_threadpool& pool = *walk::back().tp();
        *idle_polls = pool.queued_count() == 0 && pool.running_count() == 0 ? *idle_polls + 1 : 0;
        return *idle_polls >= 5;
    };
}

// ---- each profile's levels and targets -----------------------------------------------------

// Entries of entered() that were acted on, to tell a new visit from the one acted on.
int& visits_acted() {
    static int n = 0;
    return n;
}

bool levels_or_targets_ready() {
    if (entered().size() <= visits_acted()) return false;
    if (prompt_open()) return false;
    if (run_state() == RUN_QOR_STATE::LEVELS) return step_ready("qor/customization/Levels.qml", levels());
    if (run_state() == RUN_QOR_STATE::TARGETS) return step_ready("qor/customization/Targets.qml", targets());
    return false;
}

void visit_steps(std::vector<step>& steps, int visit) {
    static const char* names[] = {"per-profile step 1", "per-profile step 2", "per-profile step 3", "per-profile step 4"};
    steps.push_back({names[visit], [] { return levels_or_targets_ready(); },
                     [visit] {
                         visits_acted() = static_cast<int>(entered().size());
                         const bool at_levels = run_state() == RUN_QOR_STATE::LEVELS;
                         const QString seen = step_name(run_state()) + QLatin1Char(':') +
                                              profile_name(walk::back().get_file().current_profile);
                         const std::string p = "visit" + std::to_string(visit + 1);
                         fact((p + "_step").c_str(), seen);
                         fact("entered_steps", entered().join(QLatin1Char(',')));
                         fact((p + "_header").c_str(), item_property("header", "title").toString());
                         fact((p + "_cards").c_str(), card_titles(at_levels ? levels()->get_settings_cards()
                                                                             : targets()->get_settings_cards()));
                     }});
    steps.push_back({"per-profile step shown", after_ticks(20), [visit] {
                         const bool at_levels = run_state() == RUN_QOR_STATE::LEVELS;
                         shoot_step(QStringLiteral("two_profiles_") + step_name(run_state()) + QLatin1Char('_') +
                                    QString::number(walk::back().get_file().current_profile ==
                                                            &qor::basic_speaker_profile::profile1
                                                        ? 1
                                                        : 2));
                         // The last targets' commit queues the calculation: it waits for its picture.
                         if (visit == 3) hold_the_pool_after(targets());
                         invoke_action(at_levels ? levels()->get_continue_button() : targets()->get_continue_button());
                     }});
}

std::vector<step> two_profiles_from_the_list() {
    std::vector<step> steps;
    steps.push_back({"launch", [] { return view_shown("launch/Launch.qml") && recent_row(two_profile_path); },
                     [] {
                         record_entered_steps();
                         // The grid's "-" twice, so that the pictures show both profiles' cards.
                         walk::back().decrease_grid_zoom();
                         walk::back().decrease_grid_zoom();
                         opening_started() = std::chrono::steady_clock::now();
                         read_the_opening_of("opening", QStringLiteral("two_profiles_opening"));
                         click(main_window(), recent_row(two_profile_path));
                     }});
    steps.push_back({"opening", [] { return opening_read(); }, [] { reader->read(); }});
    steps.push_back({"opened", [] { return run_state() != RUN_QOR_STATE::OPENING_FILE || prompt_open(); },
                     [] {
                         const auto shown = std::chrono::steady_clock::now() - opening_started();
                         fact("opening_ms",
                              static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(shown).count()));
                         fact("opened_prompt", prompt_open() ? prompt_title() : QStringLiteral("<none>"));
                     }});
    // Opening accepts the mapping as it was saved (every profile it enables goes on at its
    // speaker selection): the wizard goes on there, and the user goes back to the profiles
    // through the header.
    steps.push_back({"opened at the selection",
                     [] {
                         return current_view() != QLatin1String("qor/OpenFile.qml") && !prompt_open() &&
                                (run_state() != RUN_QOR_STATE::SPEAKER_ENABLES ||
                                 step_ready("qor/customization/SpeakerEnables.qml", enables()));
                     },
                     [] {
                         fact("opened_step", step_name(run_state()));
                         fact("opened_view", current_view());
                         fact("opened_header", item_property("header", "title").toString());
                         fact("opened_connected", walk::back().get_connection() != nullptr);
                     }});
    steps.push_back({"opened shown", after_ticks(20),
                     [] {
                         shoot_step("two_profiles_opened");
                         const QVariantList sub_steps = walk::back().get_header()->get_customization_header();
                         auto* to_profiles =
                             sub_steps.isEmpty() ? nullptr : sub_steps.front().value<qor3_qml_cpp::qheader_element*>();
                         fact("header_to_profiles", to_profiles ? to_profiles->get_text() : QStringLiteral("<none>"));
                         invoke_action(to_profiles);
                     }});

    // ---- speaker profiles, without a device ----------------------------------------------------
    steps.push_back({"profiles",
                     [] {
                         return run_state() == RUN_QOR_STATE::SPEAKER_PROFILES && !prompt_open() &&
                                step_ready("qor/customization/SpeakerProfile.qml", profiles()) && profile_b_card() &&
                                !plotted_sums(profile_b_card()->qml_get_graph()).empty();
                     },
                     [] {
                         fact("profiles_view", current_view());
                         fact("profiles_header", item_property("header", "title").toString());
                         fact("profiles_connected", walk::back().get_connection() != nullptr);
                         fact("profiles_cards", card_titles(profiles()->get_settings_cards()));
                         profile_card_facts("profile_a", profiles()->get_settings_cards()->at(0));
                         profile_card_facts("profile_b", profile_b_card());
                     }});
    steps.push_back({"profiles shown", after_ticks(20),
                     [] {
                         shoot_step("two_profiles_speaker_profiles");
                         if (auto* enable = row_labelled(profile_b_card(), QStringLiteral("Enable"))) {
                             enable->setProperty("value", false);
                         }
                     }});
    steps.push_back({"profile b off",
                     [] {
                         auto* card = profile_b_card();
                         return card->qml_get_graph()->get_series_count() == 0 &&
                                plotted_sums(card->qml_get_graph()).empty();
                     },
                     [] { profile_card_facts("profile_b_off", profile_b_card()); }});
    steps.push_back({"profile b off shown", after_ticks(20),
                     [] {
                         shoot_step("two_profiles_profile_b_off");
                         if (auto* enable = row_labelled(profile_b_card(), QStringLiteral("Enable"))) {
                             enable->setProperty("value", true);
                         }
                     }});
    steps.push_back({"profile b on",
                     [] {
                         auto* card = profile_b_card();
                         return !plotted_sums(card->qml_get_graph()).empty();
                     },
                     [] { profile_card_facts("profile_b_on", profile_b_card()); }});
    steps.push_back({"profile b on shown", after_ticks(20),
                     [] {
                         shoot_step("two_profiles_profile_b_on");
                         invoke_action(profiles()->get_continue_button());
                     }});

    // ---- speaker selection -------------------------------------------------------------------
    steps.push_back({"selection",
                     [] {
                         return run_state() == RUN_QOR_STATE::SPEAKER_ENABLES && !prompt_open() &&
                                step_ready("qor/customization/SpeakerEnables.qml", enables());
                     },
                     [] {
                         fact("selection_header", item_property("header", "title").toString());
                         QStringList titles;
                         auto* rooms = enables()->get_settings_cards();
                         for (int i = 0; i < rooms->count(); ++i) {
                             titles << rooms->at(static_cast<std::size_t>(i))->get_title();
                         }
                         fact("selection_cards", titles.join(QLatin1Char(',')));
                         fact("selection_rows", rows_of(first_room()));
                         fact("selection_before", room_speakers().join(QLatin1Char(',')));
                         watch_room_for_doubles();
                         if (auto* group = group_switch()) {
                             fact("selection_group", group->get_label());
                             fact("selection_group_speakers", group_speakers(group->get_label()).join(QLatin1Char(',')));
                             // Off and on again at once, as a quick double click would.
                             group->setProperty("value", false);
                             group->setProperty("value", true);
                         } else {
                             fact("missing_row", QStringLiteral("a group switch among ") + rows_of(first_room()));
                         }
                     }});
    steps.push_back({"selection off and on settled", switches_settled(),
                     [] {
                         fact("selection_off_on", room_speakers().join(QLatin1Char(',')));
                         fact("selection_off_on_value", group_switch()->property("value").toBool());
                         shoot_step("two_profiles_selection_off_on");
                         group_switch()->setProperty("value", false);
                     }});
    steps.push_back({"selection off settled", switches_settled(),
                     [] {
                         fact("selection_off", room_speakers().join(QLatin1Char(',')));
                         fact("selection_most_times_shown", most_times_shown());
                     }});
    steps.push_back({"selection off shown", after_ticks(20),
                     [] {
                         shoot_step("two_profiles_selection_off");
                         invoke_action(enables()->get_continue_button());
                     }});

    // ---- levels and targets, each profile once ------------------------------------------------
    for (int visit = 0; visit < 4; ++visit) visit_steps(steps, visit);

    // ---- the calculation ---------------------------------------------------------------------
    steps.push_back({"calculating",
                     [] {
                         return run_state() == RUN_QOR_STATE::CALCULATING &&
                                view_shown("qor/customization/Calculate.qml") && wizard()->get_calculate_screen()->get_busy();
                     },
                     [] {
                         fact("entered_steps", entered().join(QLatin1Char(',')));
                         fact("after_targets", current_view());
                         fact("calculate_text", visible_text("calculate_text"));
                         shoot_step("two_profiles_calculating");
                         release_the_pool();
                     }});
    steps.push_back({"review",
                     [] {
                         return view_shown("qor/summary/Review.qml") && run_state() == RUN_QOR_STATE::REVIEW &&
                                !wizard()->get_calculate_screen()->get_busy() && prompt_open();
                     },
                     [] {
                         fact("entered_steps", entered().join(QLatin1Char(',')));
                         prompt_facts("review_offer");
                         click_prompt_button(QStringLiteral("Review"));
                     }});
    for (auto& more : steps_to_quit()) steps.push_back(std::move(more));
    return steps;
}

}  // namespace

int main(int argc, char** argv) {
    walk::scenario both;
    both.settings.before_start = seed_documents;
    both.steps = open_both;
    walk::scenario two_profiles;
    two_profiles.settings.before_start = seed_two_profile_document;
    two_profiles.steps = two_profiles_from_the_list;
    return walk::walk_main(argc, argv, {{"open_both", both}, {"two_profiles", two_profiles}});
}

#include "open_file_walk.moc"
