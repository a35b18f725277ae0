#include "ui/widgets/qwindow_supported_devices.h"

#include <QString>

#include <utility>

namespace qor3_qml_cpp {

namespace {

qor::Brand core_brand_of(BRAND_WRAPPER::BRAND brand) {
    switch (brand) {
        case BRAND_WRAPPER::BRAND::HOLMUND:
            return qor::Brand::HOLMUND;
        case BRAND_WRAPPER::BRAND::SELCOURT:
            return qor::Brand::SELCOURT;
        default:
            return qor::Brand::VERRIN;
    }
}

bool is_excluded(std::string_view model) {
    for (const auto excluded : qwindow_supported_devices::excluded_models()) {
        // An empty entry would begin every name and empty the whole list.
        if (!excluded.empty() && model.substr(0, excluded.size()) == excluded) {
            return true;
        }
    }
    return false;
}

}  // namespace

qwindow_supported_devices::qwindow_supported_devices(QObject* parent, brand_map brands)
    : QObject(parent), devices_(new qt_vector<qt_supported_device_information>(this)), brands_(std::move(brands)) {}

qwindow_supported_devices::~qwindow_supported_devices() = default;

const std::vector<std::string_view>& qwindow_supported_devices::excluded_models() {
    // Service and factory units that identify as a model but are not sold to be corrected.
    static const std::vector<std::string_view> names{"Verrin Service Jig", "Holmund Factory Test",
                                                     "Selcourt Engineering Sample"};
    return names;
}

void qwindow_supported_devices::set_shown(bool shown) {
    shown_ = shown;
    emit shown_changed();
}

void qwindow_supported_devices::select_brand(BRAND_WRAPPER::BRAND brand) {
    const qor::Brand core = core_brand_of(brand);
    if (!devices_->empty()) {
        // The rows stay children of the model after the removal; they go once the views have
        // heard of it and let go of them.
        std::vector<qt_supported_device_information*> old;
        old.reserve(devices_->size());
        for (const auto& row : *devices_) {
            old.push_back(row.get());
        }
        devices_->clear();
        for (auto* row : old) {
            row->deleteLater();
        }
    }
    for (const auto model : brands_[core]) {
        if (is_excluded(model)) {
            continue;
        }
        QString name = QString::fromLatin1(model.data(), static_cast<int>(model.size()));
        devices_->push_back(std::make_unique<qt_supported_device_information>(nullptr, core, name));
    }
    emit devices_changed();
}

}  // namespace qor3_qml_cpp
