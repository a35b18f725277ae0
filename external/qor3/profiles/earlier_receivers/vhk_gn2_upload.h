#pragma once
// Pieces of the earlier family's filter upload that tests reach directly: the command that
// accepts either of two confirmations, and the coefficient word encoding.

#include <cstdint>
#include <string>
#include <string_view>

#include "device/basic_command.h"

namespace qor {

namespace vhk_gn2_upload_formatter {

// A setting the device may confirm with its own value or with `alternative` after the code.
class alternative_value_cmd : public basic_command {
public:
    template <class... Args>
    explicit alternative_value_cmd(std::string alt, Args&&... basic_command_args)
        : basic_command(std::forward<Args>(basic_command_args)...), alternative(std::move(alt)) {}

    VGR verify_getter(std::string_view reply) override;

    std::string alternative;
};

}  // namespace vhk_gn2_upload_formatter

namespace gn2_priv {

// The device's fixed-point forms of a biquad's numerator and (sign-reversed) denominator
// terms. A value that does not fit a signed 32-bit word, or is not finite, throws
// std::range_error naming `where`: wrapping it would upload a filter of another shape.
std::uint32_t encode_numerator(double b, std::string_view where);
std::uint32_t encode_denominator(double a, std::string_view where);

}  // namespace gn2_priv

}  // namespace qor
