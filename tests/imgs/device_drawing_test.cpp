// The models' pictures: each kind of device has an outline of its own that fits the picture,
// no two kinds look alike, and the picture the build bundles for every model is its kind's.

#include "device_drawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "device/target_profile_manager.h"
#include "profiles/registry/all_families.h"
#include "profiles/registry/device_kind.h"
#include "support/profiles/stand_in_profile.h"

namespace qor {
namespace {

using profiles::device_kind;

// A pixel counts as visible when its alpha is above 32 of 255, so 32 is still hidden and 33 is
// not; faint edge pixels neither widen an outline nor join two parts.
constexpr int opaque = 32;

// The families are installed as a side effect of initialising this constant, so no test has to do
// it before asking for the list of models.
const bool installed = [] {
    profiles::install_all_families();
    return true;
}();

// Brand and label are held fixed, so two of these pictures can differ only through their kind.
QImage picture_of(device_kind kind) { return draw_device_picture(kind, Brand::VERRIN, "Model 12"); }

// The smallest rectangle holding every visible pixel.
QRect outline_of(const QImage& image) {
    // Starts as a null rectangle, which a union ignores: the first visible pixel becomes the box,
    // and a wholly transparent image returns a box that isEmpty() reports.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > opaque) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// How many separate visible stretches a line across the outline's middle crosses.
int parts_across(const QImage& image, const QRect& box) {
    // Only this one row is examined, so a gap above or below it is not seen. The box must come
    // from the same image, or the pixel reads may fall outside it.
    const int y = box.center().y();
    int parts = 0;
    bool inside = false;
    for (int x = box.left(); x <= box.right(); ++x) {
        const bool visible = qAlpha(image.pixel(x, y)) > opaque;
        // Counts each step from hidden to visible: visible, visible, hidden, visible gives 2.
        // Starting with inside false lets a stretch that begins at the box's left edge count too.
        parts += visible && !inside ? 1 : 0;
        inside = visible;
    }
    return parts;
}

TEST(device_pictures, each_kind_has_its_own_outline_inside_the_picture) {
    struct row {
        device_kind kind;
        double min_aspect;  // width / height of the outline
        double max_aspect;
        int parts;
    };
    // The aspect ranges of several kinds overlap, so this table alone does not tell the kinds
    // apart; the pairwise comparison below does that.
    for (const row& r : std::initializer_list<row>{
             {device_kind::receiver, 1.7, 2.3, 1},
             {device_kind::sound_bar, 4.5, 8.0, 1},
             {device_kind::stereo_amplifier, 1.4, 2.4, 1},
             {device_kind::multizone_amplifier, 2.4, 4.5, 1},
             {device_kind::subwoofer, 0.8, 1.3, 1},
             {device_kind::wireless_speaker, 0.45, 0.9, 1},
             {device_kind::electrostatic_speaker, 0.2, 0.5, 1},
             {device_kind::speaker_pair, 1.2, 2.0, 2},
             {device_kind::update_module, 1.4, 2.6, 1},
         }) {
        SCOPED_TRACE(std::string(profiles::device_kind_name(r.kind)));
        const QImage image = picture_of(r.kind);
        ASSERT_EQ(image.size(), QSize(device_picture_size, device_picture_size));
        const QRect box = outline_of(image);
        // Stops here on an empty outline, whose height of 0 would otherwise be the divisor of the
        // aspect.
        ASSERT_FALSE(box.isEmpty());
        // Nothing is cut off at the picture's edges, and the drawing fills most of one side.
        EXPECT_TRUE(QRect(4, 4, device_picture_size - 8, device_picture_size - 8).contains(box)) << box.x() << ","
                                                                                                 << box.y() << " "
                                                                                                 << box.width() << "x"
                                                                                                 << box.height();
        // For a picture 100 pixels wide, the box would have to lie within pixels 4 to 95 and its
        // longer side measure at least 75.
        EXPECT_GE(std::max(box.width(), box.height()), device_picture_size * 3 / 4);
        const double aspect = static_cast<double>(box.width()) / box.height();
        EXPECT_GE(aspect, r.min_aspect);
        EXPECT_LE(aspect, r.max_aspect);
        EXPECT_EQ(parts_across(image, box), r.parts);
    }
}

// The share of the pixels visible in either picture where the two differ plainly.
double difference(const QImage& a, const QImage& b) {
    // Walks the size of a, so b must be at least as large.
    int shown = 0;
    int differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Background hidden in both pictures is left out; counting it would dilute the share
            // and make small drawings seem alike.
            if (qAlpha(p) <= opaque && qAlpha(q) <= opaque) {
                continue;
            }
            ++shown;
            // The largest gap in a single channel decides, and it must exceed 48: gaps of 10, 48,
            // 0 and 5 do not count as different, a single 49 does.
            const int most = std::max({std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                                       std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            differ += most > 48 ? 1 : 0;
        }
    }
    // Two wholly transparent pictures give 0 instead of 0 / 0, so they count as alike and fail the
    // checks that ask for a difference.
    return shown == 0 ? 0 : static_cast<double>(differ) / shown;
}

TEST(device_pictures, no_two_kinds_look_alike) {
    std::vector<QImage> pictures;
    for (const device_kind kind : profiles::all_device_kinds) {
        pictures.push_back(picture_of(kind));
    }
    // The pictures are in the order of all_device_kinds, so an index also names the kind in the
    // failure message. Starting j after i compares each pair once and no picture with itself.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_GT(difference(pictures[i], pictures[j]), 0.25)
                << profiles::device_kind_name(profiles::all_device_kinds[i]) << " and "
                << profiles::device_kind_name(profiles::all_device_kinds[j]);
        }
    }
}

TEST(device_pictures, the_bundled_picture_of_every_listed_model_is_its_kinds) {
    ASSERT_TRUE(installed);
    int checked = 0;
    int receivers = 0;
    for (target_profile const* profile : target_profile_manager::all_models()->get_all_supported_target_devices()) {
        const std::string friendly(profile->friendly_name());
        // The development units are not listed and have no picture.
        if (friendly.rfind("Dev: ", 0) == 0) {
            continue;
        }
        SCOPED_TRACE(friendly);
        // A model called "Model 12" is looked up in the Qt resources as
        // :/imgs/devices/device_model_12.png.
        const QString file = ":/imgs/devices/device_" + QString::fromStdString(friendly).toLower().replace(' ', '_') + ".png";
        const QImage bundled(file);
        ASSERT_FALSE(bundled.isNull()) << file.toStdString();
        const QImage expected = draw_model_picture(*profile);
        ASSERT_FALSE(expected.isNull());
        // QImage treats images of different formats as unequal, so both are brought to one format
        // first. The match is exact: a change to the drawing needs the bundled pictures made anew.
        EXPECT_EQ(bundled.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
        const auto kind = profiles::device_kind_of(*profile);
        // The subwoofer is drawn with this model's own brand and name, so the difference measured
        // comes from the shape and not from the badge.
        if (kind == device_kind::receiver) {
            ++receivers;
            // The fault this guards: a receiver drawn as a subwoofer.
            EXPECT_GT(difference(bundled, draw_device_picture(device_kind::subwoofer, profile->brand(),
                                                              QString::fromStdString(friendly))),
                      0.25);
        }
        ++checked;
    }
    // Without these floors an empty or shortened list of models would pass, as the loop would have
    // little or nothing to check.
    EXPECT_GE(checked, 60);
    EXPECT_GE(receivers, 10);
}

TEST(device_pictures, a_model_of_no_known_kind_has_no_picture_and_the_brand_colours_the_badge) {
    const test::stand_in_profile stranger(Brand::VERRIN, "XX1", "Stranger");
    EXPECT_TRUE(draw_model_picture(stranger).isNull());
    // The brand changes the badge, never the shape.
    const QImage verrin = draw_device_picture(device_kind::receiver, Brand::VERRIN, "R");
    const QImage holmund = draw_device_picture(device_kind::receiver, Brand::HOLMUND, "R");
    // The brand must change at least something, yet less than one visible pixel in twenty, and
    // must leave the bounding box exactly where it was.
    EXPECT_NE(verrin, holmund);
    EXPECT_LT(difference(verrin, holmund), 0.05);
    EXPECT_EQ(outline_of(verrin), outline_of(holmund));
}

}  // namespace
}  // namespace qor
