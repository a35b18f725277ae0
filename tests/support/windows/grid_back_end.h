#pragma once
// The back-end's grid zoom as the card grids read it, for a window test that shows a grid without
// the back-end: a percentage from 100, in steps of 15 between 70 and 280, as the back-end keeps it.

#include <QObject>

namespace qor::test {

class grid_back_end : public QObject {
    Q_OBJECT
    Q_PROPERTY(int grid_zoom READ grid_zoom NOTIFY grid_zoom_changed)
public:
    int grid_zoom() const { return zoom_; }
    Q_INVOKABLE void increase_grid_zoom() { set(zoom_ + 15); }
    Q_INVOKABLE void decrease_grid_zoom() { set(zoom_ - 15); }
signals:
    void grid_zoom_changed();

private:
    void set(int zoom) {
        if (zoom >= 70 && zoom <= 280 && zoom != zoom_) {
            zoom_ = zoom;
            emit grid_zoom_changed();
        }
    }
    int zoom_ = 100;
};

}  // namespace qor::test
