#include "ui/shell/back_end_first_time_launch.h"

#include <QMetaType>
#include <QQmlContext>
#include <QtQml>
#include <utility>

#include "ui/qml_types/qt_language_entry.h"
#include "ui/shell/back_end.h"
#include "ui/shell/translation_controller.h"

namespace qor3_qml_cpp {

back_end_first_time_launch::back_end_first_time_launch(QObject* parent, qor::app_settings_controller* settings,
                                                       translation_controller* translations,
                                                       back_end_initializer::options back_end_options)
    : QObject(parent),
      settings_(settings),
      translations_(translations),
      back_end_options_(std::move(back_end_options)),
      language_selection_screen_(std::make_unique<qlanguage_selection_screen>(
          this, *settings, [this](qor::language chosen) { on_language_chosen(chosen); })) {
    constexpr const char* uri = "com.back_end_first_time";
    qRegisterMetaType<qlanguage_selection_screen*>("qlanguage_selection_screen*");
    qmlRegisterUncreatableType<qlanguage_selection_screen>(uri, 1, 0, "QLANGUAGE_SELECTION_SCREEN",
                                                           QStringLiteral("Singleton"));
    qmlRegisterUncreatableType<qt_language_entry>(uri, 1, 0, "CPP_language_entry", QStringLiteral("Uncreatable"));
}

back_end_first_time_launch::~back_end_first_time_launch() {
    // The screen is a child of this object: released here, before the back-end and the engine.
    language_selection_screen_.reset();
    // The windows go before the back-end they show, so that no binding of theirs is evaluated
    // against a back-end that is half gone; the engine itself follows the back-end.
    const auto windows = engine_.rootObjects();
    for (QObject* window : windows) {
        delete window;
    }
    back_end_.reset();
}

void back_end_first_time_launch::on_language_chosen(qor::language language) {
    if (back_end_) {
        return;  // one back-end per process; a second choice cannot reach a hidden window
    }
    settings_->set_language_code(language);
    translations_->load_translations();
    // With the first-launch flag still set, the back-end starts in mode selection.
    back_end_ = std::make_unique<back_end>(back_end_options_);
    engine_.rootContext()->setContextProperty(QStringLiteral("back_end_singleton"), back_end_.get());
    back_end_->set_engine_reference(&engine_);
    back_end_->load_application_windows();
    if (on_back_end) {
        on_back_end(*back_end_, engine_);
    }
}

}  // namespace qor3_qml_cpp
