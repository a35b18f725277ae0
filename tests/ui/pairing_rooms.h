#pragma once
// Speaker rows shaped as the pairing procedure hands them out: "Name" (text, with a caption that
// follows it behind "<NOTR>"), "Type" ("Left" or "Right", which moves the speaker in the room) and
// "Paired" (read-only), over values the test owns.

#include <memory>
#include <string>
#include <vector>

#include "foundation/speaker_id.h"
#include "foundation/type_erased_binding.h"
#include "procedures/te_speaker_room.h"

namespace qor::test {

struct paired_speaker {
    std::string name;
    unsigned long type = 0;
    bool paired = true;
};

inline std::vector<Speaker_ID> places_of(unsigned long type) {
    return {type == 1 ? Speaker_ID::FRONT_RIGHT : Speaker_ID::FRONT_LEFT};
}

// `values` must outlive the rows.
inline te_speaker_room pairing_room(paired_speaker& values) {
    te_speaker_room room;
    auto name = std::make_unique<basic_text_type_erased_binding>("Name", &values.name,
                                                                 value_descriptor_t<unsigned long>{0, 14, 1});
    room.title = std::make_unique<prefixed_property_string_clone>(&name->value, "<NOTR>");
    room.title->setup_monitors();
    room.settings.push_back(std::move(name));
    auto type = std::make_unique<basic_ranged_type_erased_binding<unsigned long>>(
        "Type", &values.type, std::vector<unsigned long>{0, 1}, std::vector<std::string>{"Left", "Right"});
    auto* speakers = room.speakers.get();
    speakers->set(places_of(values.type));
    type->value.add_monitor([speakers](unsigned long t) { speakers->set(places_of(t)); });
    room.settings.push_back(std::move(type));
    room.settings.push_back(std::make_unique<basic_bool_type_erased_binding>("Paired", &values.paired, false));
    return room;
}

}  // namespace qor::test
