// The earlier family's filter upload: every profile's biquads at every rate as 32-bit words in
// blocks of 1024, each block checked by the device before it is written and all again at the
// end, then the selections and the per-profile settings; and the erase.

#include "profiles/earlier_receivers/vhk_gn2_upload.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"
#include "device/name_commands.h"
#include "device/name_filters.h"
#include "device/upload_arguments.h"
#include "dsp/dsp_constants.h"
#include "foundation/crc32.h"
#include "profiles/earlier_receivers/vhk_gn2.h"
#include "profiles/earlier_receivers/vhk_gn2_contexts.h"
#include "profiles/current_receivers/vhk_gn4_tables.h"
#include "profiles/earlier_receivers/vhk_gn2_tables.h"

namespace qor {

namespace vhk_gn2_upload_formatter {

// Accepts a second spelling of the value when the device is asked for it. With code "QORXOS01" and
// alternative "?00", the reply "QORXOS01?00" counts as done although "000" was set; other replies
// keep the base class's verdict.
VGR alternative_value_cmd::verify_getter(std::string_view reply) {
    const VGR r = basic_command::verify_getter(reply);
    if (r == VGR::done) {
        return r;
    }
    return reply == code + alternative ? VGR::done : r;
}

}  // namespace vhk_gn2_upload_formatter

namespace gn2_priv {

namespace {

std::uint32_t encode(double scaled, std::string_view where) {
    const double rounded = std::round(scaled);
    // Has to come before the cast: converting a double that is infinite, NaN or outside the 32-bit
    // range to an integer is undefined behaviour. The exception names the channel, so a failing
    // filter can be found.
    if (!std::isfinite(rounded) || rounded < double(std::numeric_limits<std::int32_t>::min()) ||
        rounded > double(std::numeric_limits<std::int32_t>::max())) {
        throw std::range_error(fmt::format("coefficient out of range for {}", where));
    }
    // Going through the signed type gives negative values their two's complement bit pattern.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(rounded));
}

}  // namespace

// Scales the range -4 to 4 onto the signed 32-bit range: 1.0 becomes 536870912, or 0x20000000. A
// larger magnitude throws, which is why write_channel limits the gain it puts into one section.
std::uint32_t encode_numerator(double b, std::string_view where) { return encode(b * 0.25 * 2147483647.0, where); }

std::uint32_t encode_denominator(double a, std::string_view where) {
    return encode(a * -0.5 * 2147483647.0, where);
}

}  // namespace gn2_priv

namespace {

using namespace gn2_priv;
using mode = basic_command::validate_mode;
using command_list = std::vector<std::shared_ptr<command>>;

constexpr int words_per_command = 32;
// 32 commands of 32 words make the 1024 words of a block; changing either number changes the
// offsets, the padding and the check values with it.
constexpr int commands_per_block = 32;

std::shared_ptr<command> dummy_query() { return std::make_shared<basic_command>(mode::both, "Dummy query", "QORREQ", "1"); }

std::shared_ptr<command> check_query(std::string description, std::string code, std::string expected) {
    return std::make_shared<command_parser>(command_parser::make_equality_parser(std::move(expected)), mode::both,
                                            std::move(description), std::move(code));
}

// Turns one profile's words into block commands, with each block's check value.
class coefficient_block_writer {
public:
    explicit coefficient_block_writer(command_list& out) : commands(out) {}

    // Resets the counters and the check value but not block_number, so the blocks of successive
    // profiles are numbered on without a gap. The previous profile must have been finished, or its
    // partly filled command would be lost.
    void start_profile(std::uint32_t data_total) {
        total_data = data_total;
        // One header word is added for every 32 data words or part of them. 4322 data words need
        // 136 headers, so 4458 is written as the leading count, which does not include itself.
        total_words = data_total + (data_total + words_per_command - 1) / words_per_command;
        commands_in_block = 0;
        data_words = 0;
        crc = crc32_chain_begin();
        words_in_command = 0;
        text = "QORBLK0000";
        write_word(total_words);
        // These two zeros are data words and take the first header; they are the 2 that
        // upload_commands adds to its total.
        add_word(0);
        add_word(0);
    }

    void add_word(std::uint32_t w) {
        if (data_words == total_data) {
            throw std::logic_error("Can't add more words than the total count");
        }
        // A header precedes each run of up to 32 data words: the run's length less one above bit
        // 16, the index of its first word below. With 4322 data words the last run starts at 4320
        // and holds two words, giving 0xF50110E0. The index has to stay below 65536 to keep clear
        // of the length bits.
        if (data_words % words_per_command == 0) {
            if (data_words + words_per_command <= total_data) {
                write_word(0xF51F0000u | data_words);
            } else {
                write_word(0xF5000000u | ((total_data - data_words - 1) << 16) | data_words);
            }
        }
        write_word(w);
        ++data_words;
    }

    // Insists on the exact count, since the leading total is already in the first block and cannot
    // be corrected. Together with the check in add_word this catches a channel with too many or
    // too few sections.
    void finish_profile() {
        if (data_words != total_data) {
            throw std::logic_error("Can't FinishCommands if not all required data words have been added");
        }
        // Pads with zeros to the end of the block, because a block is checked and written only
        // when full. write_word is used so that the padding gets no headers and does not count as
        // data, though it does enter the check value. A profile that ends exactly on a block
        // boundary needs no padding.
        while (words_in_command != 0 || commands_in_block != 0) {
            write_word(0);
        }
    }

    // Takes each word of the stream, headers and padding included, and emits a command at every
    // 32nd word and the block's check and write commands at every 1024th.
    void write_word(std::uint32_t w) {
        crc = crc32_chain32(w, crc);
        fmt::format_to(std::back_inserter(text), "{:08X}", w);
        if (++words_in_command < words_per_command) {
            return;
        }
        commands.push_back(std::make_shared<basic_command>(mode::both, "", text, "", set_only));
        commands.push_back(dummy_query());
        words_in_command = 0;
        ++commands_in_block;
        // The four hex digits are the command's word offset within its block: 0020 after the first
        // command, 03E0 for the last, and 0000 again when the block is complete.
        text = fmt::format("QORBLK{:04X}", (commands_in_block % commands_per_block) * words_per_command);
        if (commands_in_block < commands_per_block) {
            return;
        }
        const std::string check = fmt::format("{:08X}", crc32_chain_end(crc));
        // Built now, while the block's check value is known, but kept aside: upload_commands
        // appends these checks after the last profile, so they run once every block has been
        // written.
        auto final_check = check_query("Verifying coefficients...", fmt::format("QORFCK{:08X}", block_number), check);
        static_cast<basic_command&>(*final_check).set_delay(std::chrono::milliseconds(30000));
        final_checks.push_back(std::move(final_check));
        // The order matters: the device's check value for the transferred block is compared first,
        // and only then is the block written under its number.
        commands.push_back(check_query("", "QORBCK", check));
        commands.push_back(std::make_shared<basic_command>(
            mode::both, fmt::format("Writing block #{} of QOR coefficients", block_number + 1), "QORBWR",
            fmt::format("{:08X}", block_number)));
        // A new block starts its own check value; it must not be reset before the value above has
        // been formatted.
        crc = crc32_chain_begin();
        commands_in_block = 0;
        ++block_number;
    }

    command_list& commands;
    command_list final_checks;
    std::string text;
    std::uint32_t total_data = 0;
    std::uint32_t total_words = 0;
    std::uint32_t crc = crc32_chain_begin();
    std::uint32_t words_in_command = 0;
    std::uint32_t commands_in_block = 0;
    std::uint32_t block_number = 0;
    std::uint32_t data_words = 0;
};

// A missing profile or speaker means no trim, whereas room_gain_of throws for a subwoofer whose
// profile has no customization.
double trim_of(upload_arguments const& a, speaker_profile const* e, speaker const* x) {
    const auto it = a.levels.find(e);
    if (it == a.levels.end()) return 0.0;
    const auto s = it->second.speaker_level.find(x);
    return s == it->second.speaker_level.end() ? 0.0 : s->second.db_offset;
}

double room_gain_of(upload_arguments const& a, speaker_profile const* e, speaker const* x) {
    return x->isSub() ? a.customizations.at(e).room_curve.room_gain_level : 0.0;
}

// Returns null when the profile, speaker or rate has no entry. The pointer refers into the upload
// arguments and is valid only as long as they are.
channel_equalization_t const* find_equalizer(upload_arguments const& a, speaker_profile const* e, speaker const* x,
                                             sampling_frequency const* f) {
    const auto p = a.equalizations.find(e);
    if (p == a.equalizations.end()) return nullptr;
    const auto s = p->second.find(x);
    if (s == p->second.end()) return nullptr;
    const auto r = s->second.find(f);
    return r == s->second.end() ? nullptr : &r->second;
}

bool is_surround(speaker const* x) {
    return x == basic_speaker::surround_left() || x == basic_speaker::surround_right();
}

// Scaling the three numerator terms alone changes the section's gain and leaves its poles, and
// with them its stability, untouched.
void scale(biquad& b, double f) {
    b.b0 *= f;
    b.b1 *= f;
    b.b2 *= f;
}

// Whether the section's numerator, scaled by f, still encodes.
bool numerator_fits(biquad const& b, double f) {
    const double terms[] = {b.b0, b.b1, b.b2};
    return std::all_of(std::begin(terms), std::end(terms), [f](double x) {
        const double rounded = std::round(x * f * 0.25 * 2147483647.0);
        return std::isfinite(rounded) && rounded >= double(std::numeric_limits<std::int32_t>::min()) &&
               rounded <= double(std::numeric_limits<std::int32_t>::max());
    });
}

// One speaker's sections at one rate of one profile (p, played with e's corrections).
void write_channel(coefficient_block_writer& writer, vhk_measurement_context const& context,
                   upload_arguments const& a, bool soundbar, std::uint32_t biquads, speaker_profile const* p,
                   speaker_profile const* e, sampling_frequency const* f, speaker const* spkr) {
    speaker const* x = spkr;
    channel_equalization_t const* eq = find_equalizer(a, e, x, f);
    double g0 = 1.0;
    if (soundbar) {
        // A sound bar without wireless surrounds plays them from its front sides.
        if (!eq && x == basic_speaker::surround_left()) x = basic_speaker::left();
        if (!eq && x == basic_speaker::surround_right()) x = basic_speaker::right();
        if (x != spkr) eq = find_equalizer(a, e, x, f);
        // Sound bars get no level commands, so the trim and the room gain are turned from decibels
        // into a factor and built into the coefficients. They are those of x, the side that stands
        // in, not of spkr.
        g0 = std::exp((trim_of(a, e, x) + room_gain_of(a, e, x)) * DB_TO_RMS_FAC);
    }
    channel_equalization_t channel;
    if (eq) {
        channel = *eq;
    } else {
        // A channel without equalisation still has to fill its place, as the layout has a fixed
        // number of sections per speaker and rate.
        channel.biquads.assign(biquads, biquad{});
    }
    // The shelf sections count towards the channel's fixed number, so an equalisation for such a
    // height has to leave room for them.
    if (eq && vhk_measurement_context::is_dolby_height(context, x)) {
        // The family shares the current family's shelf, normalised the same way.
        for (auto const& s : gn4_priv::height_shelf_biquads(f, true)) {
            channel.biquads.push_back(biquad{s[0], s[1], s[2], s[3], s[4]});
        }
    }
    double g = g0 * channel.gain;
    if (!soundbar && !channel.biquads.empty()) scale(channel.biquads.front(), 0.5);
    // On a sound bar, a surround with equalisation of its own is lowered but not raised: a factor
    // of 1 or more is left out. A front side standing in for it is not a surround here, so its
    // gain is applied.
    if (!(soundbar && is_surround(x) && g >= 1.0)) {
        // Spreads the gain from the last section to the first, at most a factor of 2 each. A gain
        // of 3 puts 2 into the last section and 1.5 into the one before it, after which g is 1 and
        // the rest stay as they are. A gain of 0.5 goes into one section whole.
        for (auto it = channel.biquads.rbegin(); it != channel.biquads.rend(); ++it) {
            if (g > 1.01 || g < 0.99) {
                const double step = std::min(g, 2.0);
                // A section that cannot take the factor (the normalised height
                // shelf at the highest rates) leaves it to the one before it: the
                // cascade's response is the same and no coefficient overflows.
                if (!numerator_fits(*it, step)) continue;
                scale(*it, step);
                g /= step;
            }
        }
    }
    const std::string where = fmt::format("{}, {}, {} Hz", p->name(), spkr->name(), f->hz());
    // Five words per section in this order, matching the factor 5 in the data total; both change
    // together.
    for (auto const& b : channel.biquads) {
        writer.add_word(encode_numerator(b.b0, where));
        writer.add_word(encode_numerator(b.b1, where));
        writer.add_word(encode_numerator(b.b2, where));
        writer.add_word(encode_denominator(b.a1, where));
        writer.add_word(encode_denominator(b.a2, where));
    }
}

// One profile's name, crossovers, levels and calibration (p, played with e's settings).
void add_profile_settings(command_list& commands, target_capabilities const& caps, upload_arguments const& a,
                          std::vector<speaker const*> const& speakers, speaker_profile const* p,
                          speaker_profile const* e) {
    // The device number and the name come from p, everything else from e, so a disabled profile
    // keeps its own name while it gets the first profile's settings.
    const int pi = profile_index(p);
    auto const& custom = a.customizations.at(e);
    const std::string name = filter_string_name(a.profile_names.at(p), 8);
    commands.push_back(std::make_shared<basic_command>(
        mode::both, fmt::format("{}: Setting the profile name to {}", p->name(), name),
        fmt::format("QORPNM{}", pi), name));
    for (auto const* group : caps.combinations) {
        const int c = combination_index(group);
        // The fronts get no enable command, only a crossover.
        if (group != basic_speaker_combination::fronts()) {
            const bool on = custom.has_crossover(group);
            commands.push_back(std::make_shared<basic_command>(
                mode::both, fmt::format("{}: {} the {}", p->name(), on ? "Enabling" : "Disabling", group->name()),
                fmt::format("QORSES{}{}", pi, c), on ? "1" : "0"));
        }
        const std::string code = fmt::format("QORXOS{}{}", pi, c);
        if (custom.is_full_range(group) || (!group->isSub() && custom.crossover_frequency(group) == 0)) {
            commands.push_back(std::make_shared<vhk_gn2_upload_formatter::alternative_value_cmd>(
                "?00", mode::both, fmt::format("{}: Setting the {} to full range", p->name(), group->name()),
                code, "000"));
        } else {
            // The subwoofer group's entry is the LFE low pass filter, fixed at 120 Hz whatever the
            // customization says. Values are padded to three digits, so 80 Hz is sent as "080".
            const int hz = group->isSub() ? 120 : static_cast<int>(custom.crossover_frequency(group));
            commands.push_back(std::make_shared<basic_command>(
                mode::both,
                fmt::format("{}: Setting the {} for the {} to {} Hz", p->name(),
                            group->isSub() ? "LFE low pass filter" : "X-Over", group->name(), hz),
                code, fmt::format("{:03}", hz)));
        }
    }
    for (auto const* x : speakers) {
        // Whole decibels within -12 to 12: a trim of 4.4 with 9 dB of room gain is rounded from
        // 13.4 to 13 and then sent as 12. The speaker's number goes out as one hex digit, so
        // number 10 is "A".
        const auto level = static_cast<int>(
            std::clamp(std::round(trim_of(a, e, x) + room_gain_of(a, e, x)), -12.0, 12.0));
        commands.push_back(std::make_shared<basic_command>(
            mode::both, fmt::format("{}: Setting the {} level to {} dB", p->name(), x->name(), level),
            fmt::format("QORSLS{}{:X}", pi, speaker_table_lookup(speaker_index_table(), x)),
            fmt::format("{}", level)));
    }
    auto const& levels = a.levels.at(e);
    double calibration = 0.0;
    // In the other level modes the calibration is sent as 0, which replaces whatever the device
    // had.
    if (caps.level_mode == 1) {
        const double v = caps.reference_level_db - levels.reference_level.target_level();
        if (v != 0.0) {
            const double steps = caps.level_steps_per_db;
            calibration = std::clamp(std::round(v * steps) / steps, -12.0, 12.0);
        }
    }
    // Rounds a second time, from the device's steps to whole decibels. With two steps per dB, 3.3
    // first becomes 3.5 and then 4.
    const int cal = static_cast<int>(std::clamp(std::round(calibration), -15.0, 15.0));
    commands.push_back(std::make_shared<basic_command>(
        mode::both, fmt::format("{}: Setting the 'Dolby Offset'/'Calibration Level' to {} dB", p->name(), cal),
        fmt::format("QORCLS{}", pi), fmt::format("{}", cal)));
}

}  // namespace

target_profile::generator vhk_gn2_base::upload_commands(std::string correction_name, measurement_context const* mc,
                                                        upload_arguments const& a) const {
    // The context must be the one pre_measurement_commands made: a different type throws
    // std::bad_cast, and the pointer must not be null.
    auto const& context = dynamic_cast<vhk_measurement_context const&>(*mc);
    const bool soundbar = gn2_types::is_soundbar(model_type);
    std::vector<speaker const*> speakers = caps.speakers;
    if (model_type == 0 || model_type == 8) {
        const auto sub = std::find(speakers.begin(), speakers.end(), basic_speaker::subwoofer());
        // Puts the two backs directly before the subwoofer, so these models send channels for them
        // too. The model's speaker list must contain the subwoofer, as erase needs a valid
        // position.
        speakers.insert(speakers.erase(sub), {basic_speaker::back_left(), basic_speaker::back_right(), basic_speaker::subwoofer()});
    }
    const auto biquads = static_cast<std::uint32_t>(caps.biquads_per_channel);
    // Must equal exactly what write_channel adds for one profile. 12 speakers with 8 sections at 9
    // rates give 5 * 12 * 8 * 9 + 2 = 4322.
    const auto data_total =
        static_cast<std::uint32_t>(5 * speakers.size() * biquads * caps.sampling_frequencies.size() + 2);

    // QORVAL goes to 0 before the first block and back to 1 only at the end, so an upload broken
    // off in between leaves it at 0, the value the erase sets.
    command_list commands{enter_qor_mode_command(),
                          std::make_shared<basic_command>(mode::both, "Preparing for upload", "QORVAL", "0")};
    coefficient_block_writer writer(commands);
    // A disabled profile is still uploaded, with the first profile's filters and settings, so no
    // profile keeps data from an earlier upload.
    const auto effective = [&](speaker_profile const* p) {
        return a.profile_enables.at(p) ? p : caps.profiles.front();
    };

    for (auto const* p : caps.profiles) {
        auto const* e = effective(p);
        writer.start_profile(data_total);
        for (auto const* f : caps.sampling_frequencies) {
            for (auto const* spkr : speakers) {
                write_channel(writer, context, a, soundbar, biquads, p, e, f, spkr);
            }
        }
        writer.finish_profile();
    }
    commands.insert(commands.end(), writer.final_checks.begin(), writer.final_checks.end());

    if (model_type >= 0 && model_type <= 3) {
        // Writes the selections back under the codes build_queries reads them with. It is generic
        // because each selection has its own enum type, and not_applicable is skipped because it
        // is no value to send.
        const auto selection = [&](auto value, auto none, const char* description, const char* code) {
            if (value != none) {
                commands.push_back(std::make_shared<basic_command>(mode::both, description, code,
                                                                   fmt::format("{}", static_cast<int>(value))));
            }
        };
        selection(context.back_amp_selection, GN2BackAmpSelection::not_applicable,
                  "Setting the 'Back Amp' selection", "QORBAS");
        selection(context.height2_amp_selection, GN2Height2AmpSelection::not_applicable,
                  "Setting the 'Height 2 Amp' selection", "QORH2A");
        selection(context.height1_selection, GN2Height1Selection::not_applicable, "Setting the 'Height 1' selection",
                  "QORH1S");
        selection(context.height2_selection, GN2Height2Selection::not_applicable, "Setting the 'Height 2' selection",
                  "QORH2S");
    }

    // Sound bars skip the names, crossovers, levels, upload time and correction name; their levels
    // are already in the coefficients.
    if (!soundbar) {
        for (auto const* p : caps.profiles) {
            auto const* e = effective(p);
            add_profile_settings(commands, caps, a, speakers, p, e);
        }
        commands.push_back(std::make_shared<basic_command>(form_upload_time_command("QORUPL", mode::both)));
        commands.push_back(
            std::make_shared<basic_command>(form_qor_name_command("QORNAM", std::move(correction_name), mode::both)));
    }

    commands.push_back(std::make_shared<basic_command>(mode::both, "Enabling QOR for all inputs", "QORENS991", "",
                                                       set_only));
    commands.push_back(std::make_shared<basic_command>(mode::both, "Finalizing upload", "QORVAL", "1"));
    commands.push_back(exit_qor_mode_command());
    return std::make_unique<ref_command_generator>(std::move(commands));
}

// Only QORVAL is cleared; the coefficient blocks and the profile settings are not written.
target_profile::generator vhk_gn2_base::erase_commands() const {
    auto g = std::make_unique<ref_command_generator>();
    g->commands.push_back(enter_qor_mode_command());
    g->commands.push_back(std::make_shared<basic_command>(mode::both, "Erasing QOR", "QORVAL", "0"));
    g->commands.push_back(exit_qor_mode_command());
    return g;
}

}  // namespace qor
