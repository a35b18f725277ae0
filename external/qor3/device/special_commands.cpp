/*
 * When the answer equals `expected`, up to `count` commands are popped from the generator unsent,
 * fewer if it runs empty.
 */
#include "device/special_commands.h"

#include "device/command_generator.h"

namespace qor {

VGR conditional_skip_x_command::verify_getter(std::string_view reply) {
    const VGR r = basic_command::verify_getter(reply);
    if (r != VGR::done || result_value() != expected) {
        return r;
    }
    for (unsigned long i = 0; i < count && generator->hasMore(); ++i) {
        generator->pop();
    }
    return r;
}

}  // namespace qor
