#include "profiles/common/all_families.h"

#include "device/target_profile_manager.h"
#include "profiles/hid_subwoofers/sc_hg_subs.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"
#include "profiles/subwoofers/ozb_subs.h"

namespace qor::profiles {

profile_families make_profile_families() {
    profile_families families;
    families.legacy_usb_subwoofers = usb_subs::models();
    families.hid_subwoofers = sc_hg_subs::models();
    families.subwoofers = ozb_subs::models();
    return families;
}

void install_all_families() { target_profile_manager::install_families(make_profile_families()); }

}  // namespace qor::profiles
