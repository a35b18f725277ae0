/*
 * Holds the state of a room drawing and signals its changes to QML. Speaker ids become ints on the
 * way in, so lookups and comparisons work on plain ints. The setters of single values signal only
 * a real change, while replacing the speaker list signals each time. update() calls these setters
 * one after another, so a directly connected listener can see the new speakers together with the
 * old position.
 */
#include "ui/widgets/qt_3d_room.h"

namespace qor3_qml_cpp {

namespace {

QVariantList as_list(std::vector<qor::Speaker_ID> const& speakers) {
    QVariantList list;
    list.reserve(static_cast<int>(speakers.size()));
    for (auto id : speakers) {
        list.append(static_cast<int>(id));
    }
    return list;
}

}  // namespace

qt_3d_room::qt_3d_room(QObject* parent, std::vector<qor::Speaker_ID> const& speakers)
    : QObject(parent), speakers_(as_list(speakers)) {}

qt_3d_room& qt_3d_room::operator=(qt_3d_room const& other) {
    speakers_ = other.speakers_;
    current_position_ = other.current_position_;
    current_speaker_ = other.current_speaker_;
    number_of_positions_ = other.number_of_positions_;
    return *this;
}

void qt_3d_room::setup(bool valid) { set_valid(valid); }

void qt_3d_room::set_valid(bool valid) {
    if (valid != valid_) {
        valid_ = valid;
        emit valid_changed(valid_);
    }
}

void qt_3d_room::update(std::vector<qor::Speaker_ID> const& speakers, int number_of_positions, int current_position,
                        qor::Speaker_ID current_speaker) {
    set_speakers(speakers);
    set_current_speaker(current_speaker);
    set_number_of_positions(number_of_positions);
    set_current_position(current_position);
}

void qt_3d_room::set_speakers(std::vector<qor::Speaker_ID> const& speakers) {
    speakers_ = as_list(speakers);
    emit speakers_changed();
}

void qt_3d_room::set_current_speaker(qor::Speaker_ID speaker) {
    const int id = static_cast<int>(speaker);
    if (id != current_speaker_) {
        current_speaker_ = id;
        emit current_speaker_changed();
    }
}

void qt_3d_room::add_speaker(qor::Speaker_ID const& speaker) {
    // Wrapped as an int, the form as_list() stores, so contains() compares like with like.
    const QVariant id = static_cast<int>(speaker);
    if (speakers_.contains(id)) {
        return;
    }
    speakers_.append(id);
    emit speakers_changed();
}

void qt_3d_room::remove_speaker(qor::Speaker_ID const& speaker) {
    // Takes out the first match only: set_speakers() keeps duplicates, so removing 3 from 3, 3, 5
    // leaves 3, 5.
    speakers_.removeOne(static_cast<int>(speaker));
    emit speakers_changed();
}

void qt_3d_room::clear() {
    set_current_speaker(qor::Speaker_ID::NONE);
    // -1 is the value the member starts with and stands for no position.
    set_current_position(-1);
}

void qt_3d_room::set_number_of_positions(int n) {
    if (n != number_of_positions_) {
        number_of_positions_ = n;
        emit number_positions_changed();
    }
}

void qt_3d_room::set_current_position(int position) {
    if (position != current_position_) {
        current_position_ = position;
        emit position_changed();
    }
}

}  // namespace qor3_qml_cpp
