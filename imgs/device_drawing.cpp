#include "device_drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

namespace qor {

namespace {

using profiles::device_kind;

constexpr qreal size = device_picture_size;

// One palette for every kind: dark metal fronts, lighter edges, the display's blue.
const QColor face_light("#3c4047");
const QColor face_dark("#1e2226");
const QColor top_colour("#4a4f57");
const QColor side_colour("#15181b");
const QColor trim("#737880");
const QColor shadow("#111316");
const QColor cone_light("#5a6069");
const QColor cone_dark("#2b2f35");
const QColor display_colour("#0b2a57");
const QColor display_text("#9cc4ff");
const QColor power_light("#0066ff");
const QColor meter_light("#f7c873");
const QColor meter_dark("#d98e2b");

QColor accent_of(Brand brand) {
    switch (brand) {
        case Brand::SELCOURT:
            return QColor("#c8813f");
        case Brand::HOLMUND:
            return QColor("#4f7cc4");
        default:
            return QColor("#3fa37a");
    }
}

// The front of a box of that size, placed so that the front and its depth (drawn up and to the
// right) sit in the middle of the picture; `extra_above` leaves room for what is drawn over it.
QRectF centred_front(qreal width, qreal height, qreal depth, qreal extra_above = 0) {
    const qreal left = (size - width - depth) / 2;
    const qreal top = (size - height - depth - extra_above) / 2 + depth + extra_above;
    return QRectF(left, top, width, height);
}

// A box seen slightly from above and the right: its side, its top and its shaded front. The body
// is the front swept back along the diagonal, so that rounded corners stay round.
void draw_box(QPainter& p, const QRectF& front, qreal depth, qreal radius) {
    auto sweep = [&](const QColor& colour) {
        p.setBrush(colour);
        for (qreal t = depth; t > 0; t -= 1) {
            p.drawRoundedRect(front.translated(t, -t), radius, radius);
        }
    };
    p.setPen(Qt::NoPen);
    sweep(side_colour);
    // The top is what lies above the front and left of the diagonal from its top right corner.
    const qreal corner = radius * (1 - M_SQRT1_2);
    const QPointF split(front.right() - corner, front.top() + corner);
    p.save();
    p.setClipPath([&] {
        QPainterPath top;
        top.addPolygon(QPolygonF({QPointF(0, split.y()), split, split + QPointF(size, -size), QPointF(0, -size)}));
        return top;
    }());
    sweep(top_colour);
    p.restore();
    QLinearGradient face(front.topLeft(), front.bottomLeft());
    face.setColorAt(0, face_light);
    face.setColorAt(1, face_dark);
    p.setBrush(face);
    p.drawRoundedRect(front, radius, radius);
}

void draw_feet(QPainter& p, const QRectF& front, qreal width, qreal inset) {
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawRect(QRectF(front.left() + inset, front.bottom(), width, 12));
    p.drawRect(QRectF(front.right() - inset - width, front.bottom(), width, 12));
}

void draw_badge(QPainter& p, const QRectF& where, Brand brand) {
    p.setPen(Qt::NoPen);
    p.setBrush(accent_of(brand));
    p.drawRoundedRect(where, where.height() / 2, where.height() / 2);
}

void draw_light(QPainter& p, const QPointF& centre, qreal radius = 6) {
    p.setPen(Qt::NoPen);
    p.setBrush(power_light);
    p.drawEllipse(centre, radius, radius);
}

// A round knob with a pointer at about ten o'clock.
void draw_knob(QPainter& p, const QPointF& centre, qreal radius) {
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(centre, radius + 6, radius + 6);
    QRadialGradient cap(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    cap.setColorAt(0, cone_light);
    cap.setColorAt(1, cone_dark);
    p.setBrush(cap);
    p.setPen(QPen(trim, 3));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(display_text, qMax<qreal>(3, radius / 8), Qt::SolidLine, Qt::RoundCap));
    const qreal angle = qDegreesToRadians(135.0);
    p.drawLine(centre + QPointF(std::cos(angle), -std::sin(angle)) * radius * 0.35,
               centre + QPointF(std::cos(angle), -std::sin(angle)) * radius * 0.8);
}

// A loudspeaker cone in its surround.
void draw_driver(QPainter& p, const QPointF& centre, qreal radius) {
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(centre, radius + radius / 8 + 2, radius + radius / 8 + 2);
    QRadialGradient cone(centre, radius);
    cone.setColorAt(0, cone_light);
    cone.setColorAt(0.7, cone_dark);
    cone.setColorAt(1, QColor("#1b1e22"));
    p.setBrush(cone);
    p.setPen(QPen(trim, qMax<qreal>(2, radius / 12)));
    p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(trim);
    p.drawEllipse(centre, radius * 0.22, radius * 0.22);
}

// A display window with two lines of text in it.
void draw_display(QPainter& p, const QRectF& where) {
    p.setPen(QPen(shadow, 3));
    p.setBrush(display_colour);
    p.drawRoundedRect(where, 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(display_text);
    const qreal line = qMax<qreal>(4, where.height() / 8);
    p.drawRect(QRectF(where.left() + 10, where.top() + where.height() * 0.28, where.width() * 0.6, line));
    p.setOpacity(0.6);
    p.drawRect(QRectF(where.left() + 10, where.top() + where.height() * 0.58, where.width() * 0.35, line * 0.8));
    p.setOpacity(1);
}

void draw_small_buttons(QPainter& p, QPointF left, int count, qreal width, qreal gap) {
    p.setPen(Qt::NoPen);
    p.setBrush(top_colour);
    for (int i = 0; i < count; ++i) {
        p.drawRoundedRect(QRectF(left.x() + i * (width + gap), left.y(), width, 9), 4, 4);
    }
}

// A surround receiver or processor: a wide front with a display, a selector and a large volume knob.
void draw_receiver(QPainter& p, Brand brand) {
    const QRectF front = centred_front(400, 170, 34);
    draw_box(p, front, 34, 8);
    draw_display(p, QRectF(front.left() + 28, front.top() + 30, 190, 54));
    draw_small_buttons(p, QPointF(front.left() + 28, front.top() + 104), 6, 24, 9);
    draw_knob(p, QPointF(front.left() + 256, front.top() + 62), 20);
    draw_knob(p, QPointF(front.right() - 68, front.center().y() - 4), 50);
    draw_badge(p, QRectF(front.left() + 28, front.bottom() - 30, 110, 10), brand);
    draw_light(p, QPointF(front.left() + 256, front.bottom() - 25));
    draw_feet(p, front, 30, 22);
}

// A long, low bar covered by its grille, with a small status window in the middle.
void draw_sound_bar(QPainter& p, Brand brand) {
    const qreal depth = 22;
    const QRectF front = centred_front(440, 70, depth);
    draw_box(p, front, depth, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#5b616a"));
    const QRectF status(front.center().x() - 28, front.center().y() - 9, 56, 18);
    for (qreal y = front.top() + 14; y < front.bottom() - 10; y += 10) {
        for (qreal x = front.left() + 30; x < front.right() - 26; x += 10) {
            if (!status.adjusted(-8, -6, 8, 6).contains(QPointF(x, y))) {
                p.drawEllipse(QPointF(x, y), 2.4, 2.4);
            }
        }
    }
    p.setBrush(shadow);
    p.drawRoundedRect(status, 9, 9);
    draw_light(p, QPointF(status.left() + 14, status.center().y()), 4.5);
    draw_badge(p, QRectF(status.left() + 24, status.center().y() - 3, 24, 6), brand);
}

// An analogue level meter: a warm window with its scale and needle.
void draw_meter(QPainter& p, const QRectF& where, qreal needle_degrees) {
    QLinearGradient glow(where.topLeft(), where.bottomLeft());
    glow.setColorAt(0, meter_light);
    glow.setColorAt(1, meter_dark);
    p.setPen(QPen(shadow, 4));
    p.setBrush(glow);
    p.drawRoundedRect(where, 6, 6);
    const QPointF pivot(where.center().x(), where.bottom() + where.height() * 0.35);
    const qreal reach = where.height() * 1.05;
    p.setPen(QPen(QColor("#5a3a12"), 3));
    p.setBrush(Qt::NoBrush);
    const QRectF arc(pivot.x() - reach * 0.9, pivot.y() - reach * 0.9, reach * 1.8, reach * 1.8);
    p.drawArc(arc, 60 * 16, 60 * 16);
    const qreal angle = qDegreesToRadians(needle_degrees);
    p.setPen(QPen(shadow, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(where.center().x(), where.bottom() - 4,
               pivot.x() + std::cos(angle) * reach, pivot.y() - std::sin(angle) * reach);
}

// A stereo amplifier: two level meters over two knobs.
void draw_stereo_amplifier(QPainter& p, Brand brand) {
    const qreal depth = 34;
    const QRectF front = centred_front(380, 190, depth);
    draw_box(p, front, depth, 8);
    draw_meter(p, QRectF(front.left() + 34, front.top() + 26, 136, 70), 105);
    draw_meter(p, QRectF(front.right() - 170, front.top() + 26, 136, 70), 80);
    draw_knob(p, QPointF(front.left() + 78, front.top() + 138), 28);
    draw_knob(p, QPointF(front.right() - 78, front.top() + 138), 28);
    draw_small_buttons(p, QPointF(front.center().x() - 48, front.top() + 124), 3, 24, 12);
    draw_badge(p, QRectF(front.center().x() - 40, front.bottom() - 30, 80, 10), brand);
    draw_light(p, QPointF(front.center().x(), front.top() + 152));
    draw_feet(p, front, 30, 22);
}

// A rack chassis with mounting ears and one row of lights per zone.
void draw_multizone_amplifier(QPainter& p, Brand brand) {
    const qreal depth = 28;
    const qreal ear = 24;
    const QRectF front = centred_front(370 + 2 * ear, 130, depth).adjusted(ear, 0, -ear, 0);
    draw_box(p, front, depth, 4);
    p.setPen(Qt::NoPen);
    for (const qreal x : {front.left() - ear, front.right()}) {
        const QRectF flange(x, front.top(), ear, front.height());
        p.setBrush(top_colour);
        p.drawRoundedRect(flange, 3, 3);
        p.setBrush(shadow);
        p.drawEllipse(QPointF(flange.center().x(), flange.top() + 22), 6, 6);
        p.drawEllipse(QPointF(flange.center().x(), flange.bottom() - 22), 6, 6);
    }
    // Vents on the left, then the zones.
    p.setBrush(shadow);
    for (int i = 0; i < 5; ++i) {
        p.drawRoundedRect(QRectF(front.left() + 20 + i * 13, front.top() + 22, 6, front.height() - 44), 3, 3);
    }
    constexpr int zones = 8;
    const qreal first = front.left() + 106;
    const qreal step = 28;
    for (int z = 0; z < zones; ++z) {
        const qreal x = first + z * step;
        p.setBrush(shadow);
        p.drawRoundedRect(QRectF(x - 9, front.top() + 24, 18, 50), 4, 4);
        p.setBrush(display_text);
        for (int l = 0; l < 3; ++l) {
            p.setOpacity(l < 1 + z % 3 ? 1.0 : 0.25);
            p.drawRect(QRectF(x - 5, front.top() + 60 - l * 14, 10, 8));
        }
        p.setOpacity(1);
        p.setBrush(top_colour);
        p.drawRoundedRect(QRectF(x - 9, front.top() + 86, 18, 7), 3, 3);
    }
    draw_light(p, QPointF(front.right() - 30, front.top() + 36));
    draw_badge(p, QRectF(front.right() - 44, front.bottom() - 34, 28, 10), brand);
}

// The driver size in inches is the number in the model name ("Holmund M12": 12); 10 without one.
int driver_inches(const QString& name) {
    QString digits;
    for (const QChar c : name) {
        if (c.isDigit()) {
            digits += c;
        } else if (!digits.isEmpty()) {
            break;
        }
    }
    bool ok = false;
    const int inches = digits.toInt(&ok);
    return ok && inches > 0 ? qBound(6, inches, 21) : 10;
}

// The series letter after the brand ("N" of "Selcourt N15") picks the cabinet's proportions.
QChar series_of(const QString& name) {
    const int blank = name.lastIndexOf(' ');
    return blank >= 0 && blank + 1 < name.size() ? name.at(blank + 1).toUpper() : QChar('C');
}

// A powered subwoofer: a near-cubic cabinet around one large driver; larger models get a larger cone.
void draw_subwoofer(QPainter& p, Brand brand, const QString& name) {
    const QChar series = series_of(name);
    const bool tall = series == 'T' || series == 'N';
    const qreal height = tall ? 400 : 330;
    const qreal width = tall ? 290 : 330;
    const qreal depth = 40;
    const QRectF front((size - width) / 2 - 15, (size - height) / 2 + 20, width, height);
    draw_box(p, front, depth, 8);
    const qreal room = qMin(width, height - 60) / 2 - 18;
    const qreal radius = room * (0.55 + 0.45 * (driver_inches(name) - 6) / 15.0);
    draw_driver(p, QPointF(front.center().x(), front.top() + 18 + room), radius);
    draw_badge(p, QRectF(front.left() + 24, front.bottom() - 34, width * 0.35, 10), brand);
    draw_light(p, QPointF(front.right() - 30, front.bottom() - 29));
    draw_feet(p, front, 26, 16);
}

// A wireless speaker: a rounded cabinet under a fabric grille, with the wireless sign over it.
void draw_wireless_speaker(QPainter& p, Brand brand) {
    const qreal depth = 30;
    const qreal signal = 84;
    const QRectF front = centred_front(230, 290, depth, signal);
    draw_box(p, front, depth, 40);
    const QRectF grille = front.adjusted(20, 54, -20, -40);
    p.setPen(Qt::NoPen);
    p.setBrush(cone_dark);
    p.drawRoundedRect(grille, 26, 26);
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(grille, 26, 26);
    p.setClipPath(clip);
    p.setPen(QPen(QColor("#444a52"), 3));
    for (qreal y = grille.top() + 8; y < grille.bottom(); y += 9) {
        p.drawLine(QPointF(grille.left(), y), QPointF(grille.right(), y));
    }
    p.restore();
    // Controls on the top edge of the front.
    p.setPen(Qt::NoPen);
    p.setBrush(top_colour);
    for (int i = -1; i <= 1; ++i) {
        p.drawEllipse(QPointF(front.center().x() + i * 30, front.top() + 28), 8, 8);
    }
    draw_light(p, QPointF(front.center().x() + 70, front.top() + 28), 5);
    draw_badge(p, QRectF(front.center().x() - 30, front.bottom() - 26, 60, 9), brand);
    // The wireless sign: a dot and three arcs over the cabinet.
    const QPointF source(front.center().x() + depth / 2, front.top() - depth - 16);
    p.setBrush(display_text);
    p.drawEllipse(source, 9, 9);
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        const qreal r = 8 + i * 20;
        p.setPen(QPen(display_text, 10, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(source.x() - r, source.y() - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
    }
}

// An electrostatic speaker: a tall see-through panel with its stator lines, on a bass cabinet.
void draw_electrostatic_speaker(QPainter& p, Brand brand) {
    const qreal depth = 24;
    const qreal width = 160;
    const qreal panel_height = 290;
    const qreal base_height = 110;
    const QRectF whole = centred_front(width, panel_height + base_height, depth);
    const QRectF panel(whole.left(), whole.top(), width, panel_height);
    const QRectF base(whole.left(), panel.bottom(), width, base_height);
    draw_box(p, whole, depth, 6);
    // The panel: a light film behind the frame.
    const QRectF film = panel.adjusted(14, 14, -14, -10);
    QLinearGradient light(film.topLeft(), film.bottomRight());
    light.setColorAt(0, QColor(200, 210, 222, 170));
    light.setColorAt(1, QColor(130, 140, 152, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawRect(film);
    p.setPen(QPen(QColor("#4a4f57"), 2));
    for (qreal x = film.left() + 9; x < film.right() - 2; x += 9) {
        p.drawLine(QPointF(x, film.top()), QPointF(x, film.bottom()));
    }
    p.setPen(QPen(trim, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(film);
    // The bass cabinet.
    p.setPen(QPen(shadow, 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(base.topLeft(), base.topRight());
    draw_driver(p, QPointF(base.center().x(), base.top() + 50), 34);
    draw_badge(p, QRectF(base.left() + 18, base.bottom() - 20, 56, 8), brand);
    draw_light(p, QPointF(base.right() - 24, base.bottom() - 16), 5);
    draw_feet(p, whole, 24, 10);
}

// A pair of speakers side by side, each with a tweeter over a woofer.
void draw_speaker_pair(QPainter& p, Brand brand) {
    const qreal depth = 22;
    const qreal width = 150;
    const qreal height = 250;
    const qreal gap = 50;
    const qreal left = (size - (2 * width + gap + depth)) / 2;
    for (int i = 0; i < 2; ++i) {
        const QRectF front(left + i * (width + gap), (size - height - depth) / 2 + depth, width, height);
        draw_box(p, front, depth, 8);
        draw_driver(p, QPointF(front.center().x(), front.top() + 44), 20);
        draw_driver(p, QPointF(front.center().x(), front.top() + 138), 52);
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawRoundedRect(QRectF(front.center().x() - 30, front.bottom() - 40, 60, 12), 6, 6);
        draw_badge(p, QRectF(front.center().x() - 22, front.bottom() - 20, 44, 7), brand);
        draw_feet(p, front, 22, 12);
    }
}

// A small module on a USB cable, with the firmware arrow on its front.
void draw_update_module(QPainter& p, Brand brand) {
    const qreal depth = 24;
    // The box right of the middle, so that the cable and its plug fit on its left.
    const QRectF box(196, 176, 210, 130);
    // The cable leaves the left side and ends in its plug.
    p.setPen(QPen(shadow, 12, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable(QPointF(box.left(), box.center().y() + 20));
    cable.cubicTo(box.left() - 50, box.center().y() + 20, box.left() - 40, box.bottom() + 40,
                  box.left() - 80, box.bottom() + 40);
    p.drawPath(cable);
    p.setPen(Qt::NoPen);
    p.setBrush(top_colour);
    const QRectF plug(box.left() - 130, box.bottom() + 26, 50, 28);
    p.drawRoundedRect(plug, 5, 5);
    p.setBrush(trim);
    p.drawRect(QRectF(plug.left() - 24, plug.top() + 5, 24, 18));
    draw_box(p, box, depth, 10);
    // The arrow down onto a bar.
    p.setBrush(display_text);
    const QPointF tip(box.center().x(), box.top() + 86);
    p.drawRect(QRectF(tip.x() - 8, box.top() + 26, 16, 36));
    p.drawPolygon(QPolygonF({tip, tip + QPointF(-24, -26), tip + QPointF(24, -26)}));
    p.drawRoundedRect(QRectF(tip.x() - 34, tip.y() + 8, 68, 9), 4, 4);
    draw_badge(p, QRectF(box.left() + 18, box.bottom() - 22, 40, 8), brand);
    draw_light(p, QPointF(box.right() - 22, box.bottom() - 18), 5);
}

}  // namespace

QImage draw_device_picture(device_kind kind, Brand brand, const QString& name) {
    QImage image(device_picture_size, device_picture_size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
        case device_kind::receiver:
            draw_receiver(p, brand);
            break;
        case device_kind::sound_bar:
            draw_sound_bar(p, brand);
            break;
        case device_kind::stereo_amplifier:
            draw_stereo_amplifier(p, brand);
            break;
        case device_kind::multizone_amplifier:
            draw_multizone_amplifier(p, brand);
            break;
        case device_kind::subwoofer:
            draw_subwoofer(p, brand, name);
            break;
        case device_kind::wireless_speaker:
            draw_wireless_speaker(p, brand);
            break;
        case device_kind::electrostatic_speaker:
            draw_electrostatic_speaker(p, brand);
            break;
        case device_kind::speaker_pair:
            draw_speaker_pair(p, brand);
            break;
        case device_kind::update_module:
            draw_update_module(p, brand);
            break;
    }
    return image;
}

QImage draw_model_picture(target_profile const& profile) {
    const auto kind = profiles::device_kind_of(profile);
    if (!kind) {
        return {};
    }
    const std::string_view name = profile.friendly_name();
    return draw_device_picture(*kind, profile.brand(), QString::fromUtf8(name.data(), static_cast<int>(name.size())));
}

}  // namespace qor
