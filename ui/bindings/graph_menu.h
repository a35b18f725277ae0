#pragma once
// The zoom entries every chart card's context menu ends with.

#include <QCoreApplication>
#include <QObject>

#include <memory>
#include <vector>

#include "ui/widgets/qmenu_item.h"
#include "ui/widgets/qgraph.h"

namespace qor3_qml_cpp {

// The translation context of the settings cards' chart menus (and of the targets' texts).
class AdjustTargetsTr {
    Q_DECLARE_TR_FUNCTIONS(qor3_qml_cpp::AdjustTargetsTr)
};

// Appends "Reset graph zoom", "Zoom in graph" and "Zoom out graph", in that order. A binder calls
// it after its own entries, so the zoom entries always come last. The graph is held by plain
// pointer: menu and graph belong to the same card and go with it.
void add_graph_menu(QObject* parent, std::vector<std::unique_ptr<qmenu_item>>& menu, qgraph* graph);

}  // namespace qor3_qml_cpp
