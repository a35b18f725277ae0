// The family's nine model objects, by the model codes the simulated receivers share.

#include <array>
#include <memory>
#include <string>

#include "device/receiver_model_codes.h"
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

struct model_set {
    std::vector<std::unique_ptr<vhk_gn4_base>> owned;
    std::vector<target_profile const*> all;
    std::vector<target_profile const*> main_line;
    std::vector<target_profile const*> other;

    model_set() {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            const std::string code(CURRENT_RECEIVER_MODEL_CODES[i]);
            if (r.development) {
                owned.push_back(std::make_unique<vhk_gn4_base>(r.type, code, "Dev: " + code));
            } else {
                owned.push_back(std::make_unique<vhk_gn4_base>(r.type, r.brand, code));
            }
            all.push_back(owned.back().get());
            (r.development ? other : main_line).push_back(owned.back().get());
        }
    }
};

model_set const& models_built() {
    // Built on first use, after the speaker model it refers to; kept until the process ends.
    static const model_set set;
    return set;
}

}  // namespace

std::vector<target_profile const*> const& vhk_gn4_base::models() { return models_built().all; }
std::vector<target_profile const*> vhk_gn4_base::main_line() { return models_built().main_line; }
std::vector<target_profile const*> vhk_gn4_base::other_models() { return models_built().other; }

}  // namespace qor
