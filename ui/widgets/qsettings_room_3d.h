#pragma once
// A settings card with the room drawing: its title, the room model, the card's settings rows and
// a menu that nothing fills. Room3DSettingsComponent.qml shows it.

#include <QAbstractListModel>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "foundation/speaker_id.h"
#include "ui/widgets/qmenu_item.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/widgets/qproperty_interface_base.h"
#include "ui/widgets/qt_3d_room.h"

namespace qor3_qml_cpp {

class qsettings_room_3d : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ get_title WRITE set_title NOTIFY title_changed)
    Q_PROPERTY(qor3_qml_cpp::qt_3d_room* room READ get_room CONSTANT)
    Q_PROPERTY(QAbstractListModel* settings READ get_settings CONSTANT)
    Q_PROPERTY(QAbstractListModel* menu READ get_menu CONSTANT)

public:
    qsettings_room_3d(QObject* parent, QString title);

    void set_settings(std::vector<std::unique_ptr<QPropertyInterfaceBase>>&& settings);

    qt_3d_room* get_room() { return &room_; }
    // Takes over what the given room draws (not whether a view shows it), without a signal.
    void set_room(qt_3d_room* room);
    // A new speaker list for the room, which announces it.
    void reset_speakers(std::vector<qor::Speaker_ID>& speakers);

    QString get_title() const { return title_; }
    // Emits title_changed() every time, also with the same title.
    void set_title(QString title);

    qt_vector<QPropertyInterfaceBase>* get_settings() const { return settings_; }
    qt_vector<qmenu_item>* get_menu() const { return menu_; }

signals:
    void title_changed();

private:
    QString title_;
    qt_3d_room room_;
    qt_vector<QPropertyInterfaceBase>* settings_;
    qt_vector<qmenu_item>* menu_;
};

}  // namespace qor3_qml_cpp
