#pragma once
// The typeface of every text the application draws: the views, the charts and the report.

#include <QString>

namespace qor3_qml_cpp {

// The family Qt reports for the font files in the resource bundle (":/fonts/").
inline constexpr const char* application_font_family = "Inter Display";

// Adds the four weights from the resource bundle to the font database; false when one of them
// cannot be loaded or reports another family, so a missing resource shows at start-up.
bool load_application_fonts();

}  // namespace qor3_qml_cpp
