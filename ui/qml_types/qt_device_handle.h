#pragma once
// A discovered device as a row of the discovery list. The texts are read from the device on
// every access; the copies kept here only tell which of them changed.

#include <QObject>
#include <QString>

#include <memory>

#include "procedures/dev_info.h"

namespace qor3_qml_cpp {

class qt_device_handle : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString friendly_name READ friendly_name NOTIFY friendly_name_changed)
    Q_PROPERTY(QString model_name READ model_name NOTIFY model_name_changed)
    Q_PROPERTY(QString brand_name READ brand_name NOTIFY brand_name_changed)
    Q_PROPERTY(QString serial_number READ serial_number NOTIFY serial_number_changed)
    Q_PROPERTY(QString path READ path NOTIFY path_changed)
    // The model's name with its brand, the brand written once.
    Q_PROPERTY(QString brand_and_model READ brand_and_model NOTIFY brand_and_model_changed)
public:
    explicit qt_device_handle(std::shared_ptr<qor::dev_info_t> device);

    // Takes the device (or the same one with news) and signals each text that changed.
    void set_cpp(std::shared_ptr<qor::dev_info_t> device);
    std::shared_ptr<qor::dev_info_t> cpp() const { return device_; }

    // A device announces its texts as bytes in Latin-1.
    QString friendly_name() const;
    QString model_name() const;
    QString brand_name() const;
    QString serial_number() const;
    QString path() const;
    QString brand_and_model() const;

signals:
    void friendly_name_changed();
    void model_name_changed();
    void brand_name_changed();
    void serial_number_changed();
    void path_changed();
    void brand_and_model_changed();

private:
    std::shared_ptr<qor::dev_info_t> device_;
    QString friendly_name_;
    QString model_name_;
    QString brand_name_;
    QString serial_number_;
    QString path_;
};

}  // namespace qor3_qml_cpp
