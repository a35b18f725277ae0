// The selector rows of a speaker or subwoofer group's target settings: crossover, slope, low-pass
// Q and the highest corrected frequency.

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "calc/pi_binder.h"
#include "ui/bindings/graph_menu.h"
#include "ui/bindings/qml_graph_binder.h"
#include "ui/bindings/row_factories.h"
#include "ui/qml_types/string_helper.h"

namespace qor3_qml_cpp {

// The unit is part of the translated text, so a translation can move or replace it.
QString qml_graph_binder::crossover_text(qor::freq_t hz) { return AdjustTargetsTr::tr("%1 Hz").arg(hz); }

// Above 30 the number gives way to Flat, while 30 itself is still shown as a number. Lower values
// are rounded to two decimals: 0.7071 becomes 70.71, then 71, then 0.71.
QString qml_graph_binder::q_text(double q) {
    if (q > 30.0) return AdjustTargetsTr::tr("Flat");
    return AdjustTargetsTr::tr("%1").arg(std::round(q * 100.0) / 100.0);
}

// From 1000 up the value is shown in thousands: 1200 gives 1.2k and 1000 gives 1k, while 900 stays
// 900.
QString qml_graph_binder::max_eq_fs_text(qor::freq_t hz) {
    if (hz >= 1000) return AdjustTargetsTr::tr("%1k").arg(static_cast<double>(hz) / 1000.0);
    return QStringLiteral("%1").arg(static_cast<double>(hz));
}

// The list must stay ascending and non-empty: snap_max_eq_fs does a binary search on it and takes
// its last entry for values beyond the end.
const std::vector<qor::freq_t>& qml_graph_binder::max_eq_fs_choices() {
    static const std::vector<qor::freq_t> choices{200,  250,  300,  350,  400,   500,   600,   700,
                                                  800,  900,  1000, 1200, 1400,  1600,  1800,  2000,
                                                  2500, 3000, 3500, 4000, 4500,  5000,  6000,  7000,
                                                  8000, 9000, 10000, 12000, 14000, 16000, 19000, 20000};
    return choices;
}

// Rounds up to the next choice: 450 gives 500, 400 stays 400 and 100 gives 200. Above the last
// choice it falls back to that one, so 25000 gives 20000.
qor::freq_t qml_graph_binder::snap_max_eq_fs(qor::freq_t hz) {
    const auto& choices = max_eq_fs_choices();
    const auto it = std::lower_bound(choices.begin(), choices.end(), hz);
    return it == choices.end() ? choices.back() : *it;
}

// The binding comes from a callback because it cannot be moved into the row's storage afterwards.
// The names shown are crossover_text applied to the binding's choices.
crossover_row qml_graph_binder::qml_bind_crossover(qor::measurement_context const& context,
                                                   qor::speaker_profile const* profile,
                                                   qor::speaker_combination const* group, qor::speaker_info_t& info,
                                                   const QString& label) const {
    const qor::pi_binder binder(args_);
    return make_selector_row<QPIStringListSelector, qor::freq_t>(
        label, [&] { return binder.bind_crossover(context, profile, group, info); }, &crossover_text);
}

// Differs from the overload above in the type of info, which is what bind_crossover receives; the
// texts are formatted the same way.
crossover_row qml_graph_binder::qml_bind_crossover(qor::measurement_context const& context,
                                                   qor::speaker_profile const* profile,
                                                   qor::speaker_combination const* group, qor::subwoofer_info_t& info,
                                                   const QString& label) const {
    const qor::pi_binder binder(args_);
    return make_selector_row<QPIStringListSelector, qor::freq_t>(
        label, [&] { return binder.bind_crossover(context, profile, group, info); }, &crossover_text);
}

speaker_slope_row qml_graph_binder::qml_bind_slope(qor::measurement_context const& context,
                                                   qor::speaker_profile const* profile,
                                                   qor::speaker_combination const* group, qor::speaker_info_t& info,
                                                   bool has_subwoofer, const QString& label) const {
    const qor::pi_binder binder(args_);
    // The lambda fixes the argument type for convert, which is also called with the subwoofer's
    // order type.
    return make_selector_row<QPIStringListSelector, qor::speaker_info_t::order_t>(
        label, [&] { return binder.bind_slope(context, profile, group, info, has_subwoofer); },
        [](qor::speaker_info_t::order_t order) { return string_helper::convert(order); });
}

// Takes no has_subwoofer, unlike the speaker version, and its choices have the subwoofer's own
// order type.
subwoofer_slope_row qml_graph_binder::qml_bind_slope(qor::measurement_context const& context,
                                                     qor::speaker_profile const* profile,
                                                     qor::speaker_combination const* group,
                                                     qor::subwoofer_info_t& info, const QString& label) const {
    const qor::pi_binder binder(args_);
    return make_selector_row<QPIStringListSelector, qor::subwoofer_info_t::order_t>(
        label, [&] { return binder.bind_slope(context, profile, group, info); },
        [](qor::subwoofer_info_t::order_t order) { return string_helper::convert(order); });
}

// The choices keep their full precision and q_text shortens them for display only, so 0.701 and
// 0.704 would both read 0.7.
q_row qml_graph_binder::qml_bind_qs(qor::measurement_context const& context, qor::speaker_profile const* profile,
                                    qor::speaker_combination const* group, qor::speaker_info_t& info,
                                    const QString& label) const {
    const qor::pi_binder binder(args_);
    return make_selector_row<QPIStringListSelector, double>(
        label, [&] { return binder.bind_q(context, profile, group, info); }, &q_text);
}

max_eq_fs_row qml_graph_binder::qml_bind_max_eq_fs(qor::customization_info& customisation,
                                                   qor::speaker_combination const* group,
                                                   const QString& label) const {
    // A reference into the customisation, whose address the selector is bound to, so the group's
    // entry must exist and outlive the row.
    qor::freq_t& limit = customisation.speaker_combination_infos.at(group).max_eq_fs;
    // Written back before binding, so that the current value is one of the selector's choices.
    // Building the row can therefore change a stored limit: 450 becomes 500.
    limit = snap_max_eq_fs(limit);
    // The slider type takes the branch of make_selector_row that passes no tool tip. The selector
    // is given its own copy of the shared choices.
    return make_selector_row<QPIStringListSlider, qor::freq_t>(
        label,
        [&] { return qor::bind_helper::bind_selector(&limit, std::vector<qor::freq_t>(max_eq_fs_choices())); },
        &max_eq_fs_text);
}

}  // namespace qor3_qml_cpp
