/*
 * Maps a help page to its https address, built from one of two host names that the build supplies
 * as string literals.
 */
#include "ui/bindings/help_links.h"

namespace qor3_qml_cpp {

QString help_link(help_page page) {
    const QString product = QStringLiteral("https://" QOR_PRODUCT_WEB_HOST);
    const QString maker = QStringLiteral("https://" QOR_MAKER_WEB_HOST);
    switch (page) {
        case help_page::website:
            return product + QStringLiteral("/");
        case help_page::product_support:
            return maker + QStringLiteral("/support/index.php");
        case help_page::send_feedback:
            return product + QStringLiteral("/feedback");
        case help_page::social_media:
            return maker + QStringLiteral("/support/social.php");
        case help_page::calibration_download:
            return maker + QStringLiteral("/support/calibration.php");
    }
    // Reached only by a value outside the enumeration; with no default in the switch, compilers
    // can warn of a page without a case.
    return product + QStringLiteral("/");
}

}  // namespace qor3_qml_cpp
