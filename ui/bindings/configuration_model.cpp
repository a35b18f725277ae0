/*
 * Turns what a measurement context offers for customizing into settings cards, each with a room
 * and a set of rows. An optional card for the whole profile comes first, then one for each entry
 * of profile_rows. follow_speakers ties a speaker property to a card's room, through a monitor for
 * changes and an entry in the refresh list. The returned model carries the cards, the refresh
 * function and the customize results they refer to.
 */
#include "ui/bindings/configuration_model.h"

#include <QPointer>
#include <utility>
#include <vector>

#include "ui/qml_types/string_helper.h"
#include "ui/bindings/type_erased_bind_handler_impl.h"

namespace qor3_qml_cpp {

namespace {

using results = qor::measurement_context::customize_results;
using speakers_property = qor::measurement_context::measured_speakers_property;

// Keeps the card's room showing the property's speakers, placed as the context places them.
void follow_speakers(speakers_property& speakers, qsettings_room_3d* card, qor::measurement_context const& context,
                     qor::speaker_profile const* profile, const refresh_list& refresh) {
    // The guarded pointer turns a call after the card's deletion into a no-op. The context is held
    // by reference and must outlive these callbacks; a null profile is what the profile-wide card
    // passes.
    auto show = [card = QPointer<qsettings_room_3d>(card), &context, profile](const std::vector<qor::speaker const*>& list) {
        if (!card) return;
        std::vector<qor::Speaker_ID> ids;
        ids.reserve(list.size());
        for (auto const* s : list) ids.push_back(context.speaker_id(s, profile));
        card->get_room()->set_speakers(ids);
    };
    speakers.add_monitor([show](std::vector<qor::speaker const*> list) { show(list); });
    // Reads the property when the refresh runs, not now, so the room gets the speakers of that
    // moment.
    refresh->push_back([show, &speakers] { show(speakers.get()); });
}

}  // namespace

settings_model<qsettings_room_3d> bind_configuration(qor::calculations::calculator_base_args&, QObject* parent,
                                                     std::unique_ptr<qor::measurement_context>& context) {
    auto refresh = make_refresh_list();
    // Shared and on the heap because the callbacks keep references to speaker properties reached
    // through it after this function has returned.
    auto customized = std::make_shared<results>(context->customize());
    settings_model<qsettings_room_3d> model;

    // Without profile-wide rows there is no such card, and the overall speakers are not followed
    // either.
    if (!customized->rows.empty()) {
        auto card = std::make_unique<qsettings_room_3d>(parent, string_helper::ConfigureTr::tr("Profile Wide Settings"));
        card->set_settings(rows_from_bindings(customized->rows.begin(), customized->rows.end()));
        if (customized->measured_speakers) {
            follow_speakers(*customized->measured_speakers, card.get(), *context, nullptr, refresh);
        }
        model.cards.push_back(std::move(card));
    }
    for (auto& [profile, bindings] : customized->profile_rows) {
        auto card = std::make_unique<qsettings_room_3d>(
            parent, string_helper::get_measurement_translation(context->get_profile_name(profile)));
        // A profile the family gave no speaker set keeps an empty room.
        auto speakers = customized->profile_measured_speakers.find(profile);
        if (speakers != customized->profile_measured_speakers.end() && speakers->second) {
            follow_speakers(*speakers->second, card.get(), *context, profile, refresh);
        }
        card->set_settings(rows_from_bindings(bindings.begin(), bindings.end()));
        model.cards.push_back(std::move(card));
    }

    model.refresh = run_all(std::move(refresh));
    // Moves only the pointer; the results stay where they are, so the references held by the
    // callbacks remain valid as long as keep_alive does.
    model.keep_alive = std::move(customized);
    return model;
}

}  // namespace qor3_qml_cpp
