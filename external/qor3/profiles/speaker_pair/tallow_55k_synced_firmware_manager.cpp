/*
 * Chooses between updating one speaker and updating both halves of a pair, and leaves the actual
 * update commands to three base managers that are alike except for their code prefix. Control
 * starts in get_update_setup(), whose prepare commands fill a context with the pair flag and the
 * connected side. The update methods then read that context to pick the managers, so the prepare
 * commands must have finished first. With an unfilled context the defaults apply and the update is
 * built for a single speaker.
 */
#include "profiles/speaker_pair/tallow_55k_synced_firmware_manager.h"

#include <fmt/format.h>

#include "device/basic_command_generator.h"
#include "foundation/version.h"
#include "profiles/speaker_pair/tallow_55k_detail.h"

namespace qor::tallow_55k_detail {

namespace {

constexpr std::string_view resume_version = "0.9.11";
// Also becomes part of the firmware file's name in side_manager(), so a new version needs a file
// named to match.
constexpr version_t carried_version{0, 2, 7268};
constexpr std::uint32_t firmware_variant = base_firmware_manager::multi_part_variant;
constexpr std::uint32_t firmware_block_length = 128;

// The prefix is the one thing that varies between the three managers; versions, file name and
// block length are shared, so both sides of a pair get the same firmware. For model T55K the file
// name starts with "T55K v" and ends with ".upd".
base_firmware_manager side_manager(std::string prefix, std::string_view model_name, std::uint32_t product_id) {
    return base_firmware_manager(std::move(prefix), parse_version(resume_version),
                                 fmt::format("{} v{}.upd", model_name, to_string(carried_version)), carried_version,
                                 firmware_variant, product_id, firmware_block_length, {}, base_firmware_manager_args{});
}

}  // namespace

t55k_synced_firmware_manager::t55k_synced_firmware_manager(std::string_view model_name, std::uint32_t product_id)
    : single(side_manager("", model_name, product_id)),
      left(side_manager(std::string(left_prefix), model_name, product_id)),
      right(side_manager(std::string(right_prefix), model_name, product_id)) {}

// The managers share their version data, so the unprefixed one can judge the given version for a
// pair as well.
update_check_result t55k_synced_firmware_manager::check_if_needs_update(property_value const& device_version) const {
    return single.check_if_needs_update(device_version);
}

bool t55k_synced_firmware_manager::check_if_successful(property_value const& device_version) const {
    return single.check_if_successful(device_version);
}

firmware_manager::update_setup t55k_synced_firmware_manager::get_update_setup() const {
    auto context = std::make_unique<t55k_firmware_update_context>();
    auto g = std::make_unique<basic_pcommand_generator>();
    // The two queries write into the context on the heap, which stays at its address when the
    // pointer is moved into the result. The caller must keep it until they have run.
    g->append_command(pair_query(context->pair));
    g->append_command(side_query(context->primary_side));
    // The pair flag is not known while this list is being built, only once the query above has
    // run, so context->pair cannot select the codes here and the gates ask the device instead.
    append_gated_command(*g, "Acquiring exclusive control...", "CTRL", "1");
    // An update that does not complete gives the control back; the speaker's own pair flag picks
    // the speakers, as when it was taken.
    auto release = std::make_unique<basic_pcommand_generator>();
    append_gated_command(*release, "Releasing exclusive control...", "CTRL", "0");
    return {std::move(g), std::move(release), std::move(context)};
}

template <class Build>
std::unique_ptr<command_generator> t55k_synced_firmware_manager::for_sides(
    std::unique_ptr<firmware_update_context> const& context, Build build) const {
    // A null context or one of another type also ends up as null here, and is handled like an
    // unpaired speaker.
    auto const* c = dynamic_cast<t55k_firmware_update_context const*>(context.get());
    if (c == nullptr || !c->pair) {
        return build(single);
    }
    // The connected speaker goes first, so that it finishes last.
    base_firmware_manager const& primary = c->primary_side == 'R' ? right : left;
    // Only 'R' makes the right speaker primary, with the left as partner; another value makes left
    // the primary and right the partner.
    base_firmware_manager const& partner = c->primary_side == 'R' ? left : right;
    return merged_update_commands(primary, &partner, build);
}

std::unique_ptr<command_generator> t55k_synced_firmware_manager::get_firmware_update_commands(
    std::string_view firmware_directory, property_value const& device_version,
    std::unique_ptr<firmware_update_context>& context) const {
    // The lambda holds its arguments by reference, so it must not be kept beyond this call. For a
    // pair it serves both sides, with the same directory, device version and context.
    return for_sides(context, [&](base_firmware_manager const& m) {
        return m.get_firmware_update_commands(firmware_directory, device_version, context);
    });
}

std::unique_ptr<command_generator> t55k_synced_firmware_manager::get_firmware_update_commands_from_file(
    std::string_view file_path, property_value const& device_version, std::uint32_t& build_number,
    std::unique_ptr<firmware_update_context>& context) const {
    // As with the directory variant, both sides of a pair are built from the one file, and each
    // build is handed the same build_number reference.
    return for_sides(context, [&](base_firmware_manager const& m) {
        return m.get_firmware_update_commands_from_file(file_path, device_version, build_number, context);
    });
}

// has_minimum_version_check() answers false for this family; a direct call is simply passed on to
// the unprefixed manager.
std::unique_ptr<command_generator> t55k_synced_firmware_manager::get_minimum_version_commands(bool& fulfilled) const {
    return single.get_minimum_version_commands(fulfilled);
}

}  // namespace qor::tallow_55k_detail
