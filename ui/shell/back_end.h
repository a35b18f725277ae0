#pragma once
// The one back-end object of the process: what QML sees as "back_end_singleton". Start-up makes
// it once the application object exists, the data folders are there and the engine is made:
//
//     auto back = std::make_unique<qor3_qml_cpp::back_end>();
//     back->set_engine_reference(&engine);
//     engine.rootContext()->setContextProperty("back_end_singleton", back.get());
//     back->load_application_windows();
//
// The initializer's options (tests: loopback discovery, a fixed hardware-thread count) pass
// straight through to the initializer base.

#include "ui/shell/back_end_model_impl.h"

namespace qor3_qml_cpp {

class back_end : public back_end_model_impl {
    Q_OBJECT
public:
    explicit back_end(back_end_initializer::options options = {});
    ~back_end() override;
};

}  // namespace qor3_qml_cpp
