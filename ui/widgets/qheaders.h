#pragma once
// The wizard's header model: the main steps and the rows of sub-steps, profiles and
// measurements that the step bar shows, made afresh from the document on every wizard step.
// A model never changes after it is made; the back-end replaces the whole object instead.

#include <QObject>
#include <QVariantList>

#include <functional>

#include "ui/qml_types/qml_enums.h"

namespace qor {
struct file;
class speaker_profile;
}  // namespace qor

namespace qor3_qml_cpp {

class qheaders : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList main_header READ get_main_header NOTIFY main_header_changed)
    Q_PROPERTY(QVariantList measure_header READ get_measure_header NOTIFY measure_header_changed)
    Q_PROPERTY(QVariantList customization_header READ get_customization_header NOTIFY customization_header_changed)
    Q_PROPERTY(QVariantList profile_header READ get_profile_header NOTIFY profile_header_changed)
    Q_PROPERTY(QVariantList measurement_header READ get_measurement_header NOTIFY measurements_header_changed)
public:
    using navigation = std::function<void(RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE, qor::speaker_profile const*)>;

    // Five empty lists and no navigation.
    explicit qheaders(QObject* parent);

    // A new model for `state`; the caller owns it. The elements' clicks call `navigate`.
    static qheaders* generate(QObject* parent, qor::file& document, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE state,
                              navigation navigate);

    QVariantList get_main_header() const { return main_header_; }
    QVariantList get_measure_header() const { return measure_header_; }
    QVariantList get_customization_header() const { return customization_header_; }
    QVariantList get_profile_header() const { return profile_header_; }
    QVariantList get_measurement_header() const { return measurement_header_; }
    const navigation& get_navigate() const { return navigate_; }

signals:
    void main_header_changed();
    void measure_header_changed();
    void customization_header_changed();
    void profile_header_changed();
    void measurements_header_changed();

protected:
    QVariantList main_header_;
    QVariantList measure_header_;
    QVariantList customization_header_;
    QVariantList profile_header_;
    QVariantList measurement_header_;
    navigation navigate_;
};

}  // namespace qor3_qml_cpp
