#pragma once
// The application's own version, shown in the About window and set on the application object.

namespace qor3_qml_cpp {

inline constexpr const char* application_version = "1.11.2";

}  // namespace qor3_qml_cpp
