// The earlier family's pre-measurement queries, run inside the correction mode.

#include "profiles/earlier_receivers/vhk_gn2_queries.h"

#include <fmt/format.h>

#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"
#include "profiles/earlier_receivers/vhk_gn2.h"
#include "profiles/earlier_receivers/vhk_gn2_tables.h"

namespace qor {

namespace gn2_priv {

namespace {

using mode = basic_command::validate_mode;
using namespace gn2_types;

// Collects queries in a list it holds by reference, so that list must outlive the builder. Each
// entry pairs a device code with the field its reply fills.
class query_builder {
public:
    explicit query_builder(std::vector<std::shared_ptr<command>>& list) : list_(list) {}

    template <class T>
    void add_field(std::string description, std::string code, T& field) {
        // The parser is made from a reference to the field, and T selects the matching
        // selection_parser, so one call serves fields of different types. The field must stay at
        // its address until the query has run.
        list_.push_back(std::make_shared<command_parser>(command_parser::selection_parser(field), mode::both,
                                                         std::move(description), std::move(code)));
    }

private:
    std::vector<std::shared_ptr<command>>& list_;
};

// "QORSES<profile><group>". Every entry reads the first profile's groups: the device keeps one
// speaker set-up for all of them.
std::string group_check(speaker_combination const* group) {
    // With profile1 at 0 and the subwoofers at 4 this gives "QORSES04". A group without a table
    // entry makes combination_index throw std::invalid_argument.
    return fmt::format("QORSES{}{}", profile_index(&basic_speaker_profile::profile1), combination_index(group));
}

}  // namespace

// Nothing is sent here: the model type and the context's profiles decide which queries are listed,
// and the fields change only when the returned commands run. The one exception is a sound bar's
// centre flag, which is set at once.
std::vector<std::shared_ptr<command>> build_queries(vhk_measurement_context& context) {
    using g = basic_speaker_combination;
    std::vector<std::shared_ptr<command>> list;
    query_builder q(list);
    const gn2_model_type t = context.type;
    if (!is_soundbar(t)) {
        q.add_field("release version check", "IDS", context.mcu_version);
        q.add_field("reference level check", "QORCLS0", context.chirp_level_offset);
    }
    if (has_heights(t)) {
        q.add_field("back amp selection", "QORBAS", context.back_amp_selection);
        q.add_field("height 2 amp selection", "QORH2A", context.height2_amp_selection);
        q.add_field("height 1 selection", "QORH1S", context.height1_selection);
        q.add_field("height 2 selection", "QORH2S", context.height2_selection);
    }
    // Bound by reference, so that each query writes into the context's own entry and not into a
    // copy. The codes do not depend on the profile: with two profiles "QORSES01" is listed twice,
    // once for each entry's centers.
    for (auto& [profile, p] : context.profiles) {
        if (is_soundbar(t)) {
            // A sound bar always has its centre; its subwoofer and wireless surrounds are
            // asked by codes of their own.
            p.centers = true;
            q.add_field("subwoofers speaker check", "QORSES07x", p.subwoofers);
            q.add_field("wireless surrounds speaker check", "QORSES02x", p.surrounds);
            continue;
        }
        q.add_field("subwoofers speaker check", group_check(g::subwoofers()), p.subwoofers);
        q.add_field("centers speaker check", group_check(g::centers()), p.centers);
        q.add_field("surrounds speaker check", group_check(g::surrounds()), p.surrounds);
        if (has_backs(t)) {
            q.add_field("back speaker check", group_check(g::backs()), p.backs);
        }
        if (has_heights(t)) {
            q.add_field("heights 1 speaker check", group_check(g::heights_1()), p.heights_1);
            q.add_field("heights 2 speaker check", group_check(g::heights_2()), p.heights_2);
        }
    }
    return list;
}

}  // namespace gn2_priv

using namespace gn2_priv;

// The generator's queries write into the context returned beside it, so the caller has to keep the
// context alive until the generator has finished.
std::pair<target_profile::generator, std::unique_ptr<measurement_context>> vhk_gn2_base::pre_measurement_commands()
    const {
    // Allocated on the heap so that moving the unique_ptr into the result leaves the fields the
    // parsers refer to at the same address.
    auto context = std::make_unique<vhk_measurement_context>(model_type);
    auto g = std::make_unique<ref_command_generator>();
    // The queries have to stand between entering and leaving the correction mode, and the device
    // is powered on before either.
    g->commands = {power_on_command(), enter_qor_mode_command()};
    for (auto& query : build_queries(*context)) {
        g->commands.push_back(std::move(query));
    }
    g->commands.push_back(exit_qor_mode_command());
    return {std::move(g), std::move(context)};
}

}  // namespace qor
