/*
 * Builds the settings cards of one speaker profile and wires their rows to plotting and
 * auto-detection. bind_targets copies the profile's curves and levels, then passes one
 * targets_build through the profile-wide card, the overview and the group cards. That order
 * matters: the profile-wide card fills in the six room-curve bindings the later steps monitor, and
 * the group cards pick up the overview's handlers. A changed row runs its group's trigger, while
 * the lists gathered in targets_build serve the refresh and the detection of everything.
 * targets_build ends with the call, so the menu handlers capture copies of what they need from it.
 */
#include "ui/bindings/targets_model.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "calc/auto_detect.h"
#include "calc/pi_binder.h"
#include "ui/bindings/app_settings_model.h"
#include "ui/bindings/graph_menu.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/bindings/legend_tr.h"
#include "ui/bindings/levels_model.h"
#include "ui/bindings/qml_graph_binder.h"
#include "ui/bindings/row_factories.h"
#include "ui/qml_types/string_helper.h"

namespace qor3_qml_cpp {

namespace {

using qor::speaker_combination;
using qor::speaker_info_t;
using qor::subwoofer_info_t;
using qor::calculations::speaker_curves;
using rows_t = std::vector<std::unique_ptr<QPropertyInterfaceBase>>;
using menu_t = std::vector<std::unique_ptr<qmenu_item>>;
using trigger_t = std::function<void()>;
using double_binding = qor::range_binding<double>;
using unsigned_binding = qor::range_binding<unsigned int>;

// What the model took from the document when it was built, for its menu entries and range
// closure (the handlers hold copies of their own).
struct targets_source {
    qor::speaker_profile const* profile = nullptr;
    speaker_curves curves;
    qor::levels_t levels;
};

// The six room-curve values, in the order the rows show them and the notify list sends them.
struct room_values {
    double_binding* room_gain_level = nullptr;
    unsigned_binding* room_gain_f_mid = nullptr;
    double_binding* bass_boost_level = nullptr;
    unsigned_binding* bass_boost_fmid = nullptr;
    double_binding* tilt_level = nullptr;
    unsigned_binding* tilt_freq = nullptr;

    // Every change of any of them calls the trigger.
    void call_on_change(const trigger_t& trigger) const {
        // The helper is generic because the bindings carry both double and unsigned values. It
        // refers to the caller's trigger just for the length of this call; the inner lambda copies
        // it, so the monitors stay usable after the caller's own is gone. The six pointers must be
        // filled in by then, which profile_wide_card does.
        auto on = [&trigger](auto* binding) { binding->value.add_monitor([trigger](auto) { trigger(); }); };
        on(room_gain_level);
        on(room_gain_f_mid);
        on(bass_boost_level);
        on(bass_boost_fmid);
        on(tilt_level);
        on(tilt_freq);
    }
    // Each detected value that differs is stored and announced.
    void write(const qor::advanced_room_curve_t& room) const {
        // These go through the bindings and not into the curve directly, so a detection that
        // changes three of the six values runs the monitors three times, and one that changes
        // nothing runs none.
        room_gain_level->value.set(room.room_gain_level);
        room_gain_f_mid->value.set(room.room_gain_f_mid);
        bass_boost_level->value.set(room.deep_bass_boost_level);
        bass_boost_fmid->value.set(room.deep_bass_boost_fmid);
        tilt_level->value.set(room.high_freq_tilt_level);
        tilt_freq->value.set(room.high_freq_tilt_freq);
    }
};

qmenu_item* add_item(menu_t& menu, QObject* parent, const QString& text) {
    menu.push_back(std::make_unique<qmenu_item>(parent, text));
    return menu.back().get();
}

// The first choice not below hz, or the last one.
qor::freq_t first_not_below(const std::vector<qor::freq_t>& choices, qor::freq_t hz) {
    // The choices must not be empty, as back() is undefined on an empty vector, and should ascend
    // for the last one to be the nearest. With 60, 80 and 100, a frequency of 70 gives 80 and one
    // of 120 gives 100.
    const auto it = std::find_if(choices.begin(), choices.end(), [hz](qor::freq_t c) { return c >= hz; });
    return it == choices.end() ? choices.back() : *it;
}

// A slider value brought into its range as the range is now: clamped, then down onto a step.
void follow_range(unsigned_binding& binding) {
    const qor::value_descriptor_t<unsigned int> range = binding.range_provider();
    // The range goes out before the value, so whoever hears of the value already finds the range
    // it has to fit.
    binding.range.set_and_notify(range);
    unsigned int v = binding.value.get();
    if (v > range.maximum) {
        v = range.maximum;
    } else if (v < range.minimum) {
        v = range.minimum;
    } else if (range.step > 0) {
        // Steps are counted from the minimum: in a range of 20 to 80 in steps of 5, 63 lies 43
        // above the minimum, which is 3 past a step, and becomes 60. The branches before this one
        // rule out a value below the minimum, so the unsigned subtraction cannot wrap, and the
        // step test avoids a division by zero. A value cut to the maximum stays there and is not
        // stepped.
        v -= (v - range.minimum) % range.step;
    }
    // set returns false when the value was already stored. The monitors are then called by hand,
    // because the range may have changed although the value did not.
    if (!binding.value.set(v)) binding.value.notify();
}

// What every card is built from, and the lists the cards add to: the refresh list the model
// runs, the notifications of a whole auto-detect, the charts whose top follows the reference
// level and the overview's handler of each group.
struct targets_build {
    targets_build(const qor::calculations::calculator_base_args& args, QObject* parent_object,
                  qor::customization_info& customisation_info, phase_filters& phase_list,
                  std::shared_ptr<targets_source> taken)
        : a(args),
          parent(parent_object),
          customisation(customisation_info),
          phases(phase_list),
          source(std::move(taken)),
          values(a),
          binder(a, parent) {}

    // Declared ahead of values and binder, which are built from it: members are initialised in the
    // order of their declaration. As a reference it needs the arguments to outlive this object,
    // and handlers that live longer capture a copy.
    const qor::calculations::calculator_base_args& a;
    QObject* parent;
    qor::customization_info& customisation;
    phase_filters& phases;
    std::shared_ptr<targets_source> source;
    const qor::pi_binder values;
    qml_graph_binder binder;
    // This list and the next are shared, so a handler that takes its copy of the pointer early
    // still sees the entries added later.
    refresh_list refresh = make_refresh_list();
    refresh_list notify_all = make_refresh_list();
    // The entries are weak, so listing a chart does not keep it alive once its card is deleted.
    graph_list graphs = std::make_shared<std::list<std::weak_ptr<qgraph>>>();
    // The cards pass on the address of an entry. An unordered_map leaves its elements in place
    // when later insertions rehash it, so such an address holds while the map does.
    std::unordered_map<speaker_combination const*, trigger_t> overview;
    room_values room;
};

// The six room-curve sliders, with the auto-detect of the room curve alone and of the room
// curve and every group.
std::unique_ptr<QSettingsGraph> profile_wide_card(targets_build& b) {
    const qor::calculations::calculator_base_args& a = b.a;
    QObject* parent = b.parent;
    qor::customization_info& customisation = b.customisation;
    const std::shared_ptr<targets_source>& source = b.source;
    const qor::pi_binder& values = b.values;
    const refresh_list& notify_all = b.notify_all;
    room_values& room = b.room;

    auto wide = std::make_unique<QSettingsGraph>(parent, AdjustTargetsTr::tr("Profile Wide Settings"));
    b.graphs->push_back(wide->get_graph_ref());
    rows_t rows;
    qor::advanced_room_curve_t& curve = customisation.room_curve;
    // slot refers to a pointer in room_values, which is how write and call_on_change later reach
    // the binding made here; bind is the pi_binder member that ties the row to one value of the
    // curve. The label arrives as a plain literal, marked with QT_TRANSLATE_NOOP for the
    // translation tools, and is translated here at run time.
    auto add_double = [&](const char* label, double_binding* (&slot), auto bind) {
        auto made = make_slider_row(AdjustTargetsTr::tr(label), [&] { return (values.*bind)(curve); });
        rows.emplace_back(made.row);
        slot = made.binding;
        notify_all->push_back(notify_of(made.binding->value));
    };
    auto add_unsigned = [&](const char* label, unsigned_binding* (&slot), auto bind) {
        auto made = make_unsigned_slider_row(AdjustTargetsTr::tr(label), [&] { return (values.*bind)(curve); });
        rows.emplace_back(made.row);
        slot = made.binding;
        notify_all->push_back(notify_of(made.binding->value));
    };
    add_double(QT_TRANSLATE_NOOP("qor3_qml_cpp::AdjustTargetsTr", "Room Gain (dB)"), room.room_gain_level,
               &qor::pi_binder::bind_room_gain_level);
    add_unsigned(QT_TRANSLATE_NOOP("qor3_qml_cpp::AdjustTargetsTr", "Room Gain Center Frequency (Hz)"),
                 room.room_gain_f_mid, &qor::pi_binder::bind_room_gain_f_mid);
    add_double(QT_TRANSLATE_NOOP("qor3_qml_cpp::AdjustTargetsTr", "Bass Boost (dB)"), room.bass_boost_level,
               &qor::pi_binder::bind_deep_bass_boost_level);
    add_unsigned(QT_TRANSLATE_NOOP("qor3_qml_cpp::AdjustTargetsTr", "Bass Boost Center Frequency (Hz)"),
                 room.bass_boost_fmid, &qor::pi_binder::bind_deep_bass_boost_fmid);
    add_double(QT_TRANSLATE_NOOP("qor3_qml_cpp::AdjustTargetsTr", "Tilt Level (dB)"), room.tilt_level,
               &qor::pi_binder::bind_high_freq_tilt_level);
    add_unsigned(QT_TRANSLATE_NOOP("qor3_qml_cpp::AdjustTargetsTr", "Tilt Start Frequency (Hz)"), room.tilt_freq,
                 &qor::pi_binder::bind_high_freq_tilt_freq);

    menu_t menu;
    // room is captured by value and so must be complete here: the copy holds the six pointers
    // filled in above, while targets_build is gone by the time the user picks the entry. The
    // detection uses the curves and levels taken at build time, but the speaker settings as they
    // are when it runs.
    add_item(menu, parent, AdjustTargetsTr::tr("Auto-detect (system wide target)"))
        ->connect_action([a, source, &customisation, room] {
            room.write(qor::calculations::auto_detect(a).room_curve(source->curves, source->levels,
                                                                    customisation.speaker_combination_infos));
        });
    // notify_all is captured as a shared pointer. It holds six entries at this point, and the
    // group cards built later add theirs to the same list.
    add_item(menu, parent, LevelsTr::tr("Auto-detect (system wide target and all channels)"))
        ->connect_action([a, source, &customisation, notify_all] {
            const qor::customization_info found =
                qor::calculations::auto_detect(a)(source->curves, source->levels, source->profile);
            // The results are written straight into the fields, which announces nothing yet.
            // Entries are assigned one by one and the maps are not replaced, because the rows
            // point into them. A group the detection did not return keeps its settings.
            customisation.room_curve = found.room_curve;
            for (auto& [group, info] : customisation.speaker_combination_infos) {
                if (auto it = found.speaker_combination_infos.find(group);
                    it != found.speaker_combination_infos.end()) {
                    info = it->second;
                }
            }
            for (auto& [group, info] : customisation.subwoofer_combination_infos) {
                if (auto it = found.subwoofer_combination_infos.find(group);
                    it != found.subwoofer_combination_infos.end()) {
                    info = it->second;
                }
            }
            // The whole result is stored by now, so no handler starts from a mixture of old and
            // new settings. The order is that of the pushes: the room curve first, then the groups
            // card by card.
            for (const auto& notify : *notify_all) notify();
        });
    add_graph_menu(parent, menu, wide->qml_get_graph());
    wide->set_settings(std::move(rows));
    wide->set_menu(std::move(menu));
    return wide;
}

// The overview: every reference group and every subwoofer group on the profile-wide chart.
void bind_overview(targets_build& b, std::weak_ptr<qgraph> wide_graph) {
    const qor::speaker_profile* profile = b.source->profile;
    // All handlers made below draw on the same chart, so the binder is pointed at it once, before
    // the loop.
    b.binder.point_at(std::move(wide_graph));
    for (speaker_combination const* group : b.a.capabilities.combinations) {
        // Skips a group that is neither a front combination of this profile nor a subwoofer group.
        // It can still get a card of its own.
        if (!b.a.context.is_front_combination(profile, group) && !group->isSub()) continue;
        trigger_t trigger;
        if (b.customisation.speaker_combination_infos.contains(group)) {
            trigger = b.binder.make_speaker_changed_handler(b.source->curves, group, b.source->levels,
                                                            b.customisation, true, nullptr);
        } else if (b.customisation.subwoofer_combination_infos.contains(group)) {
            trigger = b.binder.make_subwoofer_changed_handler(b.source->curves, group, b.source->levels,
                                                              b.customisation, true, nullptr);
        } else {
            // The device lists the group but the customisation has no settings for it, so there is
            // nothing to plot from.
            continue;
        }
        b.room.call_on_change(trigger);
        b.overview[group] = trigger;
        b.refresh->push_back(trigger);
    }
}

// A speaker group's card: crossover, slope, low-pass Q and the highest corrected frequency.
std::unique_ptr<QSettingsGraph> speaker_group_card(targets_build& b, speaker_combination const* group,
                                                   bool has_subwoofer) {
    const qor::calculations::calculator_base_args& a = b.a;
    QObject* parent = b.parent;
    qor::customization_info& customisation = b.customisation;
    const std::shared_ptr<targets_source>& source = b.source;
    qml_graph_binder& binder = b.binder;
    const refresh_list& notify_all = b.notify_all;
    qor::speaker_profile const* profile = source->profile;
    qor::measurement_context const& context = a.context;

    speaker_info_t& info = customisation.speaker_combination_infos.at(group);
    auto card = std::make_unique<QSettingsGraph>(parent, string_helper::get_translation(group));
    b.graphs->push_back(card->get_graph_ref());
    binder.point_at(card->get_graph_ref());
    // For a group the overview left out, operator[] adds an empty function, so the handler is
    // given a pointer to an empty trigger and not a null pointer.
    const trigger_t trigger = binder.make_speaker_changed_handler(source->curves, group, source->levels,
                                                                  customisation, false, &b.overview[group]);

    crossover_row crossover = binder.qml_bind_crossover(
        context, profile, group, info,
        AdjustTargetsTr::tr("Subwoofer Crossover Frequency\n(or Low-Frequency Extension)"));
    speaker_slope_row slope = binder.qml_bind_slope(context, profile, group, info, has_subwoofer,
                                                    AdjustTargetsTr::tr("Crossover Slope"));
    q_row q = binder.qml_bind_qs(context, profile, group, info, AdjustTargetsTr::tr("Low-Pass Q Factor"));
    max_eq_fs_row limit =
        binder.qml_bind_max_eq_fs(customisation, group, PreferencesTr::tr("Maximum Correction\nFrequency (Hz)"));

    // Monitors report changes, so the state the group starts with is applied by hand.
    crossover.row->set_enabled(info.high_pass_order != speaker_info_t::flat);
    // The crossover is off while the group runs flat; the crossover list is another one
    // while it is crossed over to the subwoofers (Small).
    auto handled = std::make_shared<speaker_info_t::order_t>(info.high_pass_order);
    slope.binding->value.add_monitor([row = QPointer<QPIStringListSelector>(crossover.row),
                                      choices = crossover.binding, &info, handled](speaker_info_t::order_t now) {
        if (row) row->set_enabled(now != speaker_info_t::flat);
        // The list is rebuilt when the group enters or leaves small. From flat to small it is
        // rebuilt and handled becomes small; from small back to flat it is rebuilt once more.
        // Between two other slopes this returns, and handled may lag behind, because it still
        // holds something other than small and the test comes out the same. The row was enabled or
        // disabled before this point, so that happens on every change.
        if (now != speaker_info_t::small && *handled != speaker_info_t::small) return;
        *handled = now;
        std::vector<qor::freq_t> allowed = choices->choice_provider();
        if (allowed.empty()) {
            qDebug() << "WARNING: no crossover allowed for the slope; the crossover stays as it is";
            return;
        }
        // Picked before the next line moves the list away. With 60, 80 and 100 allowed, a
        // crossover of 70 goes up to 80.
        const qor::freq_t picked = first_not_below(allowed, info.fx);
        choices->choices.set(std::move(allowed));
        // Written into the field and then announced by hand, so the announcement is made even when
        // the picked frequency equals the old one. The new list is in place by then.
        info.fx = picked;
        choices->value.notify();
    });

    // No trigger is attached here to the limit row. It still joins notify_all below, because the
    // detection of all channels overwrites its field without announcing it.
    crossover.row->monitor(trigger);
    slope.row->monitor(trigger);
    q.row->monitor(trigger);
    notify_all->push_back(notify_of(crossover.binding->value));
    notify_all->push_back(notify_of(slope.binding->value));
    notify_all->push_back(notify_of(q.binding->value));
    notify_all->push_back(notify_of(limit.binding->value));

    menu_t menu;
    add_item(menu, parent, AdjustTargetsTr::tr("Autodetect"))
        ->connect_action([a, source, &customisation, group, cross = crossover.binding, order = slope.binding,
                          quality = q.binding, top = limit.binding] {
            // The group is judged with the subwoofer settings and room curve in force when the
            // entry is picked, so a change made to them beforehand can alter the result.
            const speaker_info_t found = qor::calculations::auto_detect(a).speaker_info(
                source->curves, customisation.subwoofer_combination_infos, source->levels,
                customisation.room_curve, source->profile, group);
            // The crossover goes in before the slope. If the slope then changes to or from small,
            // its monitor fits the detected frequency to the new list; in the reverse order it
            // would fit the old frequency, and the detected one would be written over the result.
            cross->value.set(found.fx);
            order->value.set(found.high_pass_order);
            quality->value.set(found.low_pass_q);
            top->value.set(found.max_eq_fs);
        });
    add_graph_menu(parent, menu, card->qml_get_graph());

    rows_t rows;
    rows.emplace_back(crossover.row);
    rows.emplace_back(slope.row);
    rows.emplace_back(q.row);
    rows.emplace_back(limit.row);
    card->set_settings(std::move(rows));
    card->set_menu(std::move(menu));
    // The room curve shapes this group's target as well, so moving one of its six sliders re-plots
    // this card besides the overview.
    b.room.call_on_change(trigger);
    b.refresh->push_back(trigger);
    return card;
}

// A subwoofer group's card: extension, high-pass frequency and slope, the lowest corrected
// frequency, and the phase filter where the device has one.
std::unique_ptr<QSettingsGraph> subwoofer_group_card(targets_build& b, speaker_combination const* group) {
    const qor::calculations::calculator_base_args& a = b.a;
    QObject* parent = b.parent;
    qor::customization_info& customisation = b.customisation;
    const std::shared_ptr<targets_source>& source = b.source;
    const qor::pi_binder& values = b.values;
    qml_graph_binder& binder = b.binder;
    const refresh_list& notify_all = b.notify_all;
    qor::speaker_profile const* profile = source->profile;
    qor::measurement_context const& context = a.context;
    const qor::target_capabilities& caps = a.capabilities;

    subwoofer_info_t& info = customisation.subwoofer_combination_infos.at(group);
    auto card = std::make_unique<QSettingsGraph>(parent, string_helper::get_translation(group));
    b.graphs->push_back(card->get_graph_ref());
    binder.point_at(card->get_graph_ref());
    const trigger_t trigger = binder.make_subwoofer_changed_handler(source->curves, group, source->levels,
                                                                    customisation, false, &b.overview[group]);

    crossover_row extension =
        binder.qml_bind_crossover(context, profile, group, info, AdjustTargetsTr::tr("High-Frequency Extension"));
    auto high_pass = make_unsigned_slider_row(AdjustTargetsTr::tr("High-Pass Frequency (Hz)"), [&] {
        return values.bind_sub_hpf(context, profile, group, info);
    });
    subwoofer_slope_row slope =
        binder.qml_bind_slope(context, profile, group, info, AdjustTargetsTr::tr("High-Pass Slope"));
    auto lowest = make_unsigned_slider_row(AdjustTargetsTr::tr("Minimum Correction\nFrequency (Hz)"), [&] {
        return values.bind_sub_min_eq_fs(context, profile, group, info);
    });

    rows_t rows;
    rows.emplace_back(extension.row);
    rows.emplace_back(high_pass.row);
    rows.emplace_back(slope.row);
    rows.emplace_back(lowest.row);
    // The device must support the filter and the group must have one. The frequency row needs a
    // further capability, while the phase row does not. Neither row gets the trigger or joins
    // notify_all, and the detection of all channels copies no phase values.
    if (caps.supports_phase_filter && b.phases.contains(group)) {
        qor::basic_phase_filter& phase = b.phases.at(group);
        if (caps.shows_phase_filter) {
            rows.emplace_back(make_text_row(LevelsTr::tr("Phase Frequency"), [&] {
                                  return values.bind_phase_value(&phase.frequency);
                              }).row);
        }
        rows.emplace_back(
            make_text_row(LevelsTr::tr("Phase"), [&] { return values.bind_phase_value(&phase.phase); }).row);
    }

    extension.row->monitor(trigger);
    slope.row->monitor(trigger);
    high_pass.row->monitor(trigger);
    // Both sliders reach up to the extension, whatever it becomes.
    extension.binding->value.add_monitor(
        [hpf = high_pass.binding, eq = lowest.binding](qor::freq_t) {
            // If the extension falls so far that the high-pass may reach 80 at most, a slider
            // standing at 100 is cut to 80. The value is announced even when it stays the same, so
            // the high-pass row's monitors run on any change of the extension.
            follow_range(*hpf);
            follow_range(*eq);
        });
    high_pass.row->set_enabled(info.high_pass_order != subwoofer_info_t::flat);
    slope.binding->value.add_monitor([row = QPointer<QPISliderUnsigned>(high_pass.row)](subwoofer_info_t::order_t now) {
        if (row) row->set_enabled(now != subwoofer_info_t::flat);
    });
    notify_all->push_back(notify_of(extension.binding->value));
    notify_all->push_back(notify_of(slope.binding->value));
    notify_all->push_back(notify_of(high_pass.binding->value));
    notify_all->push_back(notify_of(lowest.binding->value));

    menu_t menu;
    add_item(menu, parent, AdjustTargetsTr::tr("Autodetect"))
        ->connect_action([a, source, &customisation, group, cross = extension.binding, order = slope.binding,
                          hpf = high_pass.binding, eq = lowest.binding] {
            const subwoofer_info_t found = qor::calculations::auto_detect(a).subwoofer_info(
                source->curves, source->levels, customisation.room_curve, source->profile, group);
            // The extension comes first, so that both sliders have taken on their new ranges
            // before their detected values are stored. Written earlier, those values would meet
            // the old ranges and could then be moved by follow_range.
            cross->value.set(found.fx);
            order->value.set(found.high_pass_order);
            hpf->value.set(found.high_pass_freq);
            eq->value.set(found.min_eq_freq);
        });
    add_graph_menu(parent, menu, card->qml_get_graph());
    card->set_settings(std::move(rows));
    card->set_menu(std::move(menu));
    b.room.call_on_change(trigger);
    b.refresh->push_back(trigger);
    return card;
}

}  // namespace

settings_model<QSettingsGraph> bind_targets(qor::calculations::calculator_base_args& args, QObject* parent,
                                            qor::file const& doc, qor::customization_info& customisation,
                                            phase_filters& phases, qgraph_legend& legend) {
    // The cards are built against this local copy. It ends with the call, which is why the menu
    // handlers capture copies of their own.
    const qor::calculations::calculator_base_args a = args;
    auto source = std::make_shared<targets_source>();
    source->profile = doc.current_profile;
    // Both lookups come before the legend or a card is touched, so a profile without curves or
    // levels fails with nothing half built.
    source->curves = doc.balanced_measurements.at(source->profile);
    source->levels = doc.levels.at(source->profile);
    targets_build b(a, parent, customisation, phases, source);

    settings_model<QSettingsGraph> model;
    // Taken while the list is still empty. The list is shared, so the entries pushed from here on
    // are run as well.
    model.refresh = run_all(b.refresh);
    // Pushed first, so the charts have their range before the plot handlers behind it run. The
    // closure shares the chart list, which fills up as the cards are made.
    b.refresh->push_back([graphs = b.graphs, source] {
        const double top = level_chart_top(source->levels.reference_level);
        for (const auto& graph : *graphs) {
            if (!graph.expired()) qhelpers::set_max(graph, top);
        }
    });

    legend.add(QStringLiteral("Measurement"), LegendTr::tr("Measurement"));
    legend.add(QStringLiteral("Bass Managed Measurement"), LegendTr::tr("Bass Managed Measurement"));
    legend.add(QStringLiteral("Target"), LegendTr::tr("Target"));

    // ---- Profile Wide Settings ----
    auto wide = profile_wide_card(b);
    bind_overview(b, wide->get_graph_ref());
    model.cards.push_back(std::move(wide));

    // The two loops below go over the same groups, which puts the speaker cards ahead of the
    // subwoofer cards whatever order the device lists them in.
    const bool has_subwoofer = !customisation.subwoofer_combination_infos.empty();

    // ---- speaker groups ----
    for (speaker_combination const* group : a.capabilities.combinations) {
        if (customisation.speaker_combination_infos.contains(group)) {
            model.cards.push_back(speaker_group_card(b, group, has_subwoofer));
        }
    }

    // ---- subwoofer groups ----
    for (speaker_combination const* group : a.capabilities.combinations) {
        if (customisation.subwoofer_combination_infos.contains(group)) {
            model.cards.push_back(subwoofer_group_card(b, group));
        }
    }
    return model;
}

}  // namespace qor3_qml_cpp
