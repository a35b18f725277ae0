#pragma once
// The auxiliary windows around the main window. About, Licensing Information and Preferences are
// QML pop-ups whose visibility follows the three flags here; a pop-up closes itself without
// writing its flag back, so every setter announces its write even when the value is unchanged,
// which makes the binding show the window again. The controller also carries the licence list,
// gives the curve viewer and the export window their rows, and opens the mode-selection window at
// start-up.

#include <QObject>
#include <QString>

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "device/brand.h"
#include "ui/widgets/qwindow_export_pdf.h"
#include "ui/widgets/qwindow_curve_viewer.h"
#include "ui/widgets/qwindow_supported_devices.h"

class QQmlApplicationEngine;

namespace qor {
class app_settings_controller;
}

namespace qor3_qml_cpp {

class file_controller;
class qprompt;

class window_controller : public QObject {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qwindow_supported_devices* window_supported_devices READ get_window_supported_devices
                   CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qwindow_export_pdf* window_export_pdf READ get_window_export_pdf CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qwindow_curve_viewer* window_curve_viewer READ get_window_curve_viewer CONSTANT)
    Q_PROPERTY(bool show_about_window READ show_about_window WRITE set_show_about_window NOTIFY
                   show_about_window_changed)
    Q_PROPERTY(bool show_license_window READ show_license_window WRITE set_show_license_window NOTIFY
                   show_license_window_changed)
    Q_PROPERTY(bool show_preferences READ show_preferences WRITE set_show_preferences NOTIFY
                   show_preferences_changed)
    Q_PROPERTY(QString license_text READ get_license_text CONSTANT)
public:
    using supported_models_t = std::unordered_map<qor::Brand, std::vector<std::string_view>>;

    window_controller(QObject* parent, qprompt* prompt, supported_models_t supported_models,
                      qor::app_settings_controller* settings, file_controller* files);
    ~window_controller() override;

    // The mode-selection window, into the engine that holds the main window.
    void load_windows(QQmlApplicationEngine* engine);

    qwindow_supported_devices* get_window_supported_devices() const { return window_supported_devices_; }
    qwindow_export_pdf* get_window_export_pdf() const { return window_export_pdf_.get(); }
    qwindow_curve_viewer* get_window_curve_viewer() const { return window_curve_viewer_.get(); }
    bool show_about_window() const { return show_about_window_; }
    bool show_license_window() const { return show_license_window_; }
    bool show_preferences() const { return show_preferences_; }
    QString get_license_text() const { return license_text_; }

    void set_show_about_window(bool show);
    void set_show_license_window(bool show);
    void set_show_preferences(bool show);

signals:
    void show_about_window_changed();
    void show_license_window_changed();
    void show_supported_devices_changed();
    void show_preferences_changed();

private:
    // Owned: a child of the controller.
    qwindow_supported_devices* window_supported_devices_;
    // Owned; created without a parent.
    std::unique_ptr<qwindow_export_pdf> window_export_pdf_;
    // Without a parent; released before the other windows.
    std::unique_ptr<qwindow_curve_viewer> window_curve_viewer_;
    bool show_about_window_ = false;
    bool show_license_window_ = false;
    bool show_preferences_ = false;
    QString license_text_;
};

}  // namespace qor3_qml_cpp
