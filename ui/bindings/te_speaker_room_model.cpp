/*
 * Makes a room card for each speaker handed in and keeps its title and drawing in step with the
 * speaker's properties. The speakers move into one shared vector that the model keeps alive, so
 * pointers taken from it stay good. The first drawing waits for the model's refresh, and later
 * ones come from the monitors.
 */
#include "ui/bindings/te_speaker_room_model.h"

#include <QPointer>

#include <memory>
#include <utility>

#include "ui/qml_types/string_helper.h"
#include "ui/bindings/type_erased_bind_handler_impl.h"

namespace qor3_qml_cpp {

settings_model<qsettings_room_3d> bind_te_speaker_room(QObject* parent, std::vector<qor::te_speaker_room>&& speakers) {
    auto refresh = make_refresh_list();
    auto kept = std::make_shared<std::vector<qor::te_speaker_room>>(std::move(speakers));
    settings_model<qsettings_room_3d> model;

    for (auto& speaker : *kept) {
        const std::string name = speaker.title ? speaker.title->get() : std::string();
        auto card = std::make_unique<qsettings_room_3d>(parent, string_helper::get_translation(name));
        // The monitors outlive nothing they name: the card and the speaker go together, but a
        // card the views still hold may be deleted a moment earlier.
        const QPointer<qsettings_room_3d> shown(card.get());
        if (speaker.title) {
            speaker.title->add_monitor([shown](std::string now) {
                if (shown) shown->set_title(string_helper::get_translation(now));
            });
        }
        if (speaker.speakers) {
            // A plain pointer is enough for the refresh entry, as the shared vector owns the
            // property and is not resized here.
            auto* places = speaker.speakers.get();
            speaker.speakers->add_monitor([shown](std::vector<qor::Speaker_ID> now) {
                if (shown) shown->get_room()->set_speakers(now);
            });
            // Monitors run on changes, so this entry draws the places the speaker already has.
            refresh->push_back([shown, places] {
                if (shown) shown->get_room()->set_speakers(places->get());
            });
        }
        card->set_settings(rows_from_bindings(speaker.settings.begin(), speaker.settings.end()));
        model.cards.push_back(std::move(card));
    }

    model.refresh = run_all(std::move(refresh));
    model.keep_alive = std::move(kept);
    return model;
}

}  // namespace qor3_qml_cpp
