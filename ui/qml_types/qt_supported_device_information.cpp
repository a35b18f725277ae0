/*
 * Resolves a model name to its web page once, at construction, falling back to the brand's home
 * page, and keeps the results as Qt values.
 */
#include "ui/qml_types/qt_supported_device_information.h"

#include <QDebug>

#include <string>

#include "ui/qml_types/product_pages.h"

namespace qor3_qml_cpp {

namespace {

// Built during static initialisation so that every later reader finds it complete.
const auto& table = product_pages();

}  // namespace

qt_supported_device_information::qt_supported_device_information(QObject* parent, qor::Brand brand, QString& model)
    : QObject(parent), model_name_(model) {
    const std::string key = model.toStdString();
    std::string address;
    // The match is exact, so a different spelling or letter case takes the fallback.
    if (const auto found = table.find(key); found != table.end()) {
        address = found->second;
    } else {
        qDebug() << "Warning: Using brand website. Website not found for model:" << model;
        address = brand_home_page(brand);
    }
    website_ = QUrl(QString::fromStdString(address), QUrl::TolerantMode);
    const std::string_view name = qor::brand_name_of(brand);
    // The length is passed because a string_view need not end in a zero byte.
    brand_name_ = QString::fromLatin1(name.data(), static_cast<int>(name.size()));
}

// QObject itself cannot be copied: the base starts afresh, and only the three values come across.
qt_supported_device_information::qt_supported_device_information(const qt_supported_device_information& other)
    : QObject(nullptr), website_(other.website_), model_name_(other.model_name_), brand_name_(other.brand_name_) {}

}  // namespace qor3_qml_cpp
