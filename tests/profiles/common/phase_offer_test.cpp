// The phase rows of the targets step and the review's phase adjustment follow the capabilities'
// phase flags; the adjustment itself needs the family's automatic phase manager. So a model
// that raises the flag without a manager offers a procedure that can only stop with "has no
// automatic phase manager". Every registered model of every family is held to that here.

#include <gtest/gtest.h>

#include <string>

#include "device/target_profile_manager.h"
#include "profiles/registry/all_families.h"

namespace qor {
namespace {

TEST(phase_offer, every_model_that_offers_phase_has_an_automatic_phase_manager) {
    const profile_families families = profiles::make_profile_families();
    const target_profile_manager registry(AppType::all_models, families);
    int offering = 0;
    int without = 0;
    for (auto const* model : registry.get_all_supported_target_devices()) {
        SCOPED_TRACE(std::string(model->name()));
        auto const& caps = model->capabilities();
        // The further phase element is shown only beside the phase rows.
        EXPECT_TRUE(caps.supports_phase_filter || !caps.shows_phase_filter);
        if (caps.supports_phase_filter) {
            ++offering;
            EXPECT_NE(model->lookup_auto_phase_manager(), nullptr);
        } else {
            ++without;
        }
    }
    // Both kinds are there: the amplifiers and receivers offer it, the subwoofers do not.
    EXPECT_GT(offering, 0);
    EXPECT_GT(without, 0);
}

TEST(phase_offer, no_powered_subwoofer_offers_phase) {
    const profile_families families = profiles::make_profile_families();
    ASSERT_EQ(families.subwoofers.size(), 26u);
    for (auto const* model : families.subwoofers) {
        SCOPED_TRACE(std::string(model->name()));
        EXPECT_FALSE(model->capabilities().supports_phase_filter);
        EXPECT_FALSE(model->capabilities().shows_phase_filter);
    }
}

}  // namespace
}  // namespace qor
