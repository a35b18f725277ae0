#pragma once
// The Configuration step's cards: one room card for the settings every profile shares, then one
// per profile, each with the family's customisation rows and a room drawing of the speakers that
// are measured. The rows edit the given measurement context directly.

#include <QObject>
#include <memory>

#include "calc/calculator_base.h"
#include "calc/measurement_context.h"
#include "ui/bindings/settings_model.h"
#include "ui/widgets/qsettings_room_3d.h"

namespace qor3_qml_cpp {

// `context` must outlive the model; `keep_alive` holds the customisation (every binding and
// speaker set), to be released together with the cards. The rooms show nothing before `refresh`.
// What customize() throws passes on.
settings_model<qsettings_room_3d> bind_configuration(qor::calculations::calculator_base_args& args, QObject* parent,
                                                     std::unique_ptr<qor::measurement_context>& context);

}  // namespace qor3_qml_cpp
