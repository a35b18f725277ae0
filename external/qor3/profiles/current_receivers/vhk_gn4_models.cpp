// The family's nine model objects, by the model codes the simulated receivers share.

#include <array>
#include <memory>
#include <string>

#include "device/receiver_model_codes.h"
#include "profiles/common/model_table.h"
#include "profiles/current_receivers/vhk_gn4.h"

namespace qor {

namespace {

struct model_row {
    gn4_model_type type;
    Brand brand;
    // Selcourt development units show "Dev: " before the code.
    bool development;
};

using t = gn4_model_type;

constexpr auto rows = std::to_array<model_row>({
    {t::receiver_base, Brand::VERRIN, false},
    {t::receiver_compact, Brand::VERRIN, false},
    {t::receiver_compact, Brand::SELCOURT, true},
    {t::receiver_plus, Brand::VERRIN, false},
    {t::receiver_top, Brand::VERRIN, false},
    {t::processor, Brand::VERRIN, false},
    {t::processor_top, Brand::VERRIN, false},
    {t::two_channel, Brand::HOLMUND, false},
    {t::two_channel, Brand::SELCOURT, true},
});
static_assert(rows.size() == CURRENT_RECEIVER_MODEL_CODES.size());

// The table's groups: the main line, and the development units.
enum group : std::size_t { main_line_group, other_group, group_count };

using table_t = model_table<vhk_gn4_base, group_count>;

table_t const& models_built() {
    // Built on first use, after the speaker model it refers to; kept until the process ends.
    static const table_t table([](table_t& t) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            const std::string code(CURRENT_RECEIVER_MODEL_CODES[i]);
            if (r.development) {
                t.add(std::make_unique<vhk_gn4_base>(r.type, code, "Dev: " + code), other_group);
            } else {
                t.add(std::make_unique<vhk_gn4_base>(r.type, r.brand, code), main_line_group);
            }
        }
    });
    return table;
}

}  // namespace

std::vector<target_profile const*> const& vhk_gn4_base::models() { return models_built().list(); }
std::vector<target_profile const*> vhk_gn4_base::main_line() { return models_built().group(main_line_group); }
std::vector<target_profile const*> vhk_gn4_base::other_models() { return models_built().group(other_group); }

}  // namespace qor
