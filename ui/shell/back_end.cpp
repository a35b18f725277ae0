#include "ui/shell/back_end.h"

#include <utility>

namespace qor3_qml_cpp {

back_end::back_end(back_end_initializer::options options) : back_end_model_impl(std::move(options)) {}

back_end::~back_end() = default;

}  // namespace qor3_qml_cpp
