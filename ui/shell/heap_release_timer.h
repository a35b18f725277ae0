#pragma once
// Gives the allocator's free memory back a moment after the user has moved on: a screen left
// behind drops its views, its charts' series and textures, the step's working data (a
// measurement's captures, a calculation's curves) a little after the switch, on the render thread
// among others. Each request restarts the wait, so a quick run through the steps costs one
// release at the end.

#include <QObject>
#include <QTimer>

namespace qor3_qml_cpp {

class heap_release_timer : public QObject {
public:
    explicit heap_release_timer(QObject* parent = nullptr);

    void request();
    bool pending() const { return timer_.isActive(); }
    // What the release waits for after the last request.
    static constexpr int delay_ms = 1500;

private:
    QTimer timer_;
};

}  // namespace qor3_qml_cpp
