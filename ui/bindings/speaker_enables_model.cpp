/*
 * Builds a room card for each profile in the progress list and connects its group switches to the
 * picture. The picture starts with the speakers whose groups are on, so refresh has nothing left
 * to do. A switch works on its flag through a binding, and the changed handler posts the speakers
 * to add or remove to the main thread. The card's room must be set before the rows are bound,
 * because the handlers take a pointer to it.
 */
#include "ui/bindings/speaker_enables_model.h"

#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

#include "ui/bindings/changed_handler.h"
#include "ui/bindings/row_factories.h"
#include "ui/qml_types/string_helper.h"
#include "ui/qml_types/context.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qt_3d_room.h"

namespace qor3_qml_cpp {

void bind_spkr_enable(const spkr_enable_card& card, qor::speaker_combination const* group) {
    if (!card.enables.contains(group)) return;
    // The binding is made on this address, so the entry must stay where it is in the enables while
    // the row lives.
    bool* flag = &card.enables.at(group);

    // The room places of the group's measured speakers, taken now: the handler reads nothing of
    // the document later.
    std::vector<qor::Speaker_ID> places;
    for (const auto& [spkr, curve] : card.measured) {
        if (spkr->combination() == group) places.push_back(card.args.context.speaker_id(spkr, card.profile));
    }

    auto made = make_row<qor::binding<bool>, QPIPillType>(
        string_helper::get_translation(group), [flag] { return qor::binding<bool>(flag); },
        [](auto& s) { return new QPIPillType(s.label, s.binding.value, QString()); });

    // The room belongs to the GUI thread: a run only posts its changes there, in its order.
    attach_changed_handler(made.storage, card.args.pool,
                           [room = QPointer<qt_3d_room>(card.card.get_room()), places](bool shown) {
                               if (!context::main_thread) return;
                               context::main_thread->run([room, places, shown] {
                                   // QPointer turns null when the room is destroyed, so a change
                                   // posted before that and run after it does nothing.
                                   if (!room) return;
                                   for (const qor::Speaker_ID id : places) {
                                       if (shown) {
                                           room->add_speaker(id);
                                       } else {
                                           room->remove_speaker(id);
                                       }
                                   }
                               });
                           });

    card.rows.emplace_back(made.row);
    // The rows own the row by now, but the raw pointer still refers to it. A front group keeps its
    // row and its handler; just the switch is disabled.
    if (card.args.context.is_front_combination(card.profile, group)) made.row->set_enabled(false);
}

settings_model<qsettings_room_3d> bind_speaker_enables(qor::calculations::calculator_base_args& args,
                                                       QObject* parent, qor::file const& doc,
                                                       profile_group_enables& enables) {
    const qor::calculations::calculator_base_args a = args;
    settings_model<qsettings_room_3d> model;
    model.refresh = [] {};  // the rooms are filled while the cards are built

    for (const auto& [profile, progress] : doc.profile_progress) {
        qor::calculations::group_enables& groups = enables.at(profile);
        // Profile names are typed by the user and kept as UTF-8.
        auto card = std::make_unique<qsettings_room_3d>(
            parent, QString::fromStdString(doc.speaker_mapping.profile_names.at(profile)));
        // The curves are looked up under the source measurement's profile, while the place ids are
        // asked for with the card's own profile.
        qor::speaker_profile const* source = doc.speaker_mapping.source_measurements.at(profile);
        const qor::calculations::speaker_curves& measured = doc.combined_measurements.at(source);

        std::vector<qor::Speaker_ID> shown;
        for (const auto& [spkr, curve] : measured) {
            if (groups.at(spkr->combination())) shown.push_back(a.context.speaker_id(spkr, profile));
        }
        qt_3d_room room(nullptr, shown);
        // Has to come before the switches are bound, as bind_spkr_enable asks the card for its
        // room.
        card->set_room(&room);

        std::vector<std::unique_ptr<QPropertyInterfaceBase>> rows;
        const spkr_enable_card building{groups, measured, a, *card, doc, profile, rows};
        // Two passes over the combinations put the speaker groups before the subwoofer groups and
        // keep the given order within both.
        for (bool subwoofers : {false, true}) {
            for (qor::speaker_combination const* group : a.capabilities.combinations) {
                if (group->isSub() == subwoofers) bind_spkr_enable(building, group);
            }
        }
        // The building card refers to this vector, so it is moved out after the last group is
        // bound.
        card->set_settings(std::move(rows));
        model.cards.push_back(std::move(card));
    }
    return model;
}

}  // namespace qor3_qml_cpp
