/*
 * Holds the room model by value beside two child list models, so the pointers behind the CONSTANT
 * properties stay the same for the card's lifetime.
 */
#include "ui/widgets/qsettings_room_3d.h"

#include <utility>

namespace qor3_qml_cpp {

qsettings_room_3d::qsettings_room_3d(QObject* parent, QString title)
    : QObject(parent),
      title_(std::move(title)),
      room_(this, {}),
      settings_(new qt_vector<QPropertyInterfaceBase>(this)),
      menu_(new qt_vector<qmenu_item>(this)) {}

void qsettings_room_3d::set_settings(std::vector<std::unique_ptr<QPropertyInterfaceBase>>&& settings) {
    settings_->assign(std::move(settings));
}

void qsettings_room_3d::set_room(qt_3d_room* room) {
    // Null, or the card's own room, changes nothing; otherwise only values are copied into room_.
    if (room && room != &room_) {
        room_ = *room;
    }
}

void qsettings_room_3d::reset_speakers(std::vector<qor::Speaker_ID>& speakers) { room_.set_speakers(speakers); }

void qsettings_room_3d::set_title(QString title) {
    title_ = std::move(title);
    emit title_changed();
}

}  // namespace qor3_qml_cpp
