/*
 * Builds a complete correction upload as an ordered list of commands; nothing is sent here.
 * vhk_gn4_upload_commands creates the generator and has upload_builder append to it: the program
 * region once, the units once, then every profile in turn. The profile step first sets the fields
 * that the private steps read, so those steps depend on it having run. Among them, the group step
 * must come before the levels, because it works out the subwoofer gain that the levels subtract.
 * The member functions at the end expose the upload and a shorter erase sequence to the rest of
 * the program.
 */
#include "profiles/current_receivers/vhk_gn4_upload.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "calc/distance_units.h"
#include "device/name_commands.h"
#include "device/name_filters.h"
#include "foundation/crc32.h"
#include "profiles/current_receivers/vhk_gn4.h"
#include "profiles/current_receivers/vhk_gn4_coefficient_image.h"
#include "profiles/current_receivers/vhk_gn4_commands.h"
#include "profiles/current_receivers/vhk_gn4_crossover_commands.h"
#include "profiles/current_receivers/vhk_gn4_prgf_reply_check.h"
#include "profiles/current_receivers/vhk_gn4_subwoofer_sum_table.h"
#include "profiles/current_receivers/vhk_gn4_tables.h"

namespace qor::gn4_priv {

namespace {

using mode = basic_command::validate_mode;
using namespace std::chrono_literals;

constexpr auto program_delay = 30000ms;
// Blocks between two status queries, which keep the receiver's network link from stalling on
// a long transfer.
constexpr std::size_t blocks_per_status_query = 20;

// The device's largest level and calibration values, whatever the capabilities allow.
constexpr double max_speaker_level_db = 12.0;
constexpr double max_calibration_level_db = 15.0;

// The limit must not be negative, since std::clamp is undefined when its lower bound is above its
// upper one.
double clamp_abs(double value, double limit) { return std::clamp(value, -limit, limit); }

// Appends commands to a generator it does not own, and keeps references to its other inputs too,
// so all of them must outlive it. One object serves the whole upload, with the per-profile fields
// overwritten for each profile.
class upload_builder {
public:
    upload_builder(gn4_model_type type, target_capabilities const& capabilities,
                   vhk_gn4_measurement_context const& context, upload_arguments const& arguments,
                   basic_command_generator& out)
        : type(type), caps(capabilities), context(context), args(arguments), out(out) {}

    // Sends the coefficient image as an erase, a run of hex blocks and a closing command. The
    // checksum is built up in the same loop that writes the bytes, so it covers exactly what is
    // sent and in the same order.
    void program_region() {
        const auto region = coefficient_image(type, caps, context, args);
        out.emplace_command(mode::getter_only, "Erasing old coefficients...", "PRGS0", "1", program_delay);
        unsigned crc = crc32_chain_begin();
        // Rounds up so that a partial last block is still sent: 600 bytes give (600 + 255) / 256 =
        // 3 blocks, the last holding 88 bytes.
        const std::size_t blocks = (region.size() + program_block_size - 1) / program_block_size;
        for (std::size_t i = 0; i < blocks; ++i) {
            const std::size_t from = i * program_block_size;
            const std::size_t to = std::min(region.size(), from + program_block_size);
            // The header is a 0 digit, the byte offset in eight hex digits and the length in four.
            // The last block of a 600-byte region starts at 512 with 88 bytes, so it begins
            // PRGB0000002000058.
            std::string code = fmt::format("PRGB{:1X}{:08X}{:04X}", 0, from, to - from);
            // Each byte becomes two hex digits, so a full block adds 512 characters to the header.
            code.reserve(code.size() + 2 * (to - from));
            for (std::size_t k = from; k < to; ++k) {
                fmt::format_to(std::back_inserter(code), "{:02X}", region[k]);
                crc = crc32_chain8(region[k], crc);
            }
            // i counts from 0, so the first block, the 21st, the 41st and so on get a description
            // and a status query after them. The blocks between have an empty description.
            const bool status = i % blocks_per_status_query == 0;
            // Sent without a query of its own: the status query below paces the transfer, and a
            // receiver that does not answer a block's query would hold every block for its time-out.
            out.emplace_command(mode::getter_only, status ? fmt::format("Programming block {}", i + 1) : std::string(),
                                std::move(code), "", set_only);
            if (status) {
                out.emplace_command(mode::getter_only, "check stats", "IDS");
            }
        }
        // Closes the transfer with the total byte count and the finished checksum, eight hex
        // digits each, so it has to follow the last block. The reply goes through
        // prgf_reply_check.
        out.emplace_command(mode::getter_only, "Setting startup information...", "PRGF0",
                            fmt::format("{:08X}{:08X}", region.size(), crc32_chain_end(crc)), &prgf_reply_check,
                            program_delay);
    }

    // Sends the unit only if at least one profile has distances: 0 for imperial and 1 for anything
    // else. levels_and_distances makes the same test when it picks the device scale, so the two
    // must change together.
    void units() {
        const bool any = std::any_of(args.distances.begin(), args.distances.end(),
                                     [](auto const& entry) { return !entry.second.empty(); });
        if (!any) {
            return;
        }
        const int u = args.distance_units == static_cast<int>(distance_units::Imperial) ? 0 : 1;
        out.emplace_command(mode::getter_only, fmt::format("Setting the units to {}", u), "GCDU",
                            fmt::format("{:d}", u));
    }

    // Writes one device profile. A profile that is absent from the enables, or off in them, still
    // gets its own number and name but is filled from the first profile's data: with profile 3
    // off, number is 3 while source is profile 1.
    void profile(speaker_profile const* p) {
        const auto enabled = args.profile_enables.find(p);
        source = enabled != args.profile_enables.end() && enabled->second ? p : caps.profiles.at(0);
        number = profile_index(p);
        display = std::string(p->name());
        // Points into the arguments and is read by the later steps. at() throws std::out_of_range
        // when the source profile has no customisation.
        cust = &args.customizations.at(source);
        // Cleared for each profile so that no gain carries over from the one before. The
        // two-channel path does not set it again, so its subwoofer levels get no summing
        // correction.
        subwoofers = 0;
        subwoofer_gain_db = 0.0;
        const bool two = type == gn4_model_type::two_channel;
        if (!two) {
            name(args.profile_names.at(p));
            groups();
        } else {
            two_channel_groups();
        }
        const std::vector<speaker const*> speakers = two ? context.get_measured_speakers(source) : caps.speakers;
        phase(speakers);
        levels_and_distances(speakers);
        calibration_level();
    }

private:
    void set(std::string description, std::string code, std::string value) {
        out.emplace_command(mode::getter_only, std::move(description), std::move(code), value);
    }
    void add(std::shared_ptr<basic_command> const& command) { out.emplace(basic_command(*command)); }

    // The filtered name is used in the description as well as in the command, so the text shown is
    // what the device receives.
    void name(std::string const& given) {
        const std::string filtered = type == gn4_model_type::receiver_compact ? filter_string_name_v3(given, 32)
                                                                               : filter_string_name_v2(given, 8);
        set(fmt::format("{}: Setting the profile name to {}", display, filtered), fmt::format("SSSP{}0", number),
            filtered);
    }

    // Walks the groups in the order of the capabilities and sends, for each one, its enable and
    // then its crossover or full-range setting. Subwoofer groups are handled apart, as a count.
    void groups() {
        bool subwoofers_counted = false;
        for (auto const* g : caps.combinations) {
            if (g->isSub()) {
                // The count comes from the customisation and covers all the subwoofers, so the
                // first subwoofer group stands for the rest. Without this flag the count and
                // crossover would be sent again for each further group.
                if (subwoofers_counted) {
                    continue;
                }
                subwoofers_counted = true;
                subwoofers = cust->subwoofer_combination_infos.size();
                // Bounded before anything is built on it: a stored document can list more
                // subwoofers than the receivers drive.
                subwoofer_gain_db = subwoofer_sum_db(subwoofers);
                set(fmt::format("{}: Settings the subwoofer count to {}", display, subwoofers),
                    fmt::format("SSSP{}1", number), fmt::format("{}", subwoofers));
                // The crossover is sent once for the whole subwoofer group, with a fixed 120, and
                // left out when there are no subwoofers.
                if (subwoofers > 0) {
                    add(add_crossover_command(type, number, display, basic_speaker_combination::subwoofers(), 120));
                }
                continue;
            }
            // A group that matrixing has disabled gets no command at all, not even a disable.
            if (context.is_speaker_disabled_by_matrixing(source, g)) {
                continue;
            }
            const bool on = cust->has_crossover(g);
            // The fronts get no enable command, but they still go on to the crossover below if
            // they have one. For the other groups the index is one hex digit, so heights_1 in
            // profile 1 is SSSP1A.
            if (g != basic_speaker_combination::fronts()) {
                set(fmt::format("{}: {} the {}", display, on ? "Enabling" : "Disabling", g->name()),
                    fmt::format("SSSP{}{:X}", number, combination_index(g)), on ? "1" : "0");
            }
            if (!on) {
                continue;
            }
            if (cust->is_full_range(g)) {
                add(add_full_range_command(type, number, display, g));
            } else {
                add(add_crossover_command(type, number, display, g, static_cast<std::int32_t>(cust->crossover_frequency(g))));
            }
        }
    }

    // The two-channel model has no enables: each measured channel gets its crossover, a
    // subwoofer channel that of the last speaker channel.
    void two_channel_groups() {
        const auto measured = context.get_measured_speakers(source);
        // Found in a pass of its own, because a subwoofer may come before the speakers in the
        // measured list. With several speaker channels the last one wins.
        speaker_combination const* last_speaker = nullptr;
        for (auto const* x : measured) {
            if (!x->combination()->isSub()) {
                last_speaker = x->combination();
            }
        }
        for (auto const* x : measured) {
            auto const* g = x->combination();
            if (!g->isSub()) {
                // A full-range speaker is sent as 0 here, while a subwoofer that follows a
                // full-range speaker gets 120 below. A subwoofer with no measured speaker beside
                // it gets no command.
                const auto hz = cust->is_full_range(g) ? 0 : static_cast<std::int32_t>(cust->crossover_frequency(g));
                add(add_crossover_command(type, number, display, g, hz));
            } else if (last_speaker != nullptr) {
                const auto hz = cust->is_full_range(last_speaker)
                                    ? 120
                                    : static_cast<std::int32_t>(cust->crossover_frequency(last_speaker));
                add(add_crossover_command(type, number, display, g, hz));
            }
        }
    }

    // Sends frequency, phase and polarity for each subwoofer that has a filter. Filters are stored
    // by group but sent by speaker code, and a profile or subwoofer without one is passed over.
    void phase(std::vector<speaker const*> const& speakers) {
        const auto filters = args.phase_filters.find(source);
        if (filters == args.phase_filters.end()) {
            return;
        }
        for (auto const* x : speakers) {
            if (!x->isSub()) {
                continue;
            }
            const auto filter = filters->second.find(x->combination());
            if (filter == filters->second.end()) {
                continue;
            }
            // Rounded first and then held to 40 to 120: 79.6 becomes 80, 33 becomes 40 and 150
            // becomes 120.
            const auto hz = std::clamp<long>(std::lround(filter->second.frequency), 40, 120);
            // A phase above 180 degrees is sent as inverted polarity plus the remainder: 270
            // becomes polarity 1 with 90 degrees. Exactly 180 stays 180 without inversion.
            const bool inverted = filter->second.phase > 180.0;
            const double degrees = inverted ? filter->second.phase - 180.0 : filter->second.phase;
            const char c = speaker_table_lookup(speaker_code_table(), x);
            set(fmt::format("Setting frequency to {}", hz), fmt::format("BMSP{}{}0", number, c), fmt::format("{}", hz));
            set(fmt::format("Setting phase to {}", degrees), fmt::format("BMSP{}{}1", number, c),
                fmt::format("{}", degrees));
            set(fmt::format("Setting polarity to {}", inverted ? 1 : 0), fmt::format("BMSP{}{}2", number, c),
                inverted ? "1" : "0");
        }
    }

    // Rounds to the nearest device step and then applies both limits. With two steps per dB, 3.3
    // becomes lround(6.6) / 2 = 3.5. With a trim limit of 20 the result stays within 10 dB either
    // way, and a limit above 24 is still held to 12.
    double rounded_level(double db) const {
        const double k = caps.level_steps_per_db;
        const double level = static_cast<double>(std::lround(db * k)) / k;
        return clamp_abs(clamp_abs(level, caps.trim_limit_db / 2.0), max_speaker_level_db);
    }

    // Sends a level for each speaker whose group has a crossover entry, and a distance only where
    // one is stored. A speaker with no stored level still gets a command, with an offset of 0.
    void levels_and_distances(std::vector<speaker const*> const& speakers) {
        const auto levels = args.levels.find(source);
        const auto distances = args.distances.find(source);
        const bool imperial = args.distance_units == static_cast<int>(distance_units::Imperial);
        // The document's inches or centimetres, and the device's steps on the matching scale.
        const std::int32_t document_unit = imperial ? 0 : 1;
        const std::int32_t device_unit = imperial ? 2 : 3;
        for (auto const* x : speakers) {
            if (!cust->has_crossover(x->combination())) {
                continue;
            }
            const char c = speaker_table_lookup(speaker_code_table(), x);
            // Takes back two thirds of the gain the subwoofers get by summing, then adds the room
            // gain. Two subwoofers gain 6.0 dB, so each is lowered by 4.0 dB; four gain 12.0 and
            // are lowered by 8.0.
            const double a = x->isSub() ? subwoofer_gain_db * -2.0 / 3.0 + cust->room_curve.room_gain_level : 0.0;
            double t = 0.0;
            if (levels != args.levels.end()) {
                if (const auto own = levels->second.speaker_level.find(x); own != levels->second.speaker_level.end()) {
                    t = own->second.db_offset;
                }
            }
            // The correction and the offset are added before rounding, so they share one rounding
            // and one limit.
            const double level = rounded_level(a + t);
            set(fmt::format("{}: Setting the {} level to {} dB", display, x->name(), level),
                fmt::format("LCSP{}{}", number, c), fmt::format("{:.1f}", level));
            if (distances == args.distances.end()) {
                continue;
            }
            const auto d = distances->second.find(x);
            if (d == distances->second.end()) {
                continue;
            }
            // Converts in two steps, from the document's unit to the table's base and from there
            // to the device's scale. The cast then drops any fraction of a step.
            const double ms = caps.distance_table.to_base(document_unit, d->second);
            const auto steps =
                static_cast<std::int64_t>(caps.distance_table.delay_to_distance(device_unit, ms).distance);
            set(fmt::format("{}: Setting the {} distance to {}", display, x->name(), steps),
                fmt::format("LPSP{}{}", number, c), fmt::format("{:d}", steps));
        }
    }

    // Applies only when level_mode is 1. Unlike the speaker levels, which may be missing, the
    // reference level is required here, and at() throws std::out_of_range without it.
    void calibration_level() {
        if (caps.level_mode != 1) {
            return;
        }
        auto const& reference = args.levels.at(source).reference_level;
        // Target minus measured reference: with a target of 75, a measured 78 gives -3, which is
        // sent, while 72 gives +3, which becomes 0.
        const double v = caps.reference_level_db - (reference.db_spl + reference.db_offset);
        if (v == 0.0) {
            return;
        }
        // The device only lowers its output: a reference above the target is sent as 0.
        const double level = v > 0.0 ? 0.0 : clamp_abs(rounded_level(v), max_calibration_level_db);
        set(fmt::format("{}: Setting the 'Calibration Level' to {} dB", display, level),
            fmt::format("LCSP{}0", number), fmt::format("{:.1f}", level));
    }

    gn4_model_type type;
    target_capabilities const& caps;
    vhk_gn4_measurement_context const& context;
    upload_arguments const& args;
    basic_command_generator& out;

    // Whose data is read, while number and display tell which profile is written. The two differ
    // for a profile that is not enabled.
    speaker_profile const* source = nullptr;
    std::uint32_t number = 0;
    std::string display;
    customization_info const* cust = nullptr;
    std::size_t subwoofers = 0;
    double subwoofer_gain_db = 0.0;
};

}  // namespace

std::unique_ptr<basic_command_generator> vhk_gn4_upload_commands(gn4_model_type type,
                                                                 target_capabilities const& capabilities,
                                                                 std::string correction_name,
                                                                 vhk_gn4_measurement_context const& context,
                                                                 upload_arguments const& arguments,
                                                                 std::optional<std::time_t> upload_time) {
    auto g = std::make_unique<basic_command_generator>();
    upload_builder build(type, capabilities, context, arguments, *g);
    // Goes out before anything is changed, so a transfer that breaks off leaves the stored
    // correction marked invalid. Only the last command sets the mark to 1, and it must stay last.
    g->emplace_command(mode::getter_only, "Marking qor as invalid...", "Z1QORVAL", "0");
    build.program_region();
    context.values.append_matrixing(type, *g, false);
    build.units();
    for (auto const* p : capabilities.profiles) {
        build.profile(p);
    }
    const bool v2 = uses_ti_format(type);
    if (upload_time) {
        g->emplace(v2 ? form_upload_time_command_v2_at("Z1QORUPL", mode::getter_only, *upload_time)
                      : form_upload_time_command_v3_at("Z1QORUPL", mode::getter_only, *upload_time));
    } else {
        g->emplace(v2 ? form_upload_time_command_v2("Z1QORUPL", mode::getter_only)
                      : form_upload_time_command_v3("Z1QORUPL", mode::getter_only));
    }
    // The name is moved in both branches, but the conditional operator evaluates only one of them.
    g->emplace(v2 ? form_qor_name_command_v2("Z1QORNAM", std::move(correction_name), mode::getter_only)
                  : form_qor_name_command_v3("Z1QORNAM", std::move(correction_name), mode::getter_only));
    g->emplace_command(mode::getter_only, "Marking qor as valid...", "Z1QORVAL", "1");
    return g;
}

}  // namespace qor::gn4_priv

namespace qor {

using namespace gn4_priv;

target_profile::generator vhk_gn4_base::upload_commands(std::string correction_name, measurement_context const* context,
                                                        upload_arguments const& results) const {
    // The cast gives null both for a null context and for one of another type, so the check below
    // covers the two cases.
    auto const* own = dynamic_cast<vhk_gn4_measurement_context const*>(context);
    if (own == nullptr) {
        throw std::invalid_argument("the upload needs the receiver's measurement context");
    }
    return vhk_gn4_upload_commands(model_type, caps, std::move(correction_name), *own, results);
}

// Marks the correction invalid and blanks its date and name, between the commands that enter and
// leave the mode. It sends no program commands, so the coefficients themselves are not erased by
// it.
target_profile::generator vhk_gn4_base::erase_commands() const {
    auto g = std::make_unique<ref_command_generator>();
    g->commands.push_back(enter_qor_mode_command());
    g->commands.push_back(
        std::make_shared<basic_command>(mode::getter_only, "Marking qor as invalid...", "Z1QORVAL", "0"));
    g->commands.push_back(std::make_shared<basic_command>(mode::getter_only, "Upload Date", "Z1QORUPL", ""));
    g->commands.push_back(std::make_shared<basic_command>(form_qor_name_command_v2("Z1QORNAM", "", mode::getter_only)));
    g->commands.push_back(exit_qor_mode_command());
    return g;
}

}  // namespace qor
