#pragma once
// Where the device firmware files are: the folder "firmware" beside the folder that holds the
// executable, with a trailing separator, as UTF-8 text.

#include <QString>
#include <string>

namespace qor3_qml_cpp {

std::string firmware_folder_beside(const QString& executable_folder);

}  // namespace qor3_qml_cpp
