// The debounced re-plot of one speaker or subwoofer group on the Targets charts.

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "calc/bass_management.h"
#include "ui/bindings/changed_handler.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/bindings/qml_graph_binder.h"

namespace qor3_qml_cpp {

namespace {

// What a pass works from. The curves and the reference level are the handler's own copies, so a
// pass still running after its model (or the document) has moved on reads nothing of theirs.
struct group_plot_state {
    qor::calculations::calculator_base_args args;
    // Picks the plots and their names: a profile-wide chart leaves out the plain measurements and
    // names its plots by the curves' own text.
    bool profile_wide = false;
    // Weak, so a waiting pass does not keep the chart of a closed card alive.
    std::weak_ptr<qgraph> chart;
    std::vector<qor::CCurve> curves;
    qor::reference_level_t level;
    // Empty when the caller gave none; otherwise run at the start of a pass.
    std::function<void()> follow_up;
};

// Computes the plots first and posts them to the main thread as one batch. With two curves a
// group's chart gets five plots: Measurement 1, Bass Managed Measurement 1, the same pair for 2,
// and Target. A profile-wide chart gets three, the two managed curves and the target.
template <class Full>
void plot_group(const group_plot_state& state, const Full& settings) {
    std::vector<std::function<void()>> batch;
    const qor::calculations::make_bass_managed bass_managed(state.args);
    int n = 0;
    for (const qor::CCurve& measured : state.curves) {
        ++n;
        if (!state.profile_wide) {
            // A copy is converted for display, because the bass management below works from the
            // unconverted measurement.
            qor::CCurve shown = measured;
            shown.ToDbPolar();
            batch.push_back(qhelpers::add_plot_fn(state.chart, QStringLiteral("Measurement %1").arg(n), shown));
        }
        qor::CCurve managed = bass_managed(measured, state.level, settings);
        managed.ToDbPolar();
        const QString name = state.profile_wide ? QString::fromStdString(managed.GetText())
                                                : QStringLiteral("Bass Managed Measurement %1").arg(n);
        batch.push_back(qhelpers::add_plot_fn(state.chart, name, managed));
    }
    // The group has one target, made from its first curve. The check is needed because front() on
    // an empty vector is undefined behaviour.
    if (!state.curves.empty()) {
        qor::CCurve target = qor::calculations::make_targets(state.args)(state.curves.front(), state.level, settings);
        target.ToDbPolar();
        const QString name = state.profile_wide ? QString::fromStdString(target.GetText()) : QStringLiteral("Target");
        batch.push_back(qhelpers::add_plot_fn(state.chart, name, target));
    }
    // Without matching curves there is nothing to post, and without a main thread there is nowhere
    // to post it.
    if (batch.empty() || !context::main_thread) return;
    context::main_thread->run([batch = std::move(batch)] {
        for (const auto& plot : batch) plot();
    });
}

}  // namespace

// Full is the settings type, for speakers or for subwoofers; the rest of the path is shared. The
// returned handler captures the state and the snapshot function, not the binder itself.
template <class Full>
std::function<void()> qml_graph_binder::make_changed_handler(qor::calculations::speaker_curves const& curves,
                                                             qor::speaker_combination const* group,
                                                             qor::levels_t const& levels, bool profile_wide,
                                                             std::function<void()>* follow_up,
                                                             std::function<Full()> snapshot) const {
    auto state = std::make_shared<group_plot_state>(group_plot_state{args_, profile_wide, graph_, {},
                                                                     levels.reference_level, {}});
    // Copied now, so a function the caller assigns to *follow_up later is not seen by this
    // handler.
    if (follow_up) state->follow_up = *follow_up;
    // The order in which matching curves are met here sets the numbers in the plot names.
    for (const auto& [speaker, curve] : curves) {
        if (speaker->combination() == group) state->curves.push_back(curve);
    }
    return qor::make_debounce_handler(args_.pool, [state, snapshot = std::move(snapshot)] {
        // Runs before the chart is checked, so also in a pass that then finds the chart gone.
        if (state->follow_up) state->follow_up();
        // The chart goes with its card, which goes with the model: when it is gone, so may be the
        // customisation, and there is nothing left to plot on. Both are only touched here on the
        // GUI thread, where they are destroyed.
        std::optional<Full> settings = take_on_gui_thread<Full>([state, snapshot]() -> std::optional<Full> {
            if (state->chart.expired()) return std::nullopt;
            return snapshot();
        });
        // Empty settings end the pass. Otherwise the curves are calculated here from the settings
        // object, outside the closure handed to the GUI thread.
        if (settings) plot_group(*state, *settings);
    });
}

std::function<void()> qml_graph_binder::make_speaker_changed_handler(qor::calculations::speaker_curves const& curves,
                                                                     qor::speaker_combination const* group,
                                                                     qor::levels_t const& levels,
                                                                     qor::customization_info& customisation,
                                                                     bool profile_wide,
                                                                     std::function<void()>* follow_up) const {
    using full = qor::full_speaker_customization_info;
    // The customisation is held by reference and read anew in each pass that still has its chart,
    // so the plots follow the values at that time and not those at binding. The group's entry must
    // exist by then.
    return make_changed_handler<full>(curves, group, levels, profile_wide, follow_up,
                                      [&customisation, group] {
                                          return full{customisation.room_curve,
                                                      customisation.speaker_combination_infos.at(group), group};
                                      });
}

std::function<void()> qml_graph_binder::make_subwoofer_changed_handler(
    qor::calculations::speaker_curves const& curves, qor::speaker_combination const* group,
    qor::levels_t const& levels, qor::customization_info& customisation, bool profile_wide,
    std::function<void()>* follow_up) const {
    using full = qor::full_subwoofer_customization_info;
    // Same path as for speakers, but the group is looked up in the subwoofer settings, and
    // plot_group hands the subwoofer type on to the bass management and target calculations.
    return make_changed_handler<full>(curves, group, levels, profile_wide, follow_up,
                                      [&customisation, group] {
                                          return full{customisation.room_curve,
                                                      customisation.subwoofer_combination_infos.at(group), group};
                                      });
}

}  // namespace qor3_qml_cpp
