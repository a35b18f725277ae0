#pragma once
// The build's picture tools run without a desktop session too (as root, in CI), where Qt would
// warn in the middle of the build's output that it has no runtime folder: such a run gets a
// private one, removed with the returned folder (the tools keep nothing there).

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

inline std::unique_ptr<QTemporaryDir> tool_runtime_folder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return nullptr;
    auto folder = std::make_unique<QTemporaryDir>();
    if (folder->isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder->path()));
    return folder;
}
