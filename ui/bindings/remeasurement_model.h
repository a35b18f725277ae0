#pragma once
// The measurement review's cards: one per listening position, its chart showing every speaker
// measured there and one check box per speaker, each ticking that measurement for being taken
// again. The button is enabled while anything is ticked.

#include <QCoreApplication>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

#include "calc/calculator_base.h"
#include "file_management/file.h"
#include "ui/widgets/qbutton.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qsettings_graph.h"

namespace qor3_qml_cpp {

// The translation context of the measurement review's texts.
class RemeasureTr {
    Q_DECLARE_TR_FUNCTIONS(qor3_qml_cpp::RemeasureTr)
};

struct remeasurement_model {
    // One per position, in the order the positions were first measured.
    std::vector<std::unique_ptr<QSettingsGraph>> cards;
    // Titles, curves and the level range of every card; run once the charts are set up.
    std::function<void()> refresh;
    // One flag per measured speaker and position, all false at first; the check boxes point at
    // them. Moving the dictionary keeps the flags where they are; copying does not.
    qor::file::remeasure_choice choices;
    // "Remeasure", disabled until a box is ticked.
    std::unique_ptr<qbutton> remeasure_button;
};

// Over the document's measurements of `profile`, which must exist (std::out_of_range otherwise)
// and must stay where they are while the model lives: the cards plot them by address. Runs on
// the GUI thread; without stored levels for the profile the chart range is worked out from the
// measurements on the pool.
remeasurement_model bind_remeasurements(qor::calculations::calculator_base_args args, QObject* parent,
                                        const qor::file& document, qor::speaker_profile const* profile,
                                        qgraph_legend& legend);

}  // namespace qor3_qml_cpp
