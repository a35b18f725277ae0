#pragma once
// The step where the speaker profiles are switched on or off, named, and given the measurement
// set each one uses.

#include <memory>

#include "calc/calc_tables.h"
#include "calc/speaker_mapping.h"
#include "ui/screens/base/qsettings_step_screen.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qsettings_graph.h"

namespace qor3_qml_cpp {

class back_end_base;
class qrun_qor_controller;

class qspeaker_profiles_screen : public qsettings_step_screen {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qgraph_legend* legend READ get_legend CONSTANT)
public:
    // What the rows edit, and the measurement sets the charts show, taken when the step was
    // entered: the charts never read the document while a write may change it.
    struct copy {
        qor::speaker_mapping mapping;
        qor::calculations::profile_curves combined;
    };

    qspeaker_profiles_screen(back_end_base& back_end, qrun_qor_controller& controller);

    qt_vector<QSettingsGraph>* get_settings_cards() const { return cards<QSettingsGraph>(); }
    qgraph_legend* get_legend() { return &legend_; }
    // Null before the first visit.
    copy* get_copy() const { return copy_.get(); }

public slots:
    void show_help() override;

protected:
    void prepare(calculator_args& args) override;
    bool unchanged() const override;
    std::function<void()> commit_task(calculator_args args) override;
    void clear_view() override;
    QString step_title() const override;

private:
    qgraph_legend legend_{this};
    std::shared_ptr<copy> copy_;
};

}  // namespace qor3_qml_cpp
