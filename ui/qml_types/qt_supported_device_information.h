#pragma once
// One supported model for the supported-devices window: its name, brand and product page.

#include <QObject>
#include <QString>
#include <QUrl>

#include "device/brand.h"

namespace qor3_qml_cpp {

class qt_supported_device_information : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUrl website READ get_website CONSTANT)
    Q_PROPERTY(QString model_name READ get_model_name CONSTANT)
    Q_PROPERTY(QString brand_name READ get_brand_name CONSTANT)
public:
    // A model without a product page gets its brand's home page (and a debug line).
    qt_supported_device_information(QObject* parent, qor::Brand brand, QString& model);
    // Without parent, so that a list model can take the copy over.
    qt_supported_device_information(const qt_supported_device_information& other);

    QUrl get_website() const { return website_; }
    QString get_model_name() const { return model_name_; }
    QString get_brand_name() const { return brand_name_; }

private:
    QUrl website_;
    QString model_name_;
    QString brand_name_;
};

}  // namespace qor3_qml_cpp
