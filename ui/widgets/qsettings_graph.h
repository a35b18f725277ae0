#pragma once
// A settings card with a chart: the chart object (which carries the card's title), the card's
// settings rows and the chart's context menu. The binders fill it; GraphSettingsComponent.qml
// shows it.

#include <QAbstractListModel>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "ui/widgets/qmenu_item.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qproperty_interface_base.h"

namespace qor3_qml_cpp {

class QSettingsGraph : public QObject {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qgraph* graph READ qml_get_graph CONSTANT)
    Q_PROPERTY(QAbstractListModel* settings READ get_settings CONSTANT)
    Q_PROPERTY(QAbstractListModel* menu READ get_menu CONSTANT)

public:
    QSettingsGraph(QObject* parent, QString title);

    // The old entries leave their list, the new ones move in, in order.
    void set_settings(std::vector<std::unique_ptr<QPropertyInterfaceBase>>&& settings);
    void set_menu(std::vector<std::unique_ptr<qmenu_item>>&& menu);

    qgraph* qml_get_graph() const { return graph_.get(); }
    // For code that may outlive the card, such as the plots prepared on the worker pool.
    std::weak_ptr<qgraph> get_graph_ref() const { return graph_; }
    qt_vector<QPropertyInterfaceBase>* get_settings() const { return settings_; }
    qt_vector<qmenu_item>* get_menu() const { return menu_; }

signals:
    void settings_changed();

private:
    std::shared_ptr<qgraph> graph_;
    qt_vector<QPropertyInterfaceBase>* settings_;
    qt_vector<qmenu_item>* menu_;
};

}  // namespace qor3_qml_cpp
