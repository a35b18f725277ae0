#pragma once
// How different two grabbed device pictures of one size look: the share of the pixels drawn in
// either (neither the backdrop around the device's circle nor the circle's own colour) where the
// two differ plainly.

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace qor::test {

inline double picture_difference(const QImage& a, const QImage& b) {
    auto near = [](QRgb p, QRgb q) {
        return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                         std::abs(qBlue(p) - qBlue(q))}) <= 48;
    };
    // The corner lies outside the circle, the middle of its top edge inside it, above the picture.
    const QRgb outside = a.pixel(0, 0);
    const QRgb circle = a.pixel(a.width() / 2, 2);
    auto backdrop = [&](QRgb p) { return near(p, outside) || near(p, circle); };
    int drawn = 0;
    int differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (backdrop(p) && backdrop(q)) {
                continue;
            }
            ++drawn;
            differ += near(p, q) ? 0 : 1;
        }
    }
    return drawn == 0 ? 0 : static_cast<double>(differ) / drawn;
}

}  // namespace qor::test
