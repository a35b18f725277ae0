#pragma once
// The step where each profile's speaker groups are switched on or off.

#include <QAbstractListModel>

#include "ui/screens/qsub_screen.h"
#include "ui/screens/settings_cards.h"
#include "ui/widgets/qsettings_room_3d.h"

namespace qor3_qml_cpp {

class back_end_base;
class qrun_qor_controller;

class qspeaker_enables_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* settings READ get_settings NOTIFY settings_changed)
public:
    qspeaker_enables_screen(back_end_base& back_end, qrun_qor_controller& controller);
    // The step's cards; the stand-in publishes an empty list for its user to fill.
    qt_vector<qsettings_room_3d>* get_settings_cards() const { return settings_.get(); }
    QAbstractListModel* get_settings() const { return settings_.get(); }

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void on_exit() override;

signals:
    void settings_changed();

private:
    settings_cards<qsettings_room_3d> settings_{this};
};

}  // namespace qor3_qml_cpp
