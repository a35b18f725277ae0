#pragma once
// The pairing tool's cards: one room card per paired speaker, titled with the speaker's name and
// kept retitled as the name is edited, with the speaker's rows and a room drawing of the place
// its type gives it. The rows edit the values the pairing procedure holds.

#include <QObject>

#include <vector>

#include "procedures/te_speaker_room.h"
#include "ui/bindings/settings_model.h"
#include "ui/widgets/qsettings_room_3d.h"

namespace qor3_qml_cpp {

// Takes the speakers over; `keep_alive` holds them (every binding and property the rows and
// monitors use), to be released together with the cards. The rooms show nothing before `refresh`.
settings_model<qsettings_room_3d> bind_te_speaker_room(QObject* parent, std::vector<qor::te_speaker_room>&& speakers);

}  // namespace qor3_qml_cpp
