/*
 * Prints the arguments left after QApplication has taken out its own, and stores the back-end
 * pointer it is given.
 */
#include "app/qor_application.h"

#include <QDebug>

qor_application::qor_application(int& argc, char** argv) : QApplication(argc, argv) {
    for (int i = 0; i < argc; ++i) {
        qDebug() << "Arg" << i << ":" << argv[i];
    }
}

qor_application::~qor_application() = default;

void qor_application::backend_available(qor3_qml_cpp::back_end* back_end) { back_end_ = back_end; }
