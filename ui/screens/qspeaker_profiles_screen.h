#pragma once
// The step where each speaker profile's source measurements are chosen.

#include <QAbstractListModel>

#include "ui/screens/qsub_screen.h"
#include "ui/screens/settings_cards.h"
#include "ui/widgets/qsettings_graph.h"
#include "ui/widgets/qgraph_legend.h"

namespace qor3_qml_cpp {

class back_end_base;
class qrun_qor_controller;

class qspeaker_profiles_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* settings READ get_settings NOTIFY settings_changed)
    Q_PROPERTY(qor3_qml_cpp::qgraph_legend* legend READ get_legend CONSTANT)
public:
    qspeaker_profiles_screen(back_end_base& back_end, qrun_qor_controller& controller);
    // The step's cards; the stand-in publishes an empty list for its user to fill.
    qt_vector<QSettingsGraph>* get_settings_cards() const { return settings_.get(); }
    QAbstractListModel* get_settings() const { return settings_.get(); }
    qgraph_legend* get_legend() { return &legend_; }

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void on_exit() override;

signals:
    void settings_changed();

private:
    settings_cards<QSettingsGraph> settings_{this};
    qgraph_legend legend_{this};
};

}  // namespace qor3_qml_cpp
