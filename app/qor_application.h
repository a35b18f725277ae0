#pragma once
// The application object: a QApplication that writes its command line to the debug output (there
// are no options) and knows the back-end once a normal start has made one, for the documents the
// desktop asks it to open. Such a request is remembered and opened when it arrives on the launch
// screen, or right after the main window is loaded; anywhere else it is only logged. A path on
// the command line is never opened.

#include <QApplication>
#include <QString>

namespace qor3_qml_cpp {
class back_end;
}

class qor_application : public QApplication {
public:
    qor_application(int& argc, char** argv);
    ~qor_application() override;

    qor_application(const qor_application&) = delete;
    qor_application& operator=(const qor_application&) = delete;

    // Told on a normal start only, once the main window is loaded; never owned. Opens a
    // remembered request when the back-end is on the launch screen.
    void backend_available(qor3_qml_cpp::back_end* back_end);
    // Open-document requests (QEvent::FileOpen); every event then goes on to QApplication.
    bool event(QEvent* e) override;
    qor3_qml_cpp::back_end* get_back_end() const { return back_end_; }

private:
    qor3_qml_cpp::back_end* back_end_ = nullptr;
    // The latest open-document request; never cleared.
    QString pending_file_path_;
};
