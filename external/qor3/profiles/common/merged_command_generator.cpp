#include "profiles/common/merged_command_generator.h"

namespace qor {

merged_command_generator::~merged_command_generator() {
    second.reset();
    first.reset();
}

command* merged_command_generator::pop() {
    // Written so that an empty `first` cannot wrap the unsigned count below zero.
    if (first->approxPos() + 1 < first->approxCount()) {
        return first->pop();
    }
    if (second->approxPos() < second->approxCount()) {
        return second->pop();
    }
    if (first->approxPos() < first->approxCount()) {
        return first->pop();
    }
    return nullptr;
}

}  // namespace qor
