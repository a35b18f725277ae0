#pragma once
// The application object: a QApplication that writes its command line to the debug output (there
// are no options) and knows the back-end once a normal start has made one, for the documents the
// desktop asks it to open.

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

    // Told on a normal start only, once the main window is loaded; never owned.
    void backend_available(qor3_qml_cpp::back_end* back_end);
    qor3_qml_cpp::back_end* get_back_end() const { return back_end_; }

private:
    qor3_qml_cpp::back_end* back_end_ = nullptr;
    // The latest open-document request; never cleared.
    QString pending_file_path_;
};
