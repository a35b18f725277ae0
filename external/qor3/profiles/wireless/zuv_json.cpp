// The wireless family's measurement context in the correction document.

#include <nlohmann/json.hpp>

#include "profiles/wireless/zuv_base.h"
#include "profiles/wireless/zuv_detail.h"

namespace qor {

// single_speaker is not stored in the document; it comes from the profile doing the reading.
// num_pos may be missing, and the count then stays at the constructor's default of 5.
std::unique_ptr<measurement_context> ZuvBase::measurement_context_from_json(nlohmann::json const& value) const {
    auto c = std::make_unique<zuv::zuv_measurement_context>(single_speaker);
    if (auto it = value.find("num_pos"); it != value.end()) {
        // A count stored as a boolean reads as 0 or 1.
        c->num_pos = it->is_boolean() ? (it->get<bool>() ? 1UL : 0UL)
                                      : static_cast<unsigned long>(it->get<std::uint64_t>());
    }
    // The three flags are required: at() throws when a key is missing and get<bool>() when the
    // value is not a boolean. They replace the defaults the constructor derived from the model.
    c->hassub = value.at("hassub").get<bool>();
    c->left = value.at("left").get<bool>();
    c->right = value.at("right").get<bool>();
    return c;
}

nlohmann::json ZuvBase::measurement_context_to_json(measurement_context const& context) const {
    // The cast to a reference throws std::bad_cast for a context of another type.
    auto const& c = dynamic_cast<zuv::zuv_measurement_context const&>(context);
    nlohmann::json j = nlohmann::json::object();
    j["hassub"] = c.hassub;
    j["left"] = c.left;
    j["num_pos"] = static_cast<std::uint64_t>(c.num_pos);
    j["right"] = c.right;
    j["version"] = 1;
    return j;
}

}  // namespace qor
