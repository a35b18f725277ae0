#pragma once
// Row builders that several step binders share. Each takes its binding, with the range or
// choices the device allows, from qor::pi_binder, and makes its row with the row factories.

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "calc/calc_tables.h"
#include "calc/calculator_base.h"
#include "calc/distance_units.h"
#include "calc/customization_info.h"
#include "calc/levels.h"
#include "calc/measurement_context.h"
#include "calc/speaker_mapping.h"
#include "dsp/curve.h"
#include "foundation/bindings.h"
#include "foundation/speaker_model.h"
#include "ui/bindings/binding_storage.h"
#include "ui/bindings/row_factories.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qpi_textbox.h"

namespace qor3_qml_cpp {

// Names the translation context of the Levels rows.
class LevelsTr : public QObject {
    Q_OBJECT
};

using level_row = made_row<QPISlider, basic_storage<qor::range_binding<double>>>;
using units_row = made_row<QPIStringListSelector, mapping_storage<qor::distance_units>>;
using crossover_row = made_row<QPIStringListSelector, mapping_storage<qor::freq_t>>;
using speaker_slope_row = made_row<QPIStringListSelector, mapping_storage<qor::speaker_info_t::order_t>>;
using subwoofer_slope_row = made_row<QPIStringListSelector, mapping_storage<qor::subwoofer_info_t::order_t>>;
using q_row = made_row<QPIStringListSelector, mapping_storage<double>>;
using max_eq_fs_row = made_row<QPIStringListSlider, mapping_storage<qor::freq_t>>;
using measurement_row = made_row<QPIStringListSelector, mapping_storage<qor::speaker_profile const*>>;
using profile_rename_row = made_row<QPITextbox, basic_storage<qor::binding<std::string>>>;
using profile_selector_row = made_row<QPIStringListSelector, mapping_storage<qor::speaker_profile const*>>;
using speaker_selector_row = made_row<QPIStringListSelector, mapping_storage<qor::speaker const*>>;

struct curve_viewer_settings;

class qml_graph_binder {
public:
    explicit qml_graph_binder(qor::calculations::calculator_base_args args, QObject* parent = nullptr)
        : args_(args), parent_(parent) {}

    // The chart of the card being built: the change handlers made next plot on it.
    void point_at(std::weak_ptr<qgraph> graph) { graph_ = std::move(graph); }
    QObject* parent() const { return parent_; }

    // "Level": the profile's reference offset, plus or minus half the reference level span.
    level_row bind_ref_level_new(qor::levels_t& levels) const;
    // The speaker's offset under its translated name, plus or minus half the speaker level span;
    // std::out_of_range when the levels have no entry for the speaker.
    level_row bind_level_new(qor::speaker const* speaker, qor::levels_t& levels) const;
    // "Units": Imperial or Metric.
    units_row bind_units(qor::distance_units& units) const;

    // "Metric" for the metric unit, "Imperial" for anything else.
    static QString unit_name(qor::distance_units units);

    // The target selectors. Each row shows its choices' texts and selects the value's position
    // among them (nothing when the value is not a choice); the label is the caller's. Crossover:
    // the group's list for its slope (Small or not); subwoofer: its crossover list.
    crossover_row qml_bind_crossover(qor::measurement_context const& context, qor::speaker_profile const* profile,
                                     qor::speaker_combination const* group, qor::speaker_info_t& info,
                                     const QString& label) const;
    crossover_row qml_bind_crossover(qor::measurement_context const& context, qor::speaker_profile const* profile,
                                     qor::speaker_combination const* group, qor::subwoofer_info_t& info,
                                     const QString& label) const;
    // has_subwoofer: whether the customisation has a subwoofer group at all.
    speaker_slope_row qml_bind_slope(qor::measurement_context const& context, qor::speaker_profile const* profile,
                                     qor::speaker_combination const* group, qor::speaker_info_t& info,
                                     bool has_subwoofer, const QString& label) const;
    subwoofer_slope_row qml_bind_slope(qor::measurement_context const& context, qor::speaker_profile const* profile,
                                       qor::speaker_combination const* group, qor::subwoofer_info_t& info,
                                       const QString& label) const;
    q_row qml_bind_qs(qor::measurement_context const& context, qor::speaker_profile const* profile,
                      qor::speaker_combination const* group, qor::speaker_info_t& info, const QString& label) const;
    // A slider over the fixed correction limits; the group's limit is first moved onto one of
    // them (the first not below it, or the highest). std::out_of_range without the group.
    max_eq_fs_row qml_bind_max_eq_fs(qor::customization_info& customisation, qor::speaker_combination const* group,
                                     const QString& label) const;

    // The curve viewer's selectors over the settings' profile and speaker; the choices are the
    // settings' lists as they are when asked. Profiles show their names in the document's
    // mapping (the profile's own name when the mapping has none), speakers their translated names.
    profile_selector_row bind_profile_selector(curve_viewer_settings& settings) const;
    speaker_selector_row bind_speaker_selector(curve_viewer_settings& settings) const;

    // The choice texts.
    static QString crossover_text(qor::freq_t hz);
    static QString q_text(double q);
    static QString max_eq_fs_text(qor::freq_t hz);
    // The correction limits a speaker group may take, in Hz, lowest first.
    static const std::vector<qor::freq_t>& max_eq_fs_choices();
    // The first limit not below hz, or the highest.
    static qor::freq_t snap_max_eq_fs(qor::freq_t hz);

    // "Measurements": the profile's source measurement, chosen among the measured profiles (the
    // keys of `combined`), each shown by the name the context gives it. std::out_of_range when
    // the mapping has no source for the profile.
    measurement_row qml_bind_measurement_selector(qor::measurement_context const& context,
                                                  qor::speaker_mapping& mapping,
                                                  qor::calculations::profile_curves const& combined,
                                                  qor::speaker_profile const* profile) const;
    // "Rename: ": the profile's name (UTF-8), 1 to max_length characters. Each change retitles
    // the chart pointed at, debounced on the pool. std::out_of_range without a name.
    profile_rename_row qml_bind_profile_rename(qor::speaker_mapping& mapping, qor::speaker_profile const* profile,
                                               std::uint32_t max_length) const;

    // The debounced re-plot of one group's measured, bass-managed and target curves on the
    // chart pointed at, from the group's speakers among `curves` (copied). A pass calls the
    // follow-up first (when given and not empty), takes the group's settings from the
    // customisation on the GUI thread (so the pass never reads it while a row writes it), then
    // calculates on the pool and hands its plots to the chart in one batch. The overview
    // (profile_wide) plots under the curves' own names, a card under numbered ones. The levels'
    // reference is copied. Returns the trigger.
    std::function<void()> make_speaker_changed_handler(qor::calculations::speaker_curves const& curves,
                                                       qor::speaker_combination const* group,
                                                       qor::levels_t const& levels,
                                                       qor::customization_info& customisation, bool profile_wide,
                                                       std::function<void()>* follow_up) const;
    std::function<void()> make_subwoofer_changed_handler(qor::calculations::speaker_curves const& curves,
                                                         qor::speaker_combination const* group,
                                                         qor::levels_t const& levels,
                                                         qor::customization_info& customisation, bool profile_wide,
                                                         std::function<void()>* follow_up) const;

private:
    template <class Full>
    std::function<void()> make_changed_handler(qor::calculations::speaker_curves const& curves,
                                               qor::speaker_combination const* group, qor::levels_t const& levels,
                                               bool profile_wide, std::function<void()>* follow_up,
                                               std::function<Full()> snapshot) const;

    qor::calculations::calculator_base_args args_;
    QObject* parent_ = nullptr;
    std::weak_ptr<qgraph> graph_;
};

// Plots the curve under its own text (UTF-8) as the plot's name, from any thread.
void add_named_plot(std::weak_ptr<qgraph> graph, qor::CCurve const& curve);

}  // namespace qor3_qml_cpp
