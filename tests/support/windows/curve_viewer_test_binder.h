#pragma once
// The curve viewer's own binder, with a count of its redraws, for the tests that check when the
// window draws: the window's runs of the redraw it was handed, and the rows' changes (each of which
// the binder redraws on).

#include <functional>
#include <memory>
#include <utility>

#include "ui/bindings/curve_viewer_model.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qwindow_curve_viewer.h"

namespace qor::test {

struct counting_curve_viewer_binder {
    std::shared_ptr<int> draws = std::make_shared<int>(0);

    qor3_qml_cpp::curve_viewer_model operator()(qor::calculations::calculator_base_args& args, QObject* parent,
                                                std::weak_ptr<qor3_qml_cpp::qgraph> graph,
                                                qor3_qml_cpp::curve_viewer_settings& settings,
                                                qor3_qml_cpp::qgraph_legend& legend) const {
        qor3_qml_cpp::curve_viewer_model made =
            qor3_qml_cpp::bind_curve_viewer(args, parent, std::move(graph), settings, legend);
        made.redraw = [redraw = std::move(made.redraw), draws = draws] {
            ++*draws;
            redraw();
        };
        for (int i = 0; i < made.settings->count(); ++i) {
            QObject* row = made.settings->data(made.settings->index(i), Qt::UserRole + 1).value<QObject*>();
            if (auto* on_off = qobject_cast<qor3_qml_cpp::QPIBoolType*>(row)) {
                on_off->monitor(std::function<void()>([draws = draws] { ++*draws; }));
            } else if (auto* list = qobject_cast<qor3_qml_cpp::QPIStringListBase*>(row)) {
                list->monitor([draws = draws] { ++*draws; });
            }
        }
        return made;
    }
};

}  // namespace qor::test
