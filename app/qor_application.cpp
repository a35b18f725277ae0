#include "app/qor_application.h"

#include <QDebug>
#include <QFileOpenEvent>

#include "ui/shell/back_end.h"

namespace {

bool on_launch_screen(const qor3_qml_cpp::back_end* back_end) {
    return back_end != nullptr &&
           back_end->get_current_state() == qor3_qml_cpp::APP_STATE_WRAPPER::APP_STATE::LAUNCH;
}

}  // namespace

qor_application::qor_application(int& argc, char** argv) : QApplication(argc, argv) {
    for (int i = 0; i < argc; ++i) {
        qDebug() << "Arg" << i << ":" << argv[i];
    }
}

qor_application::~qor_application() = default;

void qor_application::backend_available(qor3_qml_cpp::back_end* back_end) {
    back_end_ = back_end;
    if (!pending_file_path_.isEmpty() && on_launch_screen(back_end_)) {
        back_end_->go_to_open_file(pending_file_path_);
    }
}

bool qor_application::event(QEvent* e) {
    if (e->type() == QEvent::FileOpen) {
        pending_file_path_ = static_cast<QFileOpenEvent*>(e)->file();
        qDebug() << "QFileOpenEvent" << pending_file_path_;
        if (on_launch_screen(back_end_)) {
            back_end_->go_to_open_file(pending_file_path_);
        }
    }
    return QApplication::event(e);
}
