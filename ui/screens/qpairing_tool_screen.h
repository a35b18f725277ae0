#pragma once
// The tool that pairs wireless speakers.

#include <QAbstractListModel>

#include "ui/screens/qscreen_base.h"
#include "ui/screens/settings_cards.h"
#include "ui/widgets/qsettings_room_3d.h"

namespace qor3_qml_cpp {

class back_end_base;
class qpairing_tool_controller;

class qpairing_tool_screen : public qscreen_base {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* settings READ get_settings NOTIFY settings_changed)
public:
    qpairing_tool_screen(back_end_base& back_end, qpairing_tool_controller& controller);
    // The step's cards; the stand-in publishes an empty list for its user to fill.
    qt_vector<qsettings_room_3d>* get_settings_cards() const { return settings_.get(); }
    QAbstractListModel* get_settings() const { return settings_.get(); }

    void activate() override;
    void deactivate() override;

signals:
    void settings_changed();

private:
    settings_cards<qsettings_room_3d> settings_{this};
};

}  // namespace qor3_qml_cpp
