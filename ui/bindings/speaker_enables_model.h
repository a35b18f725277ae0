#pragma once
// The speaker-selection step's cards: one room card per profile of the document's progress list,
// with a switch per speaker group over the screen's copy of the enables, and a room picture that
// shows the speakers of the groups switched on.

#include <QObject>

#include <memory>
#include <vector>

#include "calc/calc_tables.h"
#include "calc/calculator_base.h"
#include "file_management/file.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"
#include "ui/bindings/settings_model.h"
#include "ui/widgets/qproperty_interface_base.h"
#include "ui/widgets/qsettings_room_3d.h"

namespace qor3_qml_cpp {

// Per profile, whether each speaker group takes part in the correction.
using profile_group_enables = qor::dictionary<qor::speaker_profile const*, qor::calculations::group_enables>;

// `enables` (the screen's copy) must outlive the model. std::out_of_range when a profile of the
// progress list has no enables, name, source measurement or combined curves, or a measured
// speaker's group has no flag.
settings_model<qsettings_room_3d> bind_speaker_enables(qor::calculations::calculator_base_args& args,
                                                       QObject* parent, qor::file const& doc,
                                                       profile_group_enables& enables);

// The card being built, for its switch rows: the profile's enables (E), the combined curves of its
// source measurement (M), and where the rows go.
struct spkr_enable_card {
    qor::calculations::group_enables& enables;
    qor::calculations::speaker_curves const& measured;
    qor::calculations::calculator_base_args const& args;
    qsettings_room_3d& card;
    qor::file const& doc;
    qor::speaker_profile const* profile;
    std::vector<std::unique_ptr<QPropertyInterfaceBase>>& rows;
};

// Appends the group's switch (nothing when E has no flag for it). Each change of the flag shows
// or hides the group's measured speakers in the card's room, debounced on the pool; the switch of
// a reference group is disabled.
void bind_spkr_enable(const spkr_enable_card& card, qor::speaker_combination const* group);

}  // namespace qor3_qml_cpp
