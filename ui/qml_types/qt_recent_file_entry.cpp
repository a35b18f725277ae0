#include "ui/qml_types/qt_recent_file_entry.h"

#include <chrono>

namespace qor3_qml_cpp {

qt_recent_file_entry::qt_recent_file_entry(const qor::recent_file_entry& entry)
    : QObject(nullptr), entry_(entry), info_(entry.info) {}

QDateTime qt_recent_file_entry::date_time() const {
    // duration_cast truncates toward zero, so -1,999 us is -1 ms and not -2.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(entry_.last_access.time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(ms.count());
}

}  // namespace qor3_qml_cpp
