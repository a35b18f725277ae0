#include "ui/bindings/graph_menu.h"

namespace qor3_qml_cpp {

void add_graph_menu(QObject* parent, std::vector<std::unique_ptr<qmenu_item>>& menu, qgraph* graph) {
    const auto add = [&](const QString& text, void (qgraph::*zoom)()) {
        auto item = std::make_unique<qmenu_item>(parent, text);
        // The item is the context object and the connection direct: the zoom runs inside the click
        // on the GUI thread, and stops with the item.
        item->connect_action([graph, zoom]() { (graph->*zoom)(); });
        menu.push_back(std::move(item));
    };
    // Literal texts, so that the catalogue tool finds them.
    add(AdjustTargetsTr::tr("Reset graph zoom"), &qgraph::reset_graph);
    add(AdjustTargetsTr::tr("Zoom in graph"), &qgraph::zoom_in);
    add(AdjustTargetsTr::tr("Zoom out graph"), &qgraph::zoom_out);
}

}  // namespace qor3_qml_cpp
