#pragma once
// The texts a user sees for the core's names: speakers, speaker groups, positions, measurement
// sets, customisation keys and filter slopes, translated through the installed catalogues. A
// name without a display text is shown between exclamation marks and logged, so that it is
// visible without breaking anything; names marked "<NOTR>" are shown as typed.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

#include "dsp/target_settings.h"
#include "foundation/speaker_model.h"

namespace qor3_qml_cpp {

class string_helper {
public:
    // Name the translation contexts of the tables. (moc has no nested classes; the contexts
    // are the same.)
    class StringHelperTr {
        Q_DECLARE_TR_FUNCTIONS(qor3_qml_cpp::string_helper::StringHelperTr)
    };
    class ConfigureTr {
        Q_DECLARE_TR_FUNCTIONS(qor3_qml_cpp::string_helper::ConfigureTr)
    };

    static void as_qt_string_list(QStringList& target, std::vector<QString> values);
    static QString from_string_view(std::string_view text);  // Latin-1

    static QString convert(qor::subwoofer_info_t::order_t order);
    static QString convert(qor::speaker_info_t::order_t order);

    static QString get_translation(const qor::speaker* speaker);
    static QString get_translation(const qor::speaker_combination* group);
    static QString get_translation(const qor::measurement_position* position);
    static QString get_measurement_translation(std::string_view key);
    // A customisation row's label or choice.
    static QString get_translation(std::string_view key);
};

}  // namespace qor3_qml_cpp
