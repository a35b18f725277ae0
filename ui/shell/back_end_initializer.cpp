#include "ui/shell/back_end_initializer.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <utility>

#include "ui/qml_types/qml_enums.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/qml_types/context.h"
#include "ui/shell/firmware_folder.h"
#include "ui/shell/qml_type_registration.h"
#include "ui/widgets/qproperty_interface_base.h"

namespace qor3_qml_cpp {

namespace {
// Built before main and gone at exit; it never has a row or a parent.
qt_vector<QPropertyInterfaceBase> no_settings_rows;
}  // namespace

QAbstractListModel* back_end_initializer::empty_settings_rows() { return &no_settings_rows; }

back_end_initializer::back_end_initializer() : back_end_initializer(options{}) {}

back_end_initializer::back_end_initializer(options opts)
    : dispatcher_(new async_dispatch_queue),
      tp_(std::make_shared<qor::worker_threadpool>(opts.hardware_threads())),
      firmware_folder_(firmware_folder_beside(QCoreApplication::applicationDirPath())),
      procedures_(std::move(opts.procedures)) {
    const std::string data_folder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toUtf8().toStdString();
    constexpr auto every_family = static_cast<qor::AppType>(0);
    if (opts.discovery) {
        qor_lib_ = ::qor::qor_lib::initialize(every_family, dispatcher_.get(), firmware_folder_, data_folder,
                                              std::move(*opts.discovery));
    } else {
        qor_lib_ = ::qor::qor_lib::initialize(every_family, dispatcher_.get(), firmware_folder_, data_folder);
    }
    declareQML_enums();
    context::main_thread = std::make_unique<context>();
    try {
        register_back_end_types();
    } catch (...) {
        qor_lib_.reset();
        context::main_thread.reset();
        throw;
    }
}

back_end_initializer::~back_end_initializer() {
    // The library goes first: its procedures cancel and join their threads, so nothing is left
    // that could wait on the dispatcher. Work still posted to the GUI thread after the shutdown
    // is refused by a context that still exists until the queue and the pool have ended.
    library_gate_->close();
    qor_lib_.reset();
    if (context::main_thread) {
        context::main_thread->shutdown();
    }
    dispatcher_.reset();
    tp_.reset();
    context::main_thread.reset();
}

void back_end_initializer::set_demo(bool on) {
    qor_lib_->set_demo_mode(on);
    demo_ = on;
}

}  // namespace qor3_qml_cpp
