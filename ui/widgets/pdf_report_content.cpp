// The report's content: the document turned into report items, section by section. Runs on the
// export thread and only reads the document; the charts are made on the GUI thread.

#include <QDate>
#include <QLocale>
#include <QDebug>
#include <QString>
#include <QtCharts/QChartView>

#include <cmath>
#include <exception>
#include <functional>

#include "ui/qml_types/string_helper.h"
#include "ui/qml_types/context.h"
#include "ui/widgets/pdf_controller.h"
#include "ui/widgets/pdf_speaker_chart.h"

namespace qor3_qml_cpp {

namespace {

const QString logo_path = QStringLiteral(":/imgs/logo.svg");

// Returns a pointer to the stored value, or null when the key is absent. Unlike operator[] it
// never inserts an entry, so looking something up leaves the document as it was. The result is
// const when the dictionary is, and it stays usable only as long as the entry does.
template <class D, class K>
auto* lookup(D& dictionary, K const& key) {
    auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : &it->second;
}

QString utf8(std::string const& text) { return QString::fromStdString(text); }

// Six significant digits without trailing zeros: -2.50 becomes "-2.5", 3.0 becomes "3", and
// 1234567 becomes "1.23457e+06".
QString number(double value) { return QString::number(value, 'g', 6); }

// Makes a view on the GUI thread and hands its ownership back to the caller. Without a main-thread
// context make is not called and the result is null, which pdf_graph accepts as an empty view.
std::unique_ptr<QtCharts::QChartView> on_gui_thread(std::function<std::unique_ptr<QtCharts::QChartView>()> make) {
    if (context::main_thread) {
        return context::main_thread->run_sync_rt(std::move(make));
    }
    return nullptr;
}

}  // namespace

// The drawing is centred from page_width, so prepare must have run first.
void pdf_controller::add_logo(items_t& items) { items.push_back(std::make_shared<pdf_svg>(logo_path, page_width)); }

// Builds the complete list before anything is painted, in a fixed order of sections that the
// switches can only thin out. It relies on prepare: until then page_width is 0, and new_line and
// page_break are null pointers that paint_items would dereference. A stop request shortens only
// the graph section here; the other sections are still built, and paint_items then gives up at its
// first item.
pdf_controller::items_t pdf_controller::make_pdf_items(qor::file& document, args_t& args) {
    items_t items;
    if (settings.show_title_page) {
        add_title_page_items(items, document, args);
    }
    // Added whether or not there is a title page. After a title page, the break that closes it
    // makes this logo open the next page.
    add_logo(items);
    // The same object is pushed again and again. That works because a new line draws nothing and
    // keeps no position; items that move their rect while painting need an object of their own.
    items.push_back(new_line);
    items.push_back(new_line);
    if (settings.show_graphs) {
        add_review_graph_items(items, document, args);
    }
    if (settings.show_speaker_profile_settings) {
        add_speaker_profile_items(items, document, args);
    }
    if (settings.show_speaker_enabled_settings) {
        add_speaker_enabled_items(items, document, args);
    }
    if (settings.show_level_settings) {
        add_level_items(items, document, args);
    }
    if (settings.show_target_settings) {
        add_target_items(items, document, args);
    }
    return items;
}

void pdf_controller::add_title_page_items(items_t& items, qor::file& document, args_t&) {
    const auto& info = document.info;
    add_logo(items);
    // Ten lines of 10 pixels put 100 pixels between the logo and the name.
    for (int i = 0; i < 10; ++i) {
        items.push_back(new_line);
    }
    auto centred = [&](std::string const& text, int point_size) {
        items.push_back(std::make_shared<pdf_title>(utf8(text), page_width, false, true, point_size, NEW_PAGE_IF_FULL));
    };
    centred(info.friendly_name, 24);
    centred(info.model_name, 18);
    centred(info.brand_name, 18);
    centred(info.serial_number, 12);
    for (int i = 0; i < 8; ++i) {
        items.push_back(new_line);
    }
    // The picture is found by the model name in lower case with underscores for spaces: "AB 12"
    // gives ":/imgs/devices/device_ab_12.png". A model without such a picture simply leaves no gap
    // here, because an unreadable image has height 0.
    const QString picture = QStringLiteral(":/imgs/devices/device_") +
                            utf8(info.model_name).toLower().replace(QLatin1Char(' '), QLatin1Char('_')) +
                            QStringLiteral(".png");
    items.push_back(std::make_shared<pdf_img>(picture, page_width, 500));
    // In the language's own day and month names (the default locale is the language's).
    items.push_back(std::make_shared<pdf_title>(QLocale().toString(QDate::currentDate(), QStringLiteral("ddd MMMM d yyyy")),
                                                page_width, true, true, 18, PAGE_BOTTOM));
    items.push_back(page_break);
}

// Adds one graph for a speaker that has a target, a measured and an equalized curve, profile by
// profile. Only the keys of profile_progress are used: they decide which profiles appear and in
// what order. Making the charts is the slow part, so the stop flag is read before a profile and
// before a speaker.
void pdf_controller::add_review_graph_items(items_t& items, qor::file& document, args_t& args) {
    const bool several = document.profile_progress.size() >= 2;
    bool first = true;
    for (const auto& [profile, progress] : document.profile_progress) {
        static_cast<void>(progress);
        if (stop_requested_) {
            break;
        }
        const std::string* name = lookup(document.speaker_mapping.profile_names, profile);
        const qor::levels_t* levels = lookup(document.levels, profile);
        if (!name || !levels) {
            qWarning() << "pdf report: no name or levels for a profile; its graphs are left out";
            continue;
        }
        // Profile names are shown only when there are at least two profiles to tell apart.
        if (several) {
            // The break stands between profiles. Before the first it would push the title off the
            // page that already carries the logo.
            if (!first) {
                items.push_back(page_break);
            }
            items.push_back(std::make_shared<pdf_title>(utf8(*name), page_width, false, false, 12, NEW_PAGE_IF_FULL));
            items.push_back(new_line);
        }
        // Set only after the name and levels were found, so a profile left out above does not
        // cause a break. One that has a title but no curves does count, and the next profile then
        // starts on a new page.
        first = false;
        const auto* eq = lookup(document.equalized_measurements, profile);
        const auto* targets = lookup(document.targets, profile);
        const auto* measured = lookup(document.balanced_measurements, profile);
        if (!eq || !targets || !measured) {
            continue;
        }
        const double reference = levels->reference_level.target_level();
        // The order of the charts comes from the capabilities, not from the curve dictionaries. A
        // speaker lacking one of the three curves is passed over without a placeholder.
        for (qor::speaker const* spkr : args.capabilities.speakers) {
            if (stop_requested_) {
                break;
            }
            const qor::CCurve* eq_curve = lookup(*eq, spkr);
            const qor::CCurve* target = lookup(*targets, spkr);
            const qor::CCurve* measurement = lookup(*measured, spkr);
            if (!eq_curve || !target || !measurement) {
                continue;
            }
            std::unique_ptr<QtCharts::QChartView> view;
            try {
                // Captures pointers into the document and the level by value. The curves must
                // therefore stay in place until the call returns, which holds because this thread
                // waits for it.
                view = on_gui_thread([=] {
                    return make_pdf_speaker_chart(string_helper::get_translation(spkr),
                                                  {*target, *measurement, *eq_curve}, reference);
                });
            } catch (const std::exception& e) {
                qWarning() << "pdf report: no chart for" << string_helper::from_string_view(spkr->name()) << e.what();
            }
            // Pushed even when the view is null, so a failed chart leaves a blank of the usual
            // size. On a page about 680 wide a graph advances y by 453 and the line after it by
            // 10; two pairs take 926 of about 1009 pixels, and a third graph moves to the next
            // page.
            items.push_back(std::make_shared<pdf_graph>(page_width, std::move(view)));
            items.push_back(new_line);
        }
    }
    // Lets the settings sections start on a page of their own. If no section follows, the break
    // opens no page, since only a later item could do that.
    items.push_back(page_break);
}

void pdf_controller::add_speaker_profile_items(items_t& items, qor::file& document, args_t&) {
    items.push_back(std::make_shared<pdf_title>(tr("Speaker Profile Settings"), page_width, false, false, 12,
                                                NEW_PAGE_IF_FULL));
    items.push_back(new_line);
    qor::measurement_context const* context = document.measurement_metadata.get_measurement_context();
    for (const auto& [profile, progress] : document.profile_progress) {
        static_cast<void>(progress);
        const std::string* name = lookup(document.speaker_mapping.profile_names, profile);
        // The dictionary stores pointers, so lookup returns a pointer to a pointer. *source is the
        // profile whose measurements this one uses, which may be another profile.
        qor::speaker_profile const* const* source = lookup(document.speaker_mapping.source_measurements, profile);
        // A missing context leaves out the line of every profile, while the heading stays.
        if (!name || !source || !context) {
            qWarning() << "pdf report: no name, source or context for a profile; its line is left out";
            continue;
        }
        const QString measurements = string_helper::get_measurement_translation(context->get_profile_name(*source));
        // arg fills the lowest placeholder number first, so the name goes to %2 and the
        // measurements to %3. Both are replaced in one pass, which keeps a "%3" inside a profile
        // name from being taken for a placeholder.
        items.push_back(std::make_shared<pdf_text>(tr("%2 uses %3").arg(utf8(*name), measurements), page_width));
    }
    items.push_back(new_line);
}

void pdf_controller::add_speaker_enabled_items(items_t& items, qor::file& document, args_t&) {
    items.push_back(std::make_shared<pdf_title>(tr("List of Speakers Enabled"), page_width, false, false, 12,
                                                NEW_PAGE_IF_FULL));
    for (const auto& [profile, progress] : document.profile_progress) {
        static_cast<void>(progress);
        const std::string* name = lookup(document.speaker_mapping.profile_names, profile);
        const auto* enables = lookup(document.speaker_mapping.spkr_enables, profile);
        if (!name || !enables) {
            qWarning() << "pdf report: no name or enables for a profile; its list is left out";
            continue;
        }
        items.push_back(new_line);
        items.push_back(
            std::make_shared<pdf_title>(utf8(*name) + QLatin1Char(':'), page_width, true, false, 12, NEW_PAGE_IF_FULL));
        // Groups that are switched off are not mentioned. A profile with none switched on shows
        // just its name.
        for (const auto& [group, on] : *enables) {
            if (on) {
                items.push_back(std::make_shared<pdf_text>(
                    QString::fromUtf8("\u00b7 ") + string_helper::get_translation(group), page_width));
            }
        }
    }
    items.push_back(new_line);
}

// Writes the profile-wide offset and then a line for each entry of speaker_level. Levels are
// required for a profile to appear, but distances are optional: without them the lines are merely
// shorter.
void pdf_controller::add_level_items(items_t& items, qor::file& document, args_t&) {
    items.push_back(
        std::make_shared<pdf_title>(tr("Level Settings"), page_width, false, false, 12, NEW_PAGE_IF_FULL));
    items.push_back(new_line);
    for (const auto& [profile, progress] : document.profile_progress) {
        static_cast<void>(progress);
        const std::string* name = lookup(document.speaker_mapping.profile_names, profile);
        const qor::levels_t* levels = lookup(document.levels, profile);
        if (!name || !levels) {
            qWarning() << "pdf report: no name or levels for a profile; its levels are left out";
            continue;
        }
        items.push_back(new_line);
        items.push_back(
            std::make_shared<pdf_title>(utf8(*name) + QLatin1Char(':'), page_width, true, false, 12, NEW_PAGE_IF_FULL));
        items.push_back(std::make_shared<pdf_text>(
            tr("Profile Wide Level: %1 dB").arg(number(levels->reference_level.db_offset)), page_width));
        const auto* distances = lookup(document.normalized_delays, profile);
        for (const auto& [spkr, level] : levels->speaker_level) {
            const QString speaker_name = string_helper::get_translation(spkr);
            const double* distance = distances ? lookup(*distances, spkr) : nullptr;
            QString line;
            // The distance needs both a stored value and the document's own capabilities, whose
            // table turns it into text in the document's chosen unit. If either is missing, the
            // line ends after the level, as in "Left: -1.5 dB".
            if (distance && document.capabilities) {
                const std::string shown = document.capabilities->distance_table.format(
                    static_cast<std::int32_t>(document.distance_units), *distance);
                line = tr("%1: %2 dB, %3").arg(speaker_name, number(level.db_offset), utf8(shown));
            } else {
                line = tr("%1: %2 dB").arg(speaker_name, number(level.db_offset));
            }
            items.push_back(std::make_shared<pdf_text>(line, page_width));
        }
    }
    items.push_back(new_line);
}

// Unlike the other sections, this one walks the customizations, so a profile without an entry
// there does not appear. Within a profile the room curve comes first, then one block for a speaker
// group that has settings.
void pdf_controller::add_target_items(items_t& items, qor::file& document, args_t& args) {
    items.push_back(
        std::make_shared<pdf_title>(tr("Target Settings"), page_width, false, false, 12, NEW_PAGE_IF_FULL));
    items.push_back(new_line);
    auto text = [&](QString const& t) { items.push_back(std::make_shared<pdf_text>(t, page_width)); };
    // Gives arg a plain double whatever type freq_t is.
    auto hz = [](qor::freq_t f) { return static_cast<double>(f); };
    const auto& caps = args.capabilities;
    for (const auto& [profile, customization] : document.target_customizations_map) {
        const std::string* name = lookup(document.speaker_mapping.profile_names, profile);
        if (!name) {
            qWarning() << "pdf report: no name for a customised profile; its targets are left out";
            continue;
        }
        items.push_back(
            std::make_shared<pdf_title>(utf8(*name) + QLatin1Char(':'), page_width, true, false, 12, NEW_PAGE_IF_FULL));
        items.push_back(new_line);
        const auto& room = customization.room_curve;
        text(tr("Room Gain: %1 dB").arg(room.room_gain_level));
        text(tr("Room Gain Center Frequency: %1 Hz").arg(room.room_gain_f_mid));
        text(tr("Bass Boost: %1 dB").arg(room.deep_bass_boost_level));
        text(tr("Bass Boost Center Frequency: %1 Hz").arg(room.deep_bass_boost_fmid));
        text(tr("Tilt Level: %1 dB").arg(room.high_freq_tilt_level));
        text(tr("Tilt Start Frequency: %1 Hz").arg(room.high_freq_tilt_freq));
        items.push_back(new_line);
        // May be null when the profile has no phase filters; that is checked where a filter is
        // looked up.
        const auto* phases = lookup(document.phase_filters, profile);
        // The capabilities set the order of the groups. A group without settings is skipped before
        // its heading and before the closing new line, so it leaves no gap.
        for (qor::speaker_combination const* group : caps.combinations) {
            // Subwoofer groups and the others keep their settings in separate dictionaries with
            // different fields, so the kind of group decides where to look and which lines to
            // write.
            if (group->isSub()) {
                const qor::subwoofer_info_t* sub = lookup(customization.subwoofer_combination_infos, group);
                if (!sub) {
                    continue;
                }
                text(string_helper::get_translation(group).toUpper());
                text(tr("Crossover Frequency: %1 Hz").arg(hz(sub->fx)));
                text(tr("High-Pass Frequency: %1 Hz").arg(hz(sub->high_pass_freq)));
                text(tr("High-Pass Slope: %1").arg(string_helper::convert(sub->high_pass_order)));
                text(tr("Minimum  Correction Frequency: %1 Hz").arg(hz(sub->min_eq_freq)));
                const qor::basic_phase_filter* phase = phases ? lookup(*phases, group) : nullptr;
                // The phase line needs a device that supports the filter and a stored filter for
                // this group. The frequency is added only if shows_phase_filter is set, rounded to
                // whole hertz: 79.6 is shown as 80.
                if (caps.supports_phase_filter && phase) {
                    if (caps.shows_phase_filter) {
                        text(tr("Phase Filter: %1 degrees @ %2 Hz")
                                 .arg(number(phase->phase), QString::number(std::llround(phase->frequency))));
                    } else {
                        text(tr("Phase Filter: %1 degrees").arg(number(phase->phase)));
                    }
                }
            } else {
                const qor::speaker_info_t* speakers = lookup(customization.speaker_combination_infos, group);
                if (!speakers) {
                    continue;
                }
                text(string_helper::get_translation(group).toUpper());
                text(tr("Crossover Frequency: %1 Hz").arg(hz(speakers->fx)));
                text(tr("Crossover Slope: %1").arg(string_helper::convert(speakers->high_pass_order)));
                text(tr("Low-Pass Q Factor: %1").arg(speakers->low_pass_q));
                text(tr("Maximum  Correction Frequency: %1 Hz").arg(hz(speakers->max_eq_fs)));
            }
            items.push_back(new_line);
        }
    }
    items.push_back(new_line);
}

}  // namespace qor3_qml_cpp
