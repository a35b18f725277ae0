#include "ui/widgets/qwindow_supported_devices.h"

#include <QString>

#include <algorithm>
#include <cstddef>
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

// Model names as a reader orders them: a run of digits counts by its value ("C8" before "C10"),
// everything else byte by byte.
bool reads_before(std::string_view a, std::string_view b) {
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (is_digit(a[i]) && is_digit(b[j])) {
            std::size_t end_a = i;
            std::size_t end_b = j;
            while (end_a < a.size() && is_digit(a[end_a])) ++end_a;
            while (end_b < b.size() && is_digit(b[end_b])) ++end_b;
            // Leading zeros add nothing to the value.
            std::size_t start_a = i;
            std::size_t start_b = j;
            while (start_a + 1 < end_a && a[start_a] == '0') ++start_a;
            while (start_b + 1 < end_b && b[start_b] == '0') ++start_b;
            const std::string_view number_a = a.substr(start_a, end_a - start_a);
            const std::string_view number_b = b.substr(start_b, end_b - start_b);
            if (number_a.size() != number_b.size()) return number_a.size() < number_b.size();
            if (number_a != number_b) return number_a < number_b;
            i = end_a;
            j = end_b;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
    // Equal in reading; the bytes decide, so that the order is total.
    return a < b;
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
    std::vector<std::string_view> models = brands_[core];
    std::stable_sort(models.begin(), models.end(), reads_before);
    for (const auto model : models) {
        if (is_excluded(model)) {
            continue;
        }
        QString name = QString::fromLatin1(model.data(), static_cast<int>(model.size()));
        devices_->push_back(std::make_unique<qt_supported_device_information>(nullptr, core, name));
    }
    emit devices_changed();
}

}  // namespace qor3_qml_cpp
