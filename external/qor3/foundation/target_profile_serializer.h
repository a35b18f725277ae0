#pragma once
// The name-lookup side of a device profile: how a stored name becomes one of the shared speaker
// model objects again. It lives down here, next to the speaker model, so that the model's own
// lookups can throw the same error that the device profiles throw.

#include <stdexcept>
#include <string>
#include <string_view>

namespace qor {

class speaker_profile;
class measurement_position;
class sampling_frequency;
class speaker_combination;
class speaker;

class target_profile_serializer {
public:
    // A name that no candidate has. what() is the fixed message of the failing lookup; name()
    // is the text that was looked up.
    class lookup_error : public std::runtime_error {
    public:
        lookup_error(const char* message, std::string_view name)
            : std::runtime_error(message), name_(name) {}

        const std::string& name() const noexcept { return name_; }

    private:
        std::string name_;
    };

    virtual speaker_profile const* speaker_profile_from(std::string_view name) const = 0;
    virtual measurement_position const* measurement_position_from(std::string_view name) const = 0;
    virtual sampling_frequency const* sampling_frequency_from(std::string_view name) const = 0;
    virtual speaker_combination const* speaker_combination_from(std::string_view name) const = 0;
    virtual speaker const* speaker_from(std::string_view name) const = 0;

    virtual ~target_profile_serializer() = default;
};

using lookup_error = target_profile_serializer::lookup_error;

}  // namespace qor
