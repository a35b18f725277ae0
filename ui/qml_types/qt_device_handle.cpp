/*
 * Tells QML which texts of a device changed. set_cpp() swaps the device, reads each text again and
 * signals those that differ from the cached copy. The getters pass the cache by and ask the device
 * itself; without a device they give empty texts.
 */
#include "ui/qml_types/qt_device_handle.h"

#include "ui/qml_types/brand_and_model.h"

#include <string>
#include <utility>

namespace qor3_qml_cpp {

namespace {

using reader = std::string (qor::dev_info_t::*)() const;

QString read(const std::shared_ptr<qor::dev_info_t>& device, reader what) {
    if (!device) {
        return {};
    }
    const std::string text = ((*device).*what)();
    // Passing the length keeps any zero byte inside the text, and Latin-1 turns each byte into one
    // character.
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

}  // namespace

// Fills the cache through the usual path; nothing can be connected yet, so these first signals
// reach nobody.
qt_device_handle::qt_device_handle(std::shared_ptr<qor::dev_info_t> device) : QObject(nullptr) {
    set_cpp(std::move(device));
}

void qt_device_handle::set_cpp(std::shared_ptr<qor::dev_info_t> device) {
    // Replaced before any signal goes out, so a slot reading another text already gets the new
    // device's.
    device_ = std::move(device);
    const auto refresh = [this](QString& cached, reader what, void (qt_device_handle::*changed)()) {
        QString now = read(device_, what);
        if (now != cached) {
            cached = std::move(now);
            emit(this->*changed)();
        }
    };
    refresh(friendly_name_, &qor::dev_info_t::friendly_name, &qt_device_handle::friendly_name_changed);
    // Built from the cached texts before they are overwritten. The joined name can stay the same
    // while a part changes: with the model "Selcourt C12", a brand going from empty to "Selcourt"
    // gives "Selcourt C12" both times.
    const QString named_before = qor3_qml_cpp::brand_and_model(brand_name_, model_name_);
    refresh(model_name_, &qor::dev_info_t::model_name, &qt_device_handle::model_name_changed);
    refresh(brand_name_, &qor::dev_info_t::brand_name, &qt_device_handle::brand_name_changed);
    if (qor3_qml_cpp::brand_and_model(brand_name_, model_name_) != named_before) {
        emit brand_and_model_changed();
    }
    refresh(serial_number_, &qor::dev_info_t::serial_number, &qt_device_handle::serial_number_changed);
    refresh(path_, &qor::dev_info_t::path, &qt_device_handle::path_changed);
}

QString qt_device_handle::friendly_name() const { return read(device_, &qor::dev_info_t::friendly_name); }
QString qt_device_handle::model_name() const { return read(device_, &qor::dev_info_t::model_name); }
QString qt_device_handle::brand_name() const { return read(device_, &qor::dev_info_t::brand_name); }
QString qt_device_handle::serial_number() const { return read(device_, &qor::dev_info_t::serial_number); }
QString qt_device_handle::path() const { return read(device_, &qor::dev_info_t::path); }
QString qt_device_handle::brand_and_model() const { return qor3_qml_cpp::brand_and_model(brand_name(), model_name()); }

}  // namespace qor3_qml_cpp
