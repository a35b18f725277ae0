/*
 * Writes a speaker-model reference as its object's name and reads it back by looking that name up.
 * Four thin overload pairs pass their type's lookups to two templates, so the rules for null,
 * locking and assignment are the same for all of them. What a name resolves to depends on the
 * profile set in user_context at that moment.
 */
#include "file_management/json/model_reference_json.h"

#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "file_management/json/json_text.h"
#include "file_management/user_context.h"

namespace qor {
namespace {

using json = nlohmann::json;

template <class T>
void write_name(json& j, T const* object, const char* kind) {
    if (object == nullptr) {
        throw json_write_error(std::string("cannot write a missing ") + kind + " reference");
    }
    j = object->name();
}

std::string_view name_of(const json& j) {
    if (!j.is_string()) {
        (void)j.get<std::string>();  // the library's own "type must be string" error
    }
    // The view points into j's own string, so it is valid only while j lives unchanged.
    return j.get_ref<const std::string&>();
}

// from_profile: the current profile's lookup; basic: the built-in one.
template <class T, class FromProfile, class Basic>
void read_name(const json& j, T const*& out, FromProfile from_profile, Basic basic) {
    const std::string_view name = name_of(j);
    T const* found = nullptr;
    {
        // The lock keeps the profile from changing between the null test and the call. Reading a
        // document already holds this mutex on the same thread, so it must be one that a thread
        // can lock again.
        std::lock_guard lock(user_context::mutex);
        found = user_context::profile != nullptr ? (user_context::profile->*from_profile)(name) : basic(name);
    }
    // Reached only when the lookup did not throw.
    out = found;
}

}  // namespace

void to_json(json& j, speaker_profile const* const& profile) { write_name(j, profile, "speaker profile"); }
void to_json(json& j, speaker const* const& spkr) { write_name(j, spkr, "speaker"); }
void to_json(json& j, speaker_combination const* const& group) { write_name(j, group, "speaker group"); }
void to_json(json& j, measurement_position const* const& position) {
    write_name(j, position, "measurement position");
}

void from_json(const json& j, speaker_profile const*& profile) {
    read_name(j, profile, &target_profile::speaker_profile_from, &basic_speaker_profile::lookup);
}

void from_json(const json& j, speaker const*& spkr) {
    read_name(j, spkr, &target_profile::speaker_from, &basic_speaker::lookup);
}

void from_json(const json& j, speaker_combination const*& group) {
    read_name(j, group, &target_profile::speaker_combination_from, &basic_speaker_combination::lookup);
}

void from_json(const json& j, measurement_position const*& position) {
    read_name(j, position, &target_profile::measurement_position_from, &basic_measurement_position::lookup);
}

}  // namespace qor
