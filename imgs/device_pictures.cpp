// Draws one picture per supported model, named as the views look them up
// ("imgs/devices/device_<model name in lower case, blanks as underscores>.png"), and writes the
// resource list that holds them. The model names and their kinds of device come from the core
// library's registry, so a model added there gets its picture with the next build, drawn as the
// kind its family makes.
// usage: qor_device_pictures <output folder> <resource list>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>

#include "device/target_profile_manager.h"
#include "device_drawing.h"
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
    // The pictures go by friendly name; the models that share one are of one kind (a model and
    // its revision, a speaker and its pair), so the first of them stands for all.
    QHash<QString, const qor::target_profile*> by_name;
    const auto registry = qor::target_profile_manager::all_models();
    for (const qor::target_profile* profile : registry->get_all_supported_target_devices()) {
        const std::string_view friendly = profile->friendly_name();
        const QString name = QString::fromLatin1(friendly.data(), static_cast<int>(friendly.size()));
        if (!by_name.contains(name)) {
            by_name.insert(name, profile);
        }
    }
    QByteArray list = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    int pictures = 0;
    for (const qor::Brand brand : lib->get_brands()) {
        for (const std::string_view model : lib->get_device_names(brand)) {
            const QString name = QString::fromLatin1(model.data(), static_cast<int>(model.size()));
            const QString file = "device_" + name.toLower().replace(' ', '_') + ".png";
            const qor::target_profile* profile = by_name.value(name);
            const QImage picture = profile != nullptr ? qor::draw_model_picture(*profile) : QImage();
            if (picture.isNull()) {
                std::fprintf(stderr, "%s: no kind of device is known for this model\n", qPrintable(name));
                return 1;
            }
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
