#pragma once
// The model of the supported-devices window: the device models of one brand at a time, each row
// with its product page.

#include <QAbstractListModel>
#include <QObject>

#include <string_view>
#include <unordered_map>
#include <vector>

#include "device/brand.h"
#include "ui/qml_types/qml_enums.h"
#include "ui/qml_types/qt_supported_device_information.h"
#include "ui/qml_types/qt_vector.h"

namespace qor3_qml_cpp {

class qwindow_supported_devices : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ is_shown WRITE set_shown NOTIFY shown_changed)
    Q_PROPERTY(QAbstractListModel* devices READ get_devices NOTIFY devices_changed)
public:
    using brand_map = std::unordered_map<qor::Brand, std::vector<std::string_view>>;

    // The model names of each brand, in the order the list shows them.
    qwindow_supported_devices(QObject* parent, brand_map brands);
    ~qwindow_supported_devices() override;

    QAbstractListModel* get_devices() const { return devices_; }
    bool is_shown() const { return shown_; }
    // Notifies also when the value does not change, so that writing true reopens a window that
    // closed itself.
    void set_shown(bool shown);

    // Model names that begin with one of these are left out of the list.
    static const std::vector<std::string_view>& excluded_models();

public slots:
    // ALL and unknown values show Verrin's models.
    void select_brand(qor3_qml_cpp::BRAND_WRAPPER::BRAND brand);

signals:
    void shown_changed();
    void devices_changed();

private:
    qt_vector<qt_supported_device_information>* devices_;
    brand_map brands_;
    bool shown_ = false;
};

}  // namespace qor3_qml_cpp
