// The family's eleven models, one object each, built in the order of model types 8, 9, 10,
// 0 to 7.

#include <array>
#include <memory>
#include <string_view>

#include "profiles/earlier_receivers/vhk_gn2.h"

namespace qor {

namespace {

struct model_row {
    gn2_model_type type;
    Brand brand;
    std::string_view code;
};

constexpr auto rows = std::to_array<model_row>({
    {8, Brand::VERRIN, "Verrin AR-50"},
    {9, Brand::VERRIN, "Verrin AR-70"},
    {10, Brand::VERRIN, "Verrin AR-75"},
    {0, Brand::VERRIN, "Verrin SR-51"},
    {1, Brand::VERRIN, "Verrin SR-72"},
    {2, Brand::VERRIN, "Verrin SR-92"},
    {3, Brand::VERRIN, "Verrin SP-92"},
    {4, Brand::HOLMUND, "Holmund Bar 3"},
    {5, Brand::HOLMUND, "Holmund Bar 5"},
    {6, Brand::SELCOURT, "Selcourt Bar 300"},
    {7, Brand::SELCOURT, "Selcourt Bar 500"},
});
static_assert(rows.size() == 11);

struct model_set {
    std::vector<std::unique_ptr<vhk_gn2_base>> owned;
    std::vector<target_profile const*> receivers;
    std::vector<target_profile const*> soundbars;

    model_set() {
        for (auto const& r : rows) {
            owned.push_back(std::make_unique<vhk_gn2_base>(r.type, r.brand, std::string(r.code)));
            (gn2_types::is_soundbar(r.type) ? soundbars : receivers).push_back(owned.back().get());
        }
    }
};

model_set const& models() {
    // Built on first use, after the speaker model it refers to; kept until the process ends.
    static const model_set set;
    return set;
}

}  // namespace

std::vector<target_profile const*> const& vhk_gn2_base::receiver_models() { return models().receivers; }

std::vector<target_profile const*> const& vhk_gn2_base::soundbar_models() { return models().soundbars; }

}  // namespace qor
