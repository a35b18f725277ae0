/*
 * Builds a settings card from a shared chart and two list models; the models are children of the
 * card and are refilled in place, so the pointers QML reads stay the same.
 */
#include "ui/widgets/qsettings_graph.h"

#include <utility>

namespace qor3_qml_cpp {

QSettingsGraph::QSettingsGraph(QObject* parent, QString title)
    : QObject(parent),
      graph_(qgraph::make(std::move(title))),
      settings_(new qt_vector<QPropertyInterfaceBase>(this)),
      menu_(new qt_vector<qmenu_item>(this)) {}

void QSettingsGraph::set_settings(std::vector<std::unique_ptr<QPropertyInterfaceBase>>&& settings) {
    settings_->assign(std::move(settings));
}

void QSettingsGraph::set_menu(std::vector<std::unique_ptr<qmenu_item>>&& menu) { menu_->assign(std::move(menu)); }

}  // namespace qor3_qml_cpp
