/*
 * Builds the step bar's rows from a document and the current wizard state. generate() makes an
 * empty model, reads the document's progress and profiles, and fills the lists through
 * element_maker, which ties an element's click to one target state and profile. The main row is
 * made for any state; the other four are filled only in the states that use them and otherwise
 * stay empty. The click handlers keep raw profile pointers, so the profiles must live as long as a
 * click can still arrive.
 */
#include "ui/widgets/qheaders.h"

#include <QCoreApplication>
#include <QMetaType>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include "file_management/file.h"
#include "foundation/speaker_model.h"
#include "ui/qml_types/string_helper.h"
#include "ui/widgets/qheader_element.h"

namespace qor3_qml_cpp {

namespace {

using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
using progress = qor::file_progress;

// The context must match the one in the QT_TRANSLATE_NOOP marks, since Qt looks a text up by
// context and source text; without a translation the source text itself comes back.
QString translated(const char* text) { return QCoreApplication::translate("qor3_qml_cpp::qheaders", text); }

bool one_of(RUN_QOR_STATE state, std::initializer_list<RUN_QOR_STATE> states) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

void register_element_type() {
    static const int registered = qRegisterMetaType<qheader_element*>("qheader_element*");
    static_cast<void>(registered);
}

// Builds the elements of one model. Each element's click is connected with the model as context
// object: once the back-end has replaced (and deleted) the model, its elements, still children of
// the back-end, do nothing. The navigation is shared with every connection, so that it outlives a
// click that replaces the model.
class element_maker {
public:
    element_maker(QObject* parent, qheaders* model, std::shared_ptr<const qheaders::navigation> navigate)
        : parent_(parent), model_(model), navigate_(std::move(navigate)) {}

    // The returned QVariant holds only the pointer: the element belongs to parent_, so dropping
    // the list does not delete it. A null profile is passed on to the navigation unchanged.
    QVariant make(QString text, bool active, bool completed, RUN_QOR_STATE to, qor::speaker_profile const* profile) {
        auto* element = new qheader_element(parent_, std::move(text), active, completed);
        QObject::connect(
            element, &qaction::invoked, model_,
            [navigate = navigate_, to, profile] {
                // Calling an empty std::function would throw std::bad_function_call; with this
                // test a click without a navigation does nothing.
                if (*navigate) {
                    (*navigate)(to, profile);
                }
            },
            Qt::DirectConnection);
        return QVariant::fromValue(element);
    }

private:
    QObject* parent_;
    qheaders* model_;
    std::shared_ptr<const qheaders::navigation> navigate_;
};

}  // namespace

qheaders::qheaders(QObject* parent) : QObject(parent) {}

qheaders* qheaders::generate(QObject* parent, qor::file& document, RUN_QOR_STATE state, navigation navigate) {
    register_element_type();
    auto* made = new qheaders(parent);
    // Copied before the move below, which leaves `navigate` with an unspecified value.
    made->navigate_ = navigate;
    element_maker elements(parent, made, std::make_shared<const navigation>(std::move(navigate)));

    // The lowest progress gates the main and measuring steps, the highest one the advanced
    // sub-steps. The comparisons rest on the declaration order of file_progress, so reordering its
    // values changes which steps open.
    const progress lowest = document.get_min_progress();
    const progress highest = document.get_max_progress();
    const std::vector<qor::speaker_profile const*> measured =
        document.measurement_metadata.get_measured_profiles();
    // Null when nothing has been measured; the main and measuring elements then navigate without a
    // profile.
    qor::speaker_profile const* first_measured = measured.empty() ? nullptr : measured.front();
    qor::speaker_profile const* current = document.current_profile;

    const bool measuring_step =
        one_of(state, {RUN_QOR_STATE::MICROPHONE_SELECTION, RUN_QOR_STATE::MEASUREMENT, RUN_QOR_STATE::MEASUREMENT_REVIEW});
    const bool advanced_step = one_of(
        state, {RUN_QOR_STATE::SPEAKER_PROFILES, RUN_QOR_STATE::SPEAKER_ENABLES, RUN_QOR_STATE::LEVELS, RUN_QOR_STATE::TARGETS});
    // With the lowest progress exactly at measuring this is false, so the advanced, summary and
    // measurement review elements stay closed.
    const bool past_measuring = lowest > progress::measuring;

    // The Measure element is active in all three measuring states but leads to MEASUREMENT_REVIEW;
    // likewise the advanced one is active in its four states but leads to SPEAKER_PROFILES.
    made->main_header_ = {
        elements.make(translated(QT_TRANSLATE_NOOP("qor3_qml_cpp::qheaders", "Configuration")), state == RUN_QOR_STATE::CONFIGURATION, true,
                      RUN_QOR_STATE::CONFIGURATION, first_measured),
        elements.make(translated(QT_TRANSLATE_NOOP("qor3_qml_cpp::qheaders", "Measure")), measuring_step, lowest > progress::customizing_context,
                      RUN_QOR_STATE::MEASUREMENT_REVIEW, first_measured),
        elements.make(translated(QT_TRANSLATE_NOOP("qor3_qml_cpp::qheaders", "Advanced QOR Settings")), advanced_step, past_measuring,
                      RUN_QOR_STATE::SPEAKER_PROFILES, first_measured),
        elements.make(translated(QT_TRANSLATE_NOOP("qor3_qml_cpp::qheaders", "Summary & Upload")), state == RUN_QOR_STATE::REVIEW, past_measuring,
                      RUN_QOR_STATE::REVIEW, first_measured),
    };

    if (measuring_step) {
        // measuring_step already holds here, so ruling out the other two states leaves only
        // MEASUREMENT. In MICROPHONE_SELECTION the flag is therefore false whatever the progress;
        // in MEASUREMENT it is true until the lowest progress reaches customizing_mappings.
        const bool measure_open = !one_of(state, {RUN_QOR_STATE::MICROPHONE_SELECTION, RUN_QOR_STATE::MEASUREMENT_REVIEW}) &&
                                  lowest < progress::customizing_mappings;
        made->measure_header_ = {
            elements.make(translated(QT_TRANSLATE_NOOP("qor3_qml_cpp::qheaders", "Select Microphone")), state == RUN_QOR_STATE::MICROPHONE_SELECTION, true,
                          RUN_QOR_STATE::MICROPHONE_SELECTION, first_measured),
            elements.make(translated(QT_TRANSLATE_NOOP("qor3_qml_cpp::qheaders", "Measure Your System")), state == RUN_QOR_STATE::MEASUREMENT, measure_open,
                          RUN_QOR_STATE::MEASUREMENT, first_measured),
            elements.make(translated(QT_TRANSLATE_NOOP("qor3_qml_cpp::qheaders", "Review Measurements")), state == RUN_QOR_STATE::MEASUREMENT_REVIEW, past_measuring,
                          RUN_QOR_STATE::MEASUREMENT_REVIEW, first_measured),
        };
    }

    if (advanced_step) {
        struct sub_step {
            const char* text;
            RUN_QOR_STATE step;
            progress needed;
        };
        // The static table keeps untranslated texts, and the loop translates them for each model,
        // so a change of language shows in the next one. If the highest progress is exactly
        // customizing_levels, the Levels element is open.
        static constexpr sub_step sub_steps[] = {
            {QT_TRANSLATE_NOOP("qor3_qml_cpp::qheaders", "Profiles"), RUN_QOR_STATE::SPEAKER_PROFILES,
             progress::customizing_mappings},
            {QT_TRANSLATE_NOOP("qor3_qml_cpp::qheaders", "Selection"), RUN_QOR_STATE::SPEAKER_ENABLES,
             progress::customizing_enables},
            {QT_TRANSLATE_NOOP("qor3_qml_cpp::qheaders", "Levels"), RUN_QOR_STATE::LEVELS, progress::customizing_levels},
            {QT_TRANSLATE_NOOP("qor3_qml_cpp::qheaders", "Target"), RUN_QOR_STATE::TARGETS,
             progress::customizing_targets},
        };
        for (const sub_step& s : sub_steps) {
            // No profile: the step keeps the profile the user works on.
            made->customization_header_.push_back(
                elements.make(translated(s.text), state == s.step, highest >= s.needed, s.step, nullptr));
        }
    }

    // A click in this row targets the state already shown, so it switches the profile and stays on
    // the same step.
    if (one_of(state, {RUN_QOR_STATE::LEVELS, RUN_QOR_STATE::TARGETS, RUN_QOR_STATE::REVIEW})) {
        const auto& names = document.speaker_mapping.profile_names;
        for (const auto& [profile, stage] : document.profile_progress) {
            static_cast<void>(stage);
            // The user typed the name and the document keeps it as UTF-8.
            const auto named = names.find(profile);
            // A mapped name wins even when it is empty. Otherwise the profile's own name is used,
            // with its length passed along so that no terminating null is needed.
            const QString text = named != names.end() ? QString::fromStdString(named->second)
                                                      : QString::fromUtf8(profile->name().data(),
                                                                          static_cast<int>(profile->name().size()));
            made->profile_header_.push_back(elements.make(text, profile == current, true, state, profile));
        }
    }

    // One element for each measured profile; without a measurement context they are still made,
    // but with empty texts.
    if (one_of(state, {RUN_QOR_STATE::MEASUREMENT, RUN_QOR_STATE::MEASUREMENT_REVIEW})) {
        const qor::measurement_context* context = document.measurement_metadata.get_measurement_context();
        for (qor::speaker_profile const* profile : measured) {
            const QString text = context != nullptr
                                     ? string_helper::get_measurement_translation(context->get_profile_name(profile))
                                     : QString();
            made->measurement_header_.push_back(elements.make(text, profile == current, true, state, profile));
        }
    }
    return made;
}

}  // namespace qor3_qml_cpp
