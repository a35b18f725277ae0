/*
 * Builds nine rows that write straight into the caller's settings, and one redraw function that
 * turns those settings into plots and legend entries. A changed row runs redraw, which looks up
 * the curves for the current profile and speaker afresh, so no selection is cached. Settings and
 * legend are held by plain pointer and must outlive the rows and the returned function, while the
 * graph is held weakly. The call operator returns redraw without running it itself, leaving a
 * direct first draw to the caller.
 */
#pragma once
// A binder for the curve viewer as the settings bindings will build it, for the tests: the two
// selectors and the seven switches over the window's settings, each change drawing again, and a
// plot function that draws the document's target ("Target") and correction ("EQ Curve", on the
// secondary axis) of the selected profile and speaker while their switches are on. `draws`
// counts the plot function's runs.

#include <QPointF>
#include <QString>

#include <algorithm>
#include <cmath>

#include <memory>
#include <vector>

#include "file_management/file.h"
#include "foundation/bindings.h"
#include "ui/bindings/binding_storage.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/bindings/row_factories.h"
#include "ui/widgets/convert_curve.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qwindow_curve_viewer.h"

namespace qor::test {

struct curve_viewer_test_binder {
    // Shared rather than a plain int: copies of the binder and every copy of the redraw function
    // add to the same count, so a test can keep its own binder and read the total.
    std::shared_ptr<int> draws = std::make_shared<int>(0);

    template <class E, class Format>
    static qor3_qml_cpp::QPIStringListSelector* selector(const QString& label, E* field, std::vector<E> choices,
                                                         Format format) {
        using storage_t = qor3_qml_cpp::mapping_storage<E>;
        auto storage = std::make_shared<storage_t>(
            [field, &choices] { return qor::bind_helper::bind_selector(field, std::move(choices)); }, label);
        // The names are filled from the binding's choices first, because the row is constructed
        // from them on the next statement.
        storage_t::names_from(storage->names, storage->binding, format);
        auto* row =
            new qor3_qml_cpp::QPIStringListSelector(storage->label, storage->binding.index, storage->names, QString());
        // The row keeps a share of the storage whose label, index and names it was built from;
        // without it the last reference would go when this function returns. The row itself comes
        // back as a raw pointer for the caller to own.
        row->one_time_set_storage(storage);
        return row;
    }

    qor3_qml_cpp::curve_viewer_model operator()(qor::calculations::calculator_base_args&, QObject* parent,
                                                std::weak_ptr<qor3_qml_cpp::qgraph> graph,
                                                qor3_qml_cpp::curve_viewer_settings& settings,
                                                qor3_qml_cpp::qgraph_legend& legend) const {
        using namespace qor3_qml_cpp;
        auto* s = &settings;
        auto* l = &legend;
        std::function<void()> redraw = [graph, s, l, draws = draws] {
            ++*draws;
            const QString target_name = QStringLiteral("Target");
            const QString eq_name = QStringLiteral("EQ Curve");
            const qor::file* doc = s->document;
            // A profile or speaker with no entry gives null, which the code below treats like a
            // switch that is off.
            auto curve_of = [s](const qor::calculations::profile_curves& curves) -> const qor::CCurve* {
                const auto p = curves.find(s->profile);
                if (p == curves.end()) {
                    return nullptr;
                }
                const auto c = p->second.find(s->speaker);
                return c == p->second.end() ? nullptr : &c->second;
            };
            const qor::CCurve* target = doc ? curve_of(doc->targets) : nullptr;
            if (target) {
                // The curves are levels around the target: the range follows the target.
                double top = 0;
                for (const QPointF& p : qhelpers::convert_curve(*target)) {
                    top = std::max(top, p.y());
                }
                // Rounds the peak up to a multiple of ten and adds ten, leaving at least 10 and
                // less than 20 above it: 73.2 gives 8 * 10 + 10 = 90, and exactly 80 also gives
                // 90. With no point above zero the maximum is 10. This happens even while the
                // target is hidden; with no target the range is left alone.
                qhelpers::set_max(graph, std::ceil(top / 10) * 10 + 10);
            }
            if (s->show_target && target) {
                qhelpers::add_plot(graph, target_name, *target);
                l->add(target_name, target_name);
            } else {
                // Also reached when the new selection has no target, so the previous speaker's
                // curve does not stay on screen.
                qhelpers::remove_plot(graph, target_name);
                l->remove(target_name);
            }
            // Handled separately from the target, so either curve can be drawn without the other.
            // It has no part in the range set above.
            const qor::CCurve* eq = doc ? curve_of(doc->equalizer_curves) : nullptr;
            if (s->show_adjustment && eq) {
                qhelpers::add_plot_secondary(graph, eq_name, *eq);
                l->add(eq_name, eq_name);
            } else {
                qhelpers::remove_plot_secondary(graph, eq_name.toStdString());
                l->remove(eq_name);
            }
        };

        auto rows = std::make_unique<qt_vector<QPropertyInterfaceBase>>();
        const qor::file* doc = settings.document;
        auto* profile = selector(QStringLiteral("Profile"), &settings.profile, settings.profiles,
                                 [doc](qor::speaker_profile const* p) {
                                     const auto& names = doc->speaker_mapping.profile_names;
                                     // The document's own name for a profile wins; a profile
                                     // absent from that map is listed under its built-in name.
                                     const auto n = names.find(p);
                                     return QString::fromStdString(n != names.end() ? n->second
                                                                                    : std::string(p->name()));
                                 });
        profile->monitor(redraw);
        rows->push_back(std::unique_ptr<QPropertyInterfaceBase>(profile));
        auto* speaker = selector(QStringLiteral("Speaker"), &settings.speaker, settings.speakers,
                                 [](qor::speaker const* spkr) { return QString::fromStdString(std::string(spkr->name())); });
        speaker->monitor(redraw);
        rows->push_back(std::unique_ptr<QPropertyInterfaceBase>(speaker));
        // The order here is the row order after Profile at 0 and Speaker at 1, so "Show Target
        // Curve" is row 6 and "Show QOR Adjustment" row 8. Redraw reads only those two switches;
        // changing one of the other five still runs it and raises the count.
        const std::pair<const char*, bool*> switches[] = {
            {"Show All Positions (unaltered)", &settings.show_all_positions},
            {"Show Combined (unaltered)", &settings.show_combined},
            {"Show Combined (with level adjustment)", &settings.show_levelled},
            {"Show Combined (with bass management & level adjustment)", &settings.show_bass_managed},
            {"Show Target Curve", &settings.show_target},
            {"Show Corrected Curve", &settings.show_corrected},
            {"Show QOR Adjustment", &settings.show_adjustment},
        };
        for (const auto& [label, field] : switches) {
            auto* row = make_check_row(QString::fromLatin1(label), field);
            row->monitor(redraw);
            rows->push_back(std::unique_ptr<QPropertyInterfaceBase>(row));
        }
        // The rows belong to the thread that built them until this call, which must come from that
        // thread; afterwards their events are handled on the parent's thread.
        rows->moveToThread(parent->thread());
        return {std::move(rows), redraw};
    }
};

}  // namespace qor::test
