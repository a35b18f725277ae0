#pragma once
// One recently used document for the launch screen. It reads the entry on every access, so the
// entry must outlive it.

#include <QDateTime>
#include <QObject>
#include <QString>

#include "file_management/file_manager.h"
#include "ui/qml_types/qt_device_information.h"

namespace qor3_qml_cpp {

class qt_recent_file_entry : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString file_name READ file_name CONSTANT)
    Q_PROPERTY(QString file_path READ file_path CONSTANT)
    Q_PROPERTY(QDateTime date_time READ date_time CONSTANT)
    Q_PROPERTY(const qor3_qml_cpp::qt_device_information* info READ get_info CONSTANT)
public:
    explicit qt_recent_file_entry(const qor::recent_file_entry& entry);

    QString file_name() const { return QString::fromStdString(entry_.file_name); }
    QString file_path() const { return QString::fromStdString(entry_.file_path); }
    // Local time of the last access, to the millisecond (truncated toward zero).
    QDateTime date_time() const;
    const qt_device_information* get_info() const { return &info_; }

private:
    const qor::recent_file_entry& entry_;
    qt_device_information info_;
};

}  // namespace qor3_qml_cpp
