/*
 * Gathers the supported device families into one table and installs it in target_profile_manager.
 * The two amplifier entries are addresses of objects returned by reference, so those objects must
 * live as long as the table is used.
 */
#include "profiles/common/all_families.h"

#include "device/target_profile_manager.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/subwoofers/ozb_subs.h"

namespace qor::profiles {

profile_families make_profile_families() {
    profile_families families;
    families.stereo_integrated_amplifier = &stereo_amp_and_preamp::stereo_integrated_amp();
    families.stereo_preamplifier = &stereo_amp_and_preamp::stereo_preamp();
    families.subwoofers = ozb_subs::models();
    return families;
}

void install_all_families() { target_profile_manager::install_families(make_profile_families()); }

}  // namespace qor::profiles
