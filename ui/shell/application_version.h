#pragma once
// The application's version name, shown in the About window and compared by the update check.

namespace qor3_qml_cpp {

inline constexpr const char* application_version = "1.11.2";

}  // namespace qor3_qml_cpp
