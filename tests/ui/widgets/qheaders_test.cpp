// The step bar's model over documents of the fixture's shape (profiles 1 and 2 planned at two
// positions): which elements each wizard step shows, which is current and which may be entered,
// and where a click goes.

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "file_management/file.h"
#include "foundation/speaker_model.h"
#include "support/profiles/calculated_document.h"
#include "support/rooms/pipeline_room.h"
#include "ui/widgets/qheader_element.h"
#include "ui/widgets/qheaders.h"

namespace {

using qor3_qml_cpp::qheader_element;
using qor3_qml_cpp::qheaders;
using RUN_QOR_STATE = qor3_qml_cpp::RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
using progress = qor::file_progress;

// The address is the key: progress, names and the current profile are all stored by these
// pointers, and the click tests compare navigation targets by pointer, not by content.
qor::speaker_profile const* const p1 = &qor::basic_speaker_profile::profile1;
qor::speaker_profile const* const p2 = &qor::basic_speaker_profile::profile2;

// valueToKey returns null for a number that is no enumerator, and a std::string must not be built
// from null, so pass only declared steps.
std::string step_name(RUN_QOR_STATE s) { return QMetaEnum::fromType<RUN_QOR_STATE>().valueToKey(static_cast<int>(s)); }

// Profiles 1 and 2 planned, named as the user typed them, at the given progress (none: no
// progress entry at all); profile 1 is current.
qor::file document(std::vector<progress> stages) {
    qor::file doc;
    doc.measurement_metadata = qor::audio_measurements_metadata(
        "ROOM", qor::test::room_context(qor::test::layout_5_1(), 2, {p1, p2}));
    // The umlaut makes each row that shows this name also a check of the UTF-8 conversion on the
    // way through QString.
    doc.speaker_mapping.profile_names.insert_or_assign(p1, "Küche");
    doc.speaker_mapping.profile_names.insert_or_assign(p2, "Wohnzimmer");
    const qor::speaker_profile* profiles[] = {p1, p2};
    // Stage i belongs to profile i, so {measuring, customizing_levels} puts profile 1 at measuring
    // and profile 2 at customizing_levels. The array holds two profiles, so stages may have at
    // most two entries; an empty vector leaves the progress map empty.
    for (std::size_t i = 0; i < stages.size(); ++i) {
        doc.profile_progress.insert_or_assign(profiles[i], stages[i]);
    }
    // Set even when there are no progress entries, so the cases without progress differ from the
    // others in that map alone.
    doc.current_profile = p1;
    return doc;
}

// value() gives null when the variant holds another type, and the callers dereference the result
// at once, so pass only entries taken from the model's lists.
qheader_element* element(const QVariant& v) { return v.value<qheader_element*>(); }

// "Text[AC]": A when active, C when it may be entered, "-" otherwise; elements joined by "|".
std::string row(const QVariantList& list) {
    // An empty list comes out as "", which is how the expected table says that a row is not shown.
    std::string text;
    for (const QVariant& v : list) {
        const qheader_element* e = element(v);
        // The brackets make the text non-empty after the first element even if its label is empty,
        // so this check puts the separator before each element but the first.
        if (!text.empty()) {
            text += "|";
        }
        text += e->get_text().toStdString() + "[" + (e->get_active() ? "A" : "-") + (e->get_completed() ? "C" : "-") +
                "]";
    }
    return text;
}

// One recorded call of the navigation callback. A null profile means the click asked for a step
// without choosing a profile.
struct navigation {
    RUN_QOR_STATE step;
    qor::speaker_profile const* profile;
};

class qheaders_test : public ::testing::Test {
protected:
    // Builds a model as a child of owner whose navigation is recorded in went. The caller deletes
    // it, mostly through a unique_ptr; deleting a QObject takes it out of its parent's children,
    // so owner does not delete it a second time.
    qheaders* make(qor::file& doc, RUN_QOR_STATE step) {
        return qheaders::generate(&owner, doc, step, [this](RUN_QOR_STATE s, qor::speaker_profile const* p) {
            went.push_back({s, p});
        });
    }
    // Parent of the models and of their elements. Elements outlive their model, so they gather
    // here until the fixture is destroyed.
    QObject owner;
    std::vector<navigation> went;
};

// One table entry: the document's progress and the wizard step going in, then the expected text of
// the five rows in the notation of row(), with "" for a row that is absent.
struct content_case {
    const char* name;
    std::vector<progress> stages;
    RUN_QOR_STATE step;
    const char* main;
    const char* measure;
    const char* customization;
    const char* profiles;
    const char* measurements;
};

// No element is current and each may be entered, which is what a fully measured document gives
// when the step has no place in the bar.
constexpr const char* main_none_done = "Configuration[-C]|Measure[-C]|Advanced QOR Settings[-C]|Summary & Upload[-C]";

// Current and enterable are independent flags, so all four combinations occur in the table: [A-]
// is a step the user stands on although it could not be entered by a click, and [-C] is one that
// can be clicked but is not current.
TEST_F(qheaders_test, each_step_shows_its_rows_with_the_current_and_the_enterable_elements) {
    const std::vector<progress> done{progress::done, progress::done};
    const std::vector<progress> fresh{progress::customizing_context, progress::customizing_context};
    // Profile 1 still measures while profile 2 has reached levels. At SPEAKER_ENABLES this opens
    // Profiles, Selection and Levels but not Target, and the main row keeps Advanced QOR Settings
    // current yet not enterable.
    const std::vector<progress> measuring_levels{progress::measuring, progress::customizing_levels};
    // One profile short of measured is enough to keep Review Measurements and Advanced QOR
    // Settings closed, at MEASUREMENT as well as at MEASUREMENT_REVIEW.
    const std::vector<progress> measuring_mappings{progress::measuring, progress::customizing_mappings};
    // The measurement row shows the profiles' own names, not the ones the user typed. Profile 1 is
    // the active entry because document() makes it current.
    const char* const measurements = "Profile 1[AC]|Profile 2[-C]";
    // The pills carry the typed names and are expected at LEVELS, TARGETS and REVIEW. Without
    // progress entries they are missing there too, as the last two cases show.
    const char* const profiles = "Küche[AC]|Wohnzimmer[-C]";
    const content_case cases[] = {
        {"new document at CONFIGURATION", fresh, RUN_QOR_STATE::CONFIGURATION,
         "Configuration[AC]|Measure[--]|Advanced QOR Settings[--]|Summary & Upload[--]", "", "", "", ""},
        {"measuring and levels at SPEAKER_ENABLES", measuring_levels, RUN_QOR_STATE::SPEAKER_ENABLES,
         "Configuration[-C]|Measure[-C]|Advanced QOR Settings[A-]|Summary & Upload[--]", "",
         "Profiles[-C]|Selection[AC]|Levels[-C]|Target[--]", "", ""},
        {"MICROPHONE_SELECTION", fresh, RUN_QOR_STATE::MICROPHONE_SELECTION,
         "Configuration[-C]|Measure[A-]|Advanced QOR Settings[--]|Summary & Upload[--]",
         "Select Microphone[AC]|Measure Your System[--]|Review Measurements[--]", "", "", ""},
        {"MEASUREMENT while a profile is unmeasured", measuring_mappings, RUN_QOR_STATE::MEASUREMENT,
         "Configuration[-C]|Measure[AC]|Advanced QOR Settings[--]|Summary & Upload[--]",
         "Select Microphone[-C]|Measure Your System[AC]|Review Measurements[--]", "", "", measurements},
        {"MEASUREMENT with every profile measured", done, RUN_QOR_STATE::MEASUREMENT,
         "Configuration[-C]|Measure[AC]|Advanced QOR Settings[-C]|Summary & Upload[-C]",
         "Select Microphone[-C]|Measure Your System[A-]|Review Measurements[-C]", "", "", measurements},
        {"MEASUREMENT_REVIEW while measuring", measuring_mappings, RUN_QOR_STATE::MEASUREMENT_REVIEW,
         "Configuration[-C]|Measure[AC]|Advanced QOR Settings[--]|Summary & Upload[--]",
         "Select Microphone[-C]|Measure Your System[--]|Review Measurements[A-]", "", "", measurements},
        {"MEASUREMENT_REVIEW measured", done, RUN_QOR_STATE::MEASUREMENT_REVIEW,
         "Configuration[-C]|Measure[AC]|Advanced QOR Settings[-C]|Summary & Upload[-C]",
         "Select Microphone[-C]|Measure Your System[--]|Review Measurements[AC]", "", "", measurements},
        {"SPEAKER_PROFILES", done, RUN_QOR_STATE::SPEAKER_PROFILES,
         "Configuration[-C]|Measure[-C]|Advanced QOR Settings[AC]|Summary & Upload[-C]", "",
         "Profiles[AC]|Selection[-C]|Levels[-C]|Target[-C]", "", ""},
        {"LEVELS", done, RUN_QOR_STATE::LEVELS,
         "Configuration[-C]|Measure[-C]|Advanced QOR Settings[AC]|Summary & Upload[-C]", "",
         "Profiles[-C]|Selection[-C]|Levels[AC]|Target[-C]", profiles, ""},
        {"TARGETS", done, RUN_QOR_STATE::TARGETS,
         "Configuration[-C]|Measure[-C]|Advanced QOR Settings[AC]|Summary & Upload[-C]", "",
         "Profiles[-C]|Selection[-C]|Levels[-C]|Target[AC]", profiles, ""},
        {"REVIEW", done, RUN_QOR_STATE::REVIEW,
         "Configuration[-C]|Measure[-C]|Advanced QOR Settings[-C]|Summary & Upload[AC]", "", "", profiles, ""},
        {"no progress entries at LEVELS", {}, RUN_QOR_STATE::LEVELS,
         "Configuration[-C]|Measure[--]|Advanced QOR Settings[A-]|Summary & Upload[--]", "",
         "Profiles[--]|Selection[--]|Levels[A-]|Target[--]", "", ""},
        {"no progress entries at REVIEW", {}, RUN_QOR_STATE::REVIEW,
         "Configuration[-C]|Measure[--]|Advanced QOR Settings[--]|Summary & Upload[A-]", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the model, so the model is destroyed while the document it was generated
        // from still exists.
        qor::file doc = document(c.stages);
        std::unique_ptr<qheaders> h(make(doc, c.step));
        EXPECT_EQ(row(h->get_main_header()), c.main);
        EXPECT_EQ(row(h->get_measure_header()), c.measure);
        EXPECT_EQ(row(h->get_customization_header()), c.customization);
        EXPECT_EQ(row(h->get_profile_header()), c.profiles);
        EXPECT_EQ(row(h->get_measurement_header()), c.measurements);
    }
}

// Both profiles are done here, so an empty row can only come from the step and not from missing
// progress.
TEST_F(qheaders_test, the_steps_outside_the_bar_have_no_current_element_and_no_rows) {
    for (RUN_QOR_STATE step : {RUN_QOR_STATE::DISCOVERY, RUN_QOR_STATE::RECONNECTING_TO, RUN_QOR_STATE::CONNECTING,
                               RUN_QOR_STATE::CALCULATING, RUN_QOR_STATE::OPENING_FILE, RUN_QOR_STATE::UPLOAD,
                               RUN_QOR_STATE::PHASE_ADJUST}) {
        SCOPED_TRACE(step_name(step));
        qor::file doc = document({progress::done, progress::done});
        std::unique_ptr<qheaders> h(make(doc, step));
        EXPECT_EQ(row(h->get_main_header()), main_none_done);
        EXPECT_TRUE(h->get_measure_header().isEmpty());
        EXPECT_TRUE(h->get_customization_header().isEmpty());
        EXPECT_TRUE(h->get_profile_header().isEmpty());
        EXPECT_TRUE(h->get_measurement_header().isEmpty());
    }
}

// Clicks run their navigation inside invoke_action, so the recorded call can be checked right
// after it.
TEST_F(qheaders_test, a_click_goes_to_the_element_step_with_its_profile) {
    qor::file doc = document({progress::done, progress::done});
    // The current profile is deliberately not the first one. A click expected to go to p1
    // therefore shows that the element names the first profile itself instead of passing on the
    // current one.
    doc.current_profile = p2;
    // No single step shows every row: the advanced row and the pills exist at LEVELS, the measure
    // and measurement rows at MEASUREMENT_REVIEW. Both models report into the same went.
    std::unique_ptr<qheaders> levels(make(doc, RUN_QOR_STATE::LEVELS));
    std::unique_ptr<qheaders> review(make(doc, RUN_QOR_STATE::MEASUREMENT_REVIEW));
    struct click {
        const char* name;
        QVariant target;
        RUN_QOR_STATE step;
        qor::speaker_profile const* profile;
    };
    // With both profiles done, Measure leads to MEASUREMENT_REVIEW rather than to the microphone
    // selection.
    const click clicks[] = {
        {"Configuration", levels->get_main_header()[0], RUN_QOR_STATE::CONFIGURATION, p1},
        {"Measure", levels->get_main_header()[1], RUN_QOR_STATE::MEASUREMENT_REVIEW, p1},
        {"Advanced QOR Settings", levels->get_main_header()[2], RUN_QOR_STATE::SPEAKER_PROFILES, p1},
        {"Summary & Upload", levels->get_main_header()[3], RUN_QOR_STATE::REVIEW, p1},
        // The advanced row keeps the profile the user works on.
        {"Selection", levels->get_customization_header()[1], RUN_QOR_STATE::SPEAKER_ENABLES, nullptr},
        {"Target", levels->get_customization_header()[3], RUN_QOR_STATE::TARGETS, nullptr},
        // A profile pill stays on the step and makes its profile current.
        {"first pill", levels->get_profile_header()[0], RUN_QOR_STATE::LEVELS, p1},
        {"second pill", levels->get_profile_header()[1], RUN_QOR_STATE::LEVELS, p2},
        {"Select Microphone", review->get_measure_header()[0], RUN_QOR_STATE::MICROPHONE_SELECTION, p1},
        {"Measure Your System", review->get_measure_header()[1], RUN_QOR_STATE::MEASUREMENT, p1},
        {"second measurement", review->get_measurement_header()[1], RUN_QOR_STATE::MEASUREMENT_REVIEW, p2},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.name);
        // Emptied for each click, so the size check below counts the calls of this click alone.
        went.clear();
        element(c.target)->invoke_action();
        // Has to be an ASSERT, because went[0] is read next and does not exist if the click did
        // nothing.
        ASSERT_EQ(went.size(), 1U);
        // Compared as names so that a failure prints the steps in words instead of enum numbers.
        EXPECT_EQ(step_name(went[0].step), step_name(c.step));
        EXPECT_EQ(went[0].profile, c.profile);
    }
}

// Elements are children of the model's parent, not of the model, so a view still holding one after
// the model has gone has a live object whose click leads nowhere.
TEST_F(qheaders_test, an_element_of_a_deleted_model_does_nothing_and_stays_with_the_parent) {
    qor::file doc = document({progress::done, progress::done});
    qheaders* h = make(doc, RUN_QOR_STATE::LEVELS);
    // QPointer turns null when its object is destroyed, so it can tell a surviving element from a
    // deleted one without touching freed memory.
    QPointer<qheader_element> pill = element(h->get_profile_header()[1]);
    EXPECT_EQ(pill->parent(), &owner);
    EXPECT_EQ(h->parent(), &owner);
    delete h;
    ASSERT_FALSE(pill.isNull());
    pill->invoke_action();
    EXPECT_TRUE(went.empty());
}

// A click that replaces the model, as the back-end's step change does, may delete the model that
// made the clicked element while its navigation runs.
TEST_F(qheaders_test, a_click_may_delete_the_model_that_made_it) {
    qor::file doc = document({progress::done, progress::done});
    qheaders* current = nullptr;
    int replaced = 0;
    // A std::function rather than auto, because the callback inside has to call next again to
    // build the following model. It captures by reference, so current, replaced and next must
    // outlive the models.
    std::function<qheaders*()> next = [&]() {
        return qheaders::generate(&owner, doc, RUN_QOR_STATE::LEVELS,
                                  [&](RUN_QOR_STATE, qor::speaker_profile const*) {
                                      // next() runs first and builds the new model, exchange
                                      // stores it in current and hands back the old one, and only
                                      // then is the old one deleted. The increment after that
                                      // still reads the closure's captures, so the clicked element
                                      // has to keep its navigation alive until the call returns.
                                      delete std::exchange(current, next());
                                      ++replaced;
                                  });
    };
    current = next();
    element(current->get_profile_header()[1])->invoke_action();
    EXPECT_EQ(replaced, 1);
    // This pill belongs to the replacement, which shows that the new model is wired up just like
    // the first.
    element(current->get_profile_header()[0])->invoke_action();
    EXPECT_EQ(replaced, 2);
    // The callback deletes each replaced model, so only the last one is left to delete here.
    delete current;
}

TEST_F(qheaders_test, profile_names_show_as_the_user_typed_them) {
    qor::file doc = document({progress::done, progress::done});
    std::unique_ptr<qheaders> h(make(doc, RUN_QOR_STATE::TARGETS));
    // The escape pins the exact character independently of the source encoding; the next check
    // reads the text property by name and compares its UTF-8 bytes with the plain literal.
    EXPECT_EQ(element(h->get_profile_header()[0])->get_text(), QStringLiteral("K\u00fcche"));
    EXPECT_EQ(element(h->get_profile_header()[0])->property("text").toString().toUtf8().toStdString(), "Küche");
}

TEST_F(qheaders_test, the_elements_travel_to_qml_under_their_pointer_type) {
    // Profile 2 gets no progress entry, and the main row still has its four elements.
    qor::file doc = document({progress::done});
    std::unique_ptr<qheaders> h(make(doc, RUN_QOR_STATE::CONFIGURATION));
    // The lookup goes by name, and this name has no namespace, so the pointer type has to be
    // registered under the bare class name.
    EXPECT_NE(QMetaType::type("qheader_element*"), QMetaType::UnknownType);
    EXPECT_EQ(h->property("main_header").toList().size(), 4);
}

}  // namespace
