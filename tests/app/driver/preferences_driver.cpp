// Runs the application in-process for one Preferences scenario (argv[1]), with its screenshots
// in the folder argv[2], and writes what it sees as FACT lines. The test that starts this
// program gives it fresh HOME and XDG folders, a settings file of a normal start and an X
// server of its own.

#include <QDir>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "app/qor_application.h"
#include "app/start_up.h"
#include "foundation/basic_property.h"
#include "ui/qml_types/qt_vector.h"
#include "support/fakes/loopback_http_server.h"
#include "ui/shell/back_end.h"
#include "ui/shell/download_controller.h"
#include "ui/shell/window_controller.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_slider.h"
#include "ui/widgets/qpi_static_text.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qpi_textbox.h"
#include "settings_file.h"
#include "window_steps.h"

namespace {

using qor::stored_basic_property;
using qor::test::fact;
using qor::test::settings_file;
using qor::test::find_item;
using qor::test::find_object;
using qor::test::find_window;
using qor::test::shoot;
using qor::test::window_shown;
using step = qor::test::window_steps::step;
using namespace qor3_qml_cpp;

// Drives the Preferences pop-up of the running application and reports what it shows and stores. A
// scenario is a list of steps, each a name, a condition and an action, built before the
// application exists; main hands the list over once the application object is made and then stays
// in start_up until the run ends. The step functions capture nothing and look up windows and items
// by name when they run. What they share lies in globals: the screenshot folder, the back-end set
// by the on_back_end callback, and the substitute rows of one scenario, which the view must let go
// of before they are destroyed.
QString shots;
// Null until start_up calls on_back_end, and null again once start_up has returned, so only code
// that runs as a step may use it.
back_end* the_back_end = nullptr;

QQuickWindow* main_window() { return find_window("main_window"); }

QObject* preferences() { return find_object(main_window(), "preferences_window"); }
bool preferences_open() { return preferences() && preferences()->property("opened").toBool(); }
// Not the opposite of preferences_open: a Qt Quick pop-up is "opened" only after its enter
// transition and stays "visible" until its exit transition has ended, so during either transition
// both functions return false. Both are also false while the pop-up does not exist, which keeps a
// step waiting.
bool preferences_closed() { return preferences() && !preferences()->property("visible").toBool(); }

// The row views of the Preferences list, top to bottom.
std::vector<QQuickItem*> rows() {
    std::vector<QQuickItem*> found;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
        // QML gives a type declared in its own file a generated class name that begins with the
        // file's name and ends in a varying suffix, hence the comparison by prefix. The walk stops
        // at a row, so whatever is nested inside it is not counted as a further row.
        if (QString(at->metaObject()->className()).startsWith("DynamicRow")) {
            found.push_back(at);
            return;
        }
        for (QQuickItem* child : at->childItems()) {
            walk(child);
        }
    };
    if (QQuickItem* list = find_item(main_window(), "preferences_list")) {
        walk(list);
    }
    // Child order in a list view need not be the order on the screen, so the rows are sorted by
    // their scene position. The row numbers used in the scenarios rely on this.
    std::sort(found.begin(), found.end(),
              [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y(); });
    return found;
}

QQuickItem* in_row(std::size_t row, const char* name) {
    // The rows are collected afresh on each call, so no pointer is kept across a change of model.
    // A row number past the end gives null instead of an access outside the vector.
    const auto all = rows();
    if (row >= all.size()) {
        return nullptr;
    }
    return find_item(all[row], QString::fromLatin1(name));
}

QString text_in_row(std::size_t row, const char* name, const char* property = "text") {
    QQuickItem* item = in_row(row, name);
    return item ? item->property(property).toString() : QStringLiteral("<none>");
}

// Appends the two steps that both longer scenarios begin with. The back-end's demo value is
// reported before the pop-up opens, so it shows what the start itself handed over and not an edit
// made here.
void close_release_notes_then_open_preferences(std::vector<step>& steps) {
    steps.push_back({"release notes", [] { return window_shown("release_notes_window"); },
                     [] { find_window("release_notes_window")->close(); }});
    steps.push_back({"main window", [] { return window_shown("main_window"); },
                     [] {
                         fact("demo_handed_to_library", the_back_end->demo());
                         the_back_end->get_window_controller()->set_show_preferences(true);
                     }});
}

// The five rows of the real model; Demo Mode switched on, then the pop-up closed by Escape.
std::vector<step> demo_mode_on() {
    std::vector<step> steps;
    close_release_notes_then_open_preferences(steps);
    // An opened pop-up alone is not enough: the actions address rows by number, so the step also
    // waits until all five are there. Row 0 is the mode, row 1 the demo switch and row 2 the
    // language.
    steps.push_back({"preferences open", [] { return preferences_open() && rows().size() == 5; },
                     [] {
                         fact("rows", static_cast<int>(rows().size()));
                         for (std::size_t k = 0; k < 5; ++k) {
                             fact(("label_" + std::to_string(k)).c_str(), text_in_row(k, "row_label"));
                         }
                         fact("mode_shown", text_in_row(0, "row_drop_down", "displayText"));
                         fact("language_shown", text_in_row(2, "row_drop_down", "displayText"));
                         fact("language_index", in_row(2, "row_drop_down")->property("currentIndex").toInt());
                         // Parks the pointer in the window's corner, so that no row is under it
                         // when the picture is taken.
                         QTest::mouseMove(main_window(), QPoint(5, 5));
                         shoot(main_window(), shots, "preferences_five_rows");
                         qor::test::click(main_window(), in_row(1, "row_switch"));
                     }});
    // The condition holds at once; the separate step only splits the reading of the switch from
    // the click that changed it.
    steps.push_back({"demo switched", [] { return true; },
                     [] {
                         // The row's own value, read as QML reads it (re-reading the file would drop the edit).
                         QObject* row = in_row(1, "row_switch")->property("toggleSwitchModelData").value<QObject*>();
                         // The value in memory and the switch's own state are separate facts, so a
                         // switch that moves without storing its value, or the reverse, shows up.
                         // A missing row object counts as false.
                         fact("demo_in_memory", row && row->property("value").toBool());
                         fact("demo_switch_on", in_row(1, "row_switch")->property("on").toBool());
                         shoot(main_window(), shots, "preferences_demo_on");
                         qor::test::key(main_window(), Qt::Key_Escape);
                     }});
    steps.push_back({"preferences closed", [] { return preferences_closed(); },
                     [] {
                         // Read from the disk only after the pop-up has gone, so it tells whether
                         // the edit seen in memory has reached the file. An absent file or key
                         // also reads as false.
                         fact("written_demo", settings_file().value("is_demo_mode").toBool(false));
                         main_window()->close();
                     }});
    return steps;
}

// The next start: only what the back-end handed to the library.
std::vector<step> next_start() {
    std::vector<step> steps;
    steps.push_back({"release notes", [] { return window_shown("release_notes_window"); },
                     [] { find_window("release_notes_window")->close(); }});
    steps.push_back({"main window", [] { return window_shown("main_window"); },
                     [] {
                         // The same fact name as in demo_mode_on, where it is written before the
                         // switch is touched, so the values of two consecutive starts can be
                         // compared. Preferences is not opened here.
                         fact("demo_handed_to_library", the_back_end->demo());
                         main_window()->close();
                     }});
    return steps;
}

// One row of every kind, each on its own value, shown by the pop-up in place of the model.
struct every_kind {
    // The monitors added in the constructor capture this, so an object of this type has to stay at
    // the address where it was built; it is held through a unique_ptr for its whole life.
    stored_basic_property<QString> heading{QString("Speakers")};
    stored_basic_property<QString> device_label{QString("Device")};
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // without the break, the c of "che" would be read as part of \xBC. The two bytes are the UTF-8
    // form of ü, so the row also shows whether text beyond ASCII survives.
    stored_basic_property<std::string> device{std::string("K\xC3\xBC" "che Receiver")};
    stored_basic_property<QString> demo_label{QString("Demo Mode")};
    stored_basic_property<bool> demo{false};
    stored_basic_property<QString> front_label{QString("Front Left")};
    stored_basic_property<bool> front{false};
    stored_basic_property<QString> sub_label{QString("Subwoofer")};
    stored_basic_property<bool> sub{false};
    stored_basic_property<QString> name_label{QString("Name")};
    stored_basic_property<std::string> name{std::string()};
    stored_basic_property<QString> gain_label{QString("Gain")};
    stored_basic_property<double> gain{3.0};
    stored_basic_property<qor::value_descriptor_t<double>> gain_range{qor::value_descriptor_t<double>{-12, 12, 0.5}};
    stored_basic_property<QString> mode_label{QString("Mode")};
    stored_basic_property<int> mode{1};
    stored_basic_property<std::vector<QString>> modes{std::vector<QString>{"Low", "Mid", "High"}};
    stored_basic_property<QString> units_label{QString("Units")};
    stored_basic_property<int> units{0};
    stored_basic_property<std::vector<QString>> unit_names{std::vector<QString>{"Imperial", "Metric"}};
    // Declared after the values, and so destroyed before them, as members go in reverse order of
    // declaration.
    qt_vector<QPropertyInterfaceBase> list;
    int name_writes = 0;
    int units_writes = 0;

    every_kind() {
        // The order of these calls sets the row numbers that every_kind_of_row uses: 0 heading, 1
        // device, 2 demo, 3 front, 4 subwoofer, 5 name, 6 gain, 7 mode, 8 units. A row put in
        // between shifts all later numbers and the expected count of nine.
        list.push_back(std::make_unique<QPIStaticText>(heading));
        list.push_back(std::make_unique<QPIStaticTextWithValue>(device_label, device));
        list.push_back(std::make_unique<QPIBoolType>(demo_label, demo, "Connect to demonstration devices."));
        list.push_back(std::make_unique<QPIPillType>(front_label, front, ""));
        // Kept in a variable because it has to be disabled before ownership moves into the list;
        // after the move the pointer is null.
        auto required = std::make_unique<QPIPillType>(sub_label, sub, "");
        required->set_enabled(false);
        list.push_back(std::move(required));
        list.push_back(std::make_unique<QPITextbox>(name_label, name, qor::value_descriptor_t<unsigned long>{0, 20, 1}));
        list.push_back(std::make_unique<QPISlider>(gain_label, gain, gain_range, QPISlider::default_format_value));
        list.push_back(std::make_unique<QPIStringListSlider>(mode_label, mode, modes));
        list.push_back(std::make_unique<QPIStringListSelector>(units_label, units, unit_names, "Feet or metres."));
        // Counts the notifications of a change, not only the final value, so that repeated or lost
        // writes can be noticed.
        name.add_monitor([this](std::string) { ++name_writes; });
        units.add_monitor([this](int) { ++units_writes; });
    }
};
// Global because one step creates it, later ones read it and the last one frees it. Left to static
// destruction, it would go only after main had returned and the application was gone.
std::unique_ptr<every_kind> kinds;

std::vector<step> every_kind_of_row() {
    std::vector<step> steps;
    close_release_notes_then_open_preferences(steps);
    steps.push_back({"preferences open", [] { return preferences_open() && rows().size() == 5; },
                     [] {
                         kinds = std::make_unique<every_kind>();
                         // The view gets a plain QObject pointer while kinds keeps the ownership,
                         // so the object must live for as long as it is the view's model.
                         find_item(main_window(), "preferences_list")
                             ->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&kinds->list)));
                     }});
    // Nine differs from the five rows of the real model, so the old rows cannot satisfy this
    // condition.
    steps.push_back({"every kind shown", [] { return rows().size() == 9; },
                     [] {
                         fact("kinds_rows", static_cast<int>(rows().size()));
                         fact("slider_label", text_in_row(6, "row_label"));
                         fact("list_slider_label", text_in_row(7, "row_label"));
                         fact("read_only_value", text_in_row(1, "row_text_field"));
                         fact("read_only", in_row(1, "row_text_field")->property("readOnly").toBool());
                         fact("required_label", text_in_row(4, "row_label"));
                         QTest::mouseMove(main_window(), QPoint(5, 5));
                         shoot(main_window(), shots, "preferences_every_kind");
                         // Typing, one character at a time.
                         qor::test::click(main_window(), in_row(5, "row_text_field"));
                         for (char c : std::string("Den")) {
                             QTest::keyClick(main_window(), c);
                         }
                         // Three keys went into an empty field that still has the focus. The count
                         // therefore tells a field that stores at each key from one that waits
                         // until editing ends.
                         fact("name_writes", kinds->name_writes);
                         fact("name_value", QString::fromStdString(kinds->name.get()));
                         fact("name_cursor", in_row(5, "row_text_field")->property("cursorPosition").toInt());
                         // The key I on the focused switch.
                         in_row(2, "row_switch")->forceActiveFocus();
                         QTest::keyClick(main_window(), Qt::Key_I);
                     }});
    // The tool tip is a pop-up and not an item in the row's visual tree, so it is looked up among
    // the QObject children of row_info. Waiting for "opened" lets its enter transition finish
    // before the screenshot.
    steps.push_back({"tool tip", [] {
                         QObject* tip = in_row(2, "row_info")->findChild<QObject*>("info_popup");
                         return tip && tip->property("opened").toBool();
                     },
                     [] {
                         fact("switch_tool_tip_open", true);
                         // The demo value began as false; a true here would mean that the key for
                         // the tool tip had also toggled the switch.
                         fact("demo_after_i", kinds->demo.get());
                         shoot(main_window(), shots, "preferences_switch_tool_tip");
                         QTest::keyClick(main_window(), Qt::Key_Left);
                         // The drop-down, by keys: Down selects the next text.
                         in_row(8, "row_drop_down")->forceActiveFocus();
                         QTest::keyClick(main_window(), Qt::Key_Down);
                         // Units started at 0, "Imperial", so one step down leads to 1, "Metric".
                         // The index, the number of writes and the text shown are reported
                         // separately to catch a display that disagrees with the value.
                         fact("units_index", kinds->units.get());
                         fact("units_writes", kinds->units_writes);
                         fact("units_shown", text_in_row(8, "row_drop_down", "displayText"));
                         // A pill, clicked.
                         qor::test::click(main_window(), in_row(3, "row_pill"));
                         fact("pill_after_click", kinds->front.get());
                         // Row 4 was disabled when it was built, and its value began as false; the
                         // click tests whether a disabled pill leaves that value alone.
                         qor::test::click(main_window(), in_row(4, "row_pill"));
                         fact("required_after_click", kinds->sub.get());
                         QTest::mouseMove(main_window(), QPoint(5, 5));
                         shoot(main_window(), shots, "preferences_every_kind_used");
                         // Back to the real rows before the window closes.
                         find_item(main_window(), "preferences_list")
                             ->setProperty("model", QVariant::fromValue(
                                                        static_cast<QObject*>(the_back_end->get_application_settings())));
                     }});
    // Five rows again means the view has changed over to the real model. Only then is kinds freed,
    // so no row on the screen still depends on it.
    steps.push_back({"real rows back", [] { return rows().size() == 5; },
                     [] {
                         kinds.reset();
                         main_window()->close();
                     }});
    return steps;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <scenario> <screenshot folder>\n", argv[0]);
        return 2;
    }
    const std::string scenario = argv[1];
    shots = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(shots);

    // Nothing downloads from outside: the launch screen's version check asks this server.
    qor::test::loopback_http_server downloads;
    // Has to come before start_up, because the launch screen's request goes out during the run.
    // The server is a local of main and so outlives the application.
    qor3_qml_cpp::download_controller::set_server_base(QString::fromStdString(downloads.base_address()));

    std::vector<step> steps;
    if (scenario == "demo_mode_on") {
        steps = demo_mode_on();
    } else if (scenario == "next_start") {
        steps = next_start();
    } else if (scenario == "every_kind_of_row") {
        steps = every_kind_of_row();
    } else {
        std::fprintf(stderr, "unknown scenario %s\n", scenario.c_str());
        return 2;
    }
    start_up_options options;
    // Capturing steps by reference works because start_up returns before the vector goes out of
    // scope. The callback moves the contents out, so it can serve one application only.
    options.on_application = [&steps](qor_application& app) {
        new qor::test::window_steps(&app, std::move(steps));
    };
    options.on_back_end = [](back_end& b, QQmlApplicationEngine&) { the_back_end = &b; };

    // The application gets an argument list of its own with just the program's name, so the
    // scenario and the folder are not taken for its options. Both variables live until main ends,
    // as Qt requires of the arguments it is given.
    int app_argc = 1;
    char* app_argv[] = {argv[0], nullptr};
    const int status = start_up(app_argc, app_argv, std::move(options));
    the_back_end = nullptr;
    // The fact keeps the full number, whereas a process exit status keeps only the low eight bits.
    fact("status", status);
    return status;
}
