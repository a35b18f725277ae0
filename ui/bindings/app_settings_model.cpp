/*
 * Builds the rows of the Preferences list, each bound to one field of the settings.
 * bind_app_settings creates them in their final order: check rows come from make_tip_check_row,
 * and the two selectors go through qml_binder to selector_row, which joins field, choices and
 * display texts in one storage. The functions that make a row return a plain pointer, which the
 * list takes over at once. Texts are translated while the rows are built, so the translator must
 * be installed by then.
 */
#include "ui/bindings/app_settings_model.h"

#include <vector>

#include "foundation/bindings.h"
#include "ui/bindings/binding_storage.h"
#include "ui/bindings/row_factories.h"

namespace qor3_qml_cpp {

namespace {

// Makes a selector row for an enum field; format turns one choice into its display text. The
// caller owns the returned row.
template <class E, class Format>
QPIStringListSelector* selector_row(const QString& label, E* field, std::vector<E> choices, Format format,
                                    const QString& tool_tip) {
    // The choices are captured by reference and moved from, which works because the storage's
    // constructor calls the function once, before this statement ends.
    auto storage = std::make_shared<mapping_storage<E>>(
        [field, &choices] { return qor::bind_helper::bind_selector(field, std::move(choices)); }, label);
    // Fills the texts before the row is built with them, and leaves a monitor on the choices that
    // refers to storage->names. That reference holds because the storage sits on the heap and
    // cannot be copied.
    mapping_storage<E>::names_from(storage->names, storage->binding, format);
    auto* row = new QPIStringListSelector(storage->label, storage->binding.index, storage->names, tool_tip);
    // The row was built over members of the storage, so it must share ownership; otherwise they
    // would be destroyed when this function returns.
    row->one_time_set_storage(storage);
    return row;
}

}  // namespace

QPIStringListSelector* qml_binder::qml_bind_application_mode(const QString& label, qor::app_mode* field,
                                                             const QString& tool_tip) {
    using qor::app_mode;
    return selector_row(label, field, {app_mode::wizard, app_mode::professional},
                        [](app_mode mode) {
                            // Every value other than wizard gets the professional text, so a
                            // further mode would need its own case here.
                            return mode == app_mode::wizard ? PreferencesTr::tr("Auto Mode")
                                                            : PreferencesTr::tr("Professional Mode");
                        },
                        tool_tip);
}

QPIStringListSelector* qml_binder::qml_bind_languages(const QString& label, qor::language* field,
                                                      const QString& tool_tip) {
    using qor::language;
    // The texts follow the order of this list. A new language needs an entry here and a case
    // below.
    return selector_row(label, field,
                        {language::english, language::chinese, language::spanish, language::german, language::french,
                         language::italian, language::japanese},
                        [](language l) {
                            switch (l) {
                            case language::chinese: return PreferencesTr::tr("Chinese");
                            case language::spanish: return PreferencesTr::tr("Spanish");
                            case language::german: return PreferencesTr::tr("German");
                            case language::french: return PreferencesTr::tr("French");
                            case language::italian: return PreferencesTr::tr("Italian");
                            case language::japanese: return PreferencesTr::tr("Japanese");
                            // Serves english and also any value without a case: a language added
                            // only to the choices would appear as a second "English".
                            default: return PreferencesTr::tr("English");
                            }
                        },
                        tool_tip);
}

std::unique_ptr<qt_vector<QPropertyInterfaceBase>> bind_app_settings(QObject*, qor::application_settings& settings) {
    auto model = std::make_unique<qt_vector<QPropertyInterfaceBase>>();
    // Rows appear in the list in the order of these calls.
    model->push_back(std::unique_ptr<QPropertyInterfaceBase>(qml_binder::qml_bind_application_mode(
        PreferencesTr::tr("QOR Mode"), &settings.app_mode_value,
        PreferencesTr::tr("Please choose a mode:\n"
                          "· Auto Mode keeps QOR simple, freeing you from complex settings or adjustments.\n"
                          "· Professional Mode gives you full control over QOR. You can set levels and crossover "
                          "points, adjust low-pass frequencies, maximum and minimum correction frequencies, "
                          "configure and name multiple measurement sets and speaker profiles, and much more."))));
    model->push_back(std::unique_ptr<QPropertyInterfaceBase>(make_tip_check_row(
        PreferencesTr::tr("Demo Mode"), &settings.is_demo_mode,
        PreferencesTr::tr("Enable demo mode which allows connections to demonstration devices. The application must "
                          "be restarted for this change to take effect."))));
    model->push_back(std::unique_ptr<QPropertyInterfaceBase>(qml_binder::qml_bind_languages(
        PreferencesTr::tr("Languages"), &settings.language_code,
        PreferencesTr::tr("Choose your desired language. The application must be restarted for language changes to "
                          "take effect."))));
    model->push_back(std::unique_ptr<QPropertyInterfaceBase>(
        make_tip_check_row(PreferencesTr::tr("Analytics"), &settings.is_opted_in_for_analytics,
                           PreferencesTr::tr("Enable analytics to improve future versions of QOR Talvane."))));
    model->push_back(std::unique_ptr<QPropertyInterfaceBase>(make_tip_check_row(
        PreferencesTr::tr("Beta Update"), &settings.beta_update,
        PreferencesTr::tr("Enable Beta Update to be notified of new beta versions of the application. Leave this "
                          "setting off for notifications of more stable versions of the application."))));
    return model;
}

}  // namespace qor3_qml_cpp
