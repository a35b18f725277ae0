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

    // The update check's two outcomes; `beta` is the channel the check was started for.
    void on_update_version_received(const QString& path, bool beta);
    void on_update_check_failed();

public slots:
    // Fetches the newest version of the channel the settings name and reports what it found.
    void check_for_updates();
    // In the desktop's handler for the address (the system browser for web pages).
    void open_website(QString url);
};

}  // namespace qor3_qml_cpp
