/*
 * Creates the auxiliary windows together with the controller and connects two of them to the
 * functions that supply their rows. The setters store a visibility flag and then emit its signal,
 * while load_windows adds one more QML window to a given engine.
 */
#include "ui/shell/window_controller.h"

#include <QQmlApplicationEngine>
#include <QUrl>

#include <utility>

#include "ui/bindings/curve_viewer_model.h"
#include "ui/bindings/pdf_settings_model.h"
#include "ui/shell/file_controller.h"
#include "ui/widgets/qwindow_supported_devices.h"

namespace qor3_qml_cpp {

// files is used only during construction, to read the licence text once, so it must be non-null
// and already able to read it.
window_controller::window_controller(QObject* parent, qprompt* prompt, supported_models_t supported_models,
                                     qor::app_settings_controller* settings, file_controller* files)
    : QObject(parent),
      window_supported_devices_(new qwindow_supported_devices(this, std::move(supported_models))),
      window_export_pdf_(std::make_unique<qwindow_export_pdf>(prompt, settings)),
      window_curve_viewer_(std::make_unique<qwindow_curve_viewer>(prompt)),
      license_text_(files->read_license_text()) {
    window_curve_viewer_->set_binder(&bind_curve_viewer);
    // The window has to exist first, since both it and its report switches are arguments of the
    // call that makes the list.
    window_export_pdf_->set_switch_list(
        bind_pdf_settings(window_export_pdf_.get(), window_export_pdf_->get_report_switches()));
}

// The curve viewer first, then the export window, then the supported-devices window (a child).
window_controller::~window_controller() {
    window_curve_viewer_.reset();
    window_export_pdf_.reset();
}

void window_controller::load_windows(QQmlApplicationEngine* engine) {
    engine->load(QUrl(QStringLiteral("qrc:/views/windows/AppModeSelection.qml")));
}

void window_controller::set_show_about_window(bool show) {
    show_about_window_ = show;
    emit show_about_window_changed();
}

void window_controller::set_show_license_window(bool show) {
    show_license_window_ = show;
    emit show_license_window_changed();
}

void window_controller::set_show_preferences(bool show) {
    show_preferences_ = show;
    emit show_preferences_changed();
}

}  // namespace qor3_qml_cpp
