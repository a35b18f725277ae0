#pragma once
// The step where one profile's reference level and speaker levels (and the distance unit) are
// adjusted. The distances are shown beside the levels, read only: the document derives them from
// the measured delays in the chosen unit.

#include <memory>

#include "calc/calc_tables.h"
#include "calc/distance_units.h"
#include "calc/levels.h"
#include "ui/screens/base/qsettings_step_screen.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qsettings_graph.h"

namespace qor3_qml_cpp {

class back_end_base;
class qrun_qor_controller;

class qlevels_screen : public qsettings_step_screen {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qgraph_legend* legend READ get_legend CONSTANT)
public:
    // What the rows edit.
    struct copy {
        qor::distance_units units = qor::distance_units::Imperial;
        qor::levels_t levels;
        qor::calculations::speaker_values distances;
    };

    qlevels_screen(back_end_base& back_end, qrun_qor_controller& controller);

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
    qor::speaker_profile const* profile_ = nullptr;
};

}  // namespace qor3_qml_cpp
