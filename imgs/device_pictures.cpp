// Draws one picture per supported model, named as the views look them up
// ("imgs/devices/device_<model name in lower case, blanks as underscores>.png"), and writes the
// resource list that holds them. The model names come from the core library's registry, so a
// model added there gets its picture with the next build.
// usage: qor_device_pictures <output folder> <resource list>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>

#include "procedures/qor_lib.h"
#include "tool_runtime_folder.h"

namespace {

// The registry is only read here; nothing is ever dispatched.
class inline_dispatcher : public qor::dispatcher_t {
public:
    void sync_impl(std::function<void()>&& f) override { f(); }
    void async_impl(std::function<void()>&& f) override { f(); }
    void run_until(std::function<bool()> predicate) override { (void)predicate(); }
};

QColor accent_of(qor::Brand brand) {
    switch (brand) {
        case qor::Brand::SELCOURT:
            return QColor("#c8813f");
        case qor::Brand::HOLMUND:
            return QColor("#4f7cc4");
        default:
            return QColor("#3fa37a");
    }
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

QImage draw(qor::Brand brand, const QString& name) {
    constexpr int size = 480;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QChar series = series_of(name);
    const bool tall = series == 'T' || series == 'N';
    const qreal height = tall ? 400 : 330;
    const qreal width = tall ? 290 : 330;
    const QRectF front((size - width) / 2 - 15, (size - height) / 2 + 20, width, height);
    const qreal depth = 40;

    // Side and top, to give the cabinet some depth.
    QPolygonF side({front.topRight(), front.topRight() + QPointF(depth, -depth),
                    front.bottomRight() + QPointF(depth, -depth), front.bottomRight()});
    QPolygonF top({front.topLeft(), front.topLeft() + QPointF(depth, -depth),
                   front.topRight() + QPointF(depth, -depth), front.topRight()});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#15181b"));
    p.drawPolygon(side);
    p.setBrush(QColor("#4a4f57"));
    p.drawPolygon(top);
    QLinearGradient face(front.topLeft(), front.bottomLeft());
    face.setColorAt(0, QColor("#3c4047"));
    face.setColorAt(1, QColor("#1e2226"));
    p.setBrush(face);
    p.drawRoundedRect(front, 8, 8);

    // The driver: larger models get a larger cone.
    const qreal room = qMin(width, height - 60) / 2 - 18;
    const qreal radius = room * (0.55 + 0.45 * (driver_inches(name) - 6) / 15.0);
    const QPointF centre(front.center().x(), front.top() + 18 + room);
    p.setBrush(QColor("#111316"));
    p.drawEllipse(centre, radius + 10, radius + 10);
    QRadialGradient cone(centre, radius);
    cone.setColorAt(0, QColor("#5a6069"));
    cone.setColorAt(0.7, QColor("#2b2f35"));
    cone.setColorAt(1, QColor("#1b1e22"));
    p.setBrush(cone);
    p.setPen(QPen(QColor("#737880"), 5));
    p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#737880"));
    p.drawEllipse(centre, radius * 0.22, radius * 0.22);

    // The brand's colour as a badge and a power light.
    p.setBrush(accent_of(brand));
    p.drawRoundedRect(QRectF(front.left() + 24, front.bottom() - 34, width * 0.35, 10), 5, 5);
    p.setBrush(QColor("#0066ff"));
    p.drawEllipse(QPointF(front.right() - 30, front.bottom() - 29), 6, 6);
    // Feet.
    p.setBrush(QColor("#111316"));
    p.drawRect(QRectF(front.left() + 16, front.bottom(), 26, 12));
    p.drawRect(QRectF(front.right() - 42, front.bottom(), 26, 12));
    return image;
}

bool save_whole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto runtime = tool_runtime_folder();
    // The tool reports on stderr; the library's start-up log lines on stdout would only clutter
    // the build's output.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        return 1;
    }
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> <resource list>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString qrc = QString::fromLocal8Bit(argv[2]);
    const QString folder = out + "/imgs/devices";
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "%s: cannot be made\n", qPrintable(folder));
        return 1;
    }
    // The library logs as it starts; that log is of no use here.
    QTemporaryDir logs;
    if (!logs.isValid()) {
        return 1;
    }
    qor::qor_lib::logging_early_initialize(logs.path().toStdString());
    inline_dispatcher dispatcher;
    auto lib = qor::qor_lib::initialize(qor::AppType::all_models, &dispatcher, "", logs.path().toStdString());
    QByteArray list = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    int pictures = 0;
    for (const qor::Brand brand : lib->get_brands()) {
        for (const std::string_view model : lib->get_device_names(brand)) {
            const QString name = QString::fromLatin1(model.data(), static_cast<int>(model.size()));
            const QString file = "device_" + name.toLower().replace(' ', '_') + ".png";
            const QImage picture = draw(brand, name);
            QByteArray png;
            {
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                picture.save(&buffer, "PNG");
            }
            if (png.isEmpty() || !save_whole(folder + "/" + file, png)) {
                std::fprintf(stderr, "%s: cannot be written\n", qPrintable(folder + "/" + file));
                return 1;
            }
            list += "    <file alias=\"imgs/devices/" + file.toHtmlEscaped().toUtf8() + "\">" +
                    (folder + "/" + file).toHtmlEscaped().toUtf8() + "</file>\n";
            ++pictures;
        }
    }
    list += "</qresource>\n</RCC>\n";
    lib.reset();
    if (pictures == 0 || !save_whole(qrc, list)) {
        std::fprintf(stderr, "%s: no pictures written\n", qPrintable(qrc));
        return 1;
    }
    return 0;
}
