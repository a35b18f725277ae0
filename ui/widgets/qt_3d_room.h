#pragma once
// The model of the room drawing: which speaker placements to draw, the one being measured and
// the listening position. It knows nothing of the drawings (views/widgets/room/Room3D.qml);
// placements are qor::Speaker_ID values, kept as ints for QML.

#include <QObject>
#include <QVariantList>

#include <vector>

#include "foundation/speaker_id.h"

namespace qor3_qml_cpp {

class qt_3d_room : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool valid READ get_valid WRITE set_valid NOTIFY valid_changed)
    Q_PROPERTY(QVariantList speakers READ get_speakers NOTIFY speakers_changed)
    Q_PROPERTY(int current_speaker READ get_current_speaker NOTIFY current_speaker_changed)
    Q_PROPERTY(int current_position READ get_current_position NOTIFY position_changed)
    Q_PROPERTY(int number_of_positions READ get_number_of_positions NOTIFY number_positions_changed)

public:
    qt_3d_room(QObject* parent, std::vector<qor::Speaker_ID> const& speakers);

    // Copies what is drawn, not whether a view is attached, and emits nothing.
    qt_3d_room& operator=(qt_3d_room const& other);
    qt_3d_room(qt_3d_room const&) = delete;

    void set_valid(bool valid);
    // The speakers, then the current speaker, the number of positions and the current position.
    void update(std::vector<qor::Speaker_ID> const& speakers, int number_of_positions, int current_position,
                qor::Speaker_ID current_speaker);
    // Always emits speakers_changed().
    void set_speakers(std::vector<qor::Speaker_ID> const& speakers);
    void set_current_speaker(qor::Speaker_ID speaker);
    // A speaker already listed changes nothing.
    void add_speaker(qor::Speaker_ID const& speaker);
    // Emits speakers_changed() also when the speaker was not listed.
    void remove_speaker(qor::Speaker_ID const& speaker);
    // No speaker measured and no position; the speakers and the number of positions stay.
    void clear();

    bool get_valid() const { return valid_; }
    QVariantList get_speakers() const { return speakers_; }
    int get_current_speaker() const { return current_speaker_; }
    int get_current_position() const { return current_position_; }
    int get_number_of_positions() const { return number_of_positions_; }

public slots:
    // The view reports that it is attached (true) or going away (false).
    void setup(bool valid);

signals:
    void valid_changed(bool new_valid);
    void speakers_changed();
    void current_speaker_changed();
    void position_changed();
    void number_positions_changed();

private:
    void set_number_of_positions(int n);
    void set_current_position(int position);

    QVariantList speakers_;
    int current_position_ = -1;
    int number_of_positions_ = 0;
    bool valid_ = false;
    int current_speaker_ = static_cast<int>(qor::Speaker_ID::NONE);
};

}  // namespace qor3_qml_cpp
