#include "ui/widgets/qheaders.h"

#include <utility>

namespace qor3_qml_cpp {

qheaders::qheaders(QObject* parent) : QObject(parent) {}

qheaders* qheaders::generate(QObject* parent, qor::file&, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE,
                             navigation navigate) {
    // The step bar's elements join here; until then every row is empty.
    auto* made = new qheaders(parent);
    made->navigate_ = std::move(navigate);
    return made;
}

}  // namespace qor3_qml_cpp
