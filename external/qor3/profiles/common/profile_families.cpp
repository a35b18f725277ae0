#include "profiles/common/profile_families.h"

namespace qor::profiles {

profile_families make_profile_families() {
    profile_families families;
    // Each family fills its group here from its own models, for example
    //     families.earlier_receivers = earlier_receivers::models();
    return families;
}

}  // namespace qor::profiles
