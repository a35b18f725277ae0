/*
 * Works on the path as text alone and does not look at the disk.
 */
#include "ui/shell/firmware_folder.h"

#include <QDir>

namespace qor3_qml_cpp {

std::string firmware_folder_beside(const QString& executable_folder) {
    // cleanPath drops a trailing slash, so the separator is added after it: "/a/bin" gives
    // "/a/firmware/".
    return (QDir::cleanPath(executable_folder + QStringLiteral("/../firmware")) + QDir::separator())
        .toUtf8()
        .toStdString();
}

}  // namespace qor3_qml_cpp
