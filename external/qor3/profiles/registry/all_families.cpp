/*
 * Collects the models of the device families into one profile_families value and passes it to the
 * registry. Each family supplies pointers to its own models, and building the value registers
 * nothing; only the install call does. The device kind table builds the same value for itself,
 * without going through the registry.
 */
#include "profiles/registry/all_families.h"

#include "device/target_profile_manager.h"
#include "profiles/current_receivers/vhk_gn4.h"
#include "profiles/earlier_receivers/vhk_gn2.h"
#include "profiles/electrostatic/sc_esl.h"
#include "profiles/firmware_only/fw_only.h"
#include "profiles/hid_subwoofers/sc_hg_subs.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"
#include "profiles/multizone_amplifiers/rzm.h"
#include "profiles/speaker_pair/tallow_55k.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/subwoofers/ozb_subs.h"
#include "profiles/wireless/zuv_base.h"

namespace qor::profiles {

profile_families make_profile_families() {
    profile_families families;
    families.wireless = ZuvBase::models();
    families.earlier_receivers = vhk_gn2_base::receiver_models();
    families.earlier_soundbars = vhk_gn2_base::soundbar_models();
    families.current_receivers_main = vhk_gn4_base::main_line();
    families.current_receivers_other = vhk_gn4_base::other_models();
    families.multizone_amplifiers = rzm::models();
    families.firmware_only = fw_only::models();
    families.electrostatic = sc_esl::models();
    families.legacy_usb_subwoofers = usb_subs::models();
    families.hid_subwoofers = sc_hg_subs::models();
    // These two are single models rather than groups, so the address of the referenced object is
    // stored; users of the value check these fields for null.
    families.stereo_integrated_amplifier = &stereo_amp_and_preamp::stereo_integrated_amp();
    families.stereo_preamplifier = &stereo_amp_and_preamp::stereo_preamp();
    families.speaker_pair = tallow_55k::models();
    families.subwoofers = ozb_subs::models();
    return families;
}

void install_all_families() { target_profile_manager::install_families(make_profile_families()); }

}  // namespace qor::profiles
