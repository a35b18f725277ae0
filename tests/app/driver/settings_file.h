#pragma once
// The application's settings file as a driver reads it back: where the start-up keeps it (the
// application's configuration folder) and what it holds, empty while there is none.

#include <QFile>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QString>

namespace qor::test {

inline QString settings_path() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/app_settings.json");
}

inline QJsonObject settings_file() {
    QFile f(settings_path());
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(f.readAll()).object();
}

}  // namespace qor::test
