#pragma once
// The very first launch: owns the language window's screen and, once a language is chosen,
// stores it, installs its translations and builds the back-end, whose windows go into an engine
// of this object's own. The back-end is destroyed with this object, before the start-up's
// engine and controllers.

#include <QObject>
#include <QQmlApplicationEngine>

#include <functional>
#include <memory>

#include "file_management/app_settings.h"
#include "ui/screens/launch/qlanguage_selection_screen.h"
#include "ui/shell/back_end_initializer.h"

namespace qor3_qml_cpp {

class back_end;
class translation_controller;

class back_end_first_time_launch : public QObject {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qlanguage_selection_screen* language_selection_screen READ
                   get_language_selection_screen CONSTANT)
public:
    // Registers the module "com.back_end_first_time" 1.0 that the language window imports.
    back_end_first_time_launch(QObject* parent, qor::app_settings_controller* settings,
                               translation_controller* translations,
                               back_end_initializer::options back_end_options = {});
    ~back_end_first_time_launch() override;

    qlanguage_selection_screen* get_language_selection_screen() const { return language_selection_screen_.get(); }
    back_end* get_back_end() const { return back_end_.get(); }
    QQmlApplicationEngine& get_engine() { return engine_; }

    void on_language_chosen(qor::language language);

    // Runs once the back-end has loaded its windows (tests drive them from here).
    std::function<void(back_end&, QQmlApplicationEngine&)> on_back_end;

private:
    qor::app_settings_controller* settings_;
    translation_controller* translations_;
    back_end_initializer::options back_end_options_;
    QQmlApplicationEngine engine_;
    std::unique_ptr<back_end> back_end_;
    std::unique_ptr<qlanguage_selection_screen> language_selection_screen_;
};

}  // namespace qor3_qml_cpp
