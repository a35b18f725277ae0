// The family's eleven models, one object each, built in the order of model types 8, 9, 10,
// 0 to 7.

#include <array>
#include <memory>
#include <string>

#include "device/receiver_model_codes.h"
#include "profiles/common/model_table.h"
#include "profiles/earlier_receivers/vhk_gn2.h"

namespace qor {

namespace {

struct model_row {
    gn2_model_type type;
    Brand brand;
};

// The codes are the simulator's, by model type.
constexpr auto rows = std::to_array<model_row>({
    {8, Brand::VERRIN},
    {9, Brand::VERRIN},
    {10, Brand::VERRIN},
    {0, Brand::VERRIN},
    {1, Brand::VERRIN},
    {2, Brand::VERRIN},
    {3, Brand::VERRIN},
    {4, Brand::HOLMUND},
    {5, Brand::HOLMUND},
    {6, Brand::SELCOURT},
    {7, Brand::SELCOURT},
});
static_assert(rows.size() == EARLIER_RECEIVER_MODEL_CODES.size());

// The table's groups.
enum group : std::size_t { receiver_group, soundbar_group, group_count };

using table_t = model_table<vhk_gn2_base, group_count>;

table_t const& models() {
    // Built on first use, after the speaker model it refers to; kept until the process ends.
    static const table_t table([](table_t& t) {
        for (auto const& r : rows) {
            const auto code = EARLIER_RECEIVER_MODEL_CODES.at(static_cast<std::size_t>(r.type));
            t.add(std::make_unique<vhk_gn2_base>(r.type, r.brand, std::string(code)),
                  gn2_types::is_soundbar(r.type) ? soundbar_group : receiver_group);
        }
    });
    return table;
}

}  // namespace

std::vector<target_profile const*> const& vhk_gn2_base::receiver_models() { return models().group(receiver_group); }

std::vector<target_profile const*> const& vhk_gn2_base::soundbar_models() { return models().group(soundbar_group); }

}  // namespace qor
