#pragma once
// What the walks through the whole wizard read and press besides the cards: the main header's
// entries, a text shown anywhere in the main window, the step's title and Continue, the save-as
// dialog and saving into it, the launch screen's recent files, the upload's closing prompt, and the
// document's equalisers to the last digit.

#include <QFileDialog>
#include <QObject>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <vector>

#include "walk_main.h"

namespace qor {
struct file;
}

namespace qor3_qml_cpp {
class qheader_element;
}

namespace qor::test {

// The main header's entry i; null past its end.
qor3_qml_cpp::qheader_element* main_header(int i);
// Some visible item of the main window shows this text (as one of its lines, or all of it).
bool text_shown(const QString& text);
// The title the step's header shows.
QString header_title();
// Presses the Continue of a wizard step's screen.
void press_continue(QObject* screen);

// The save-as popup of the main window, and the file dialog the user types into: without a
// desktop's own dialog, a widget one; null while none is shown.
QObject* save_dialog();
QFileDialog* shown_file_dialog();
// Types the name (or path) into the dialog's name field and accepts it; false (and a
// "missing_click_target" fact) when the dialog has no name field.
bool type_and_accept(QFileDialog* dialog, const QString& name);
// ~/Documents.
std::filesystem::path documents_folder();
// Types the document's name into the shown file dialog, in ~/Documents (made if missing), and
// saves; a "missing_click_target" fact when the dialog has no name field.
void save_in_documents(const char* document_name);
// The document is saved under that name and the save-as popup is closed.
bool saved_as(const char* document_name);
// The file names of the launch screen's recent list, once its rows are shown; empty before.
QStringList recent_names();

// Every equaliser of the document, to the last digit: "profile/speaker/rate:gain;b0,b1,b2,a1,a2;..."
// per equaliser, space-separated.
QString equalisers(const qor::file& doc);

// The upload's closing prompt: its facts ("complete_title_text", the "complete" prompt facts),
// its picture "upload_complete", then its primary button.
std::vector<walk::step> steps_through_the_upload_complete();

// The document saved as that name into ~/Documents through the save-as popup (its dialog pictured
// "save_as_dialog"), closed from the header's logo with the closing question answered, and
// opened again from the launch screen's recent list (pictured "launch_with_recent_file") until
// `reopened_ready`, then pictured "reopened_review". The walk writes its own facts before the
// popup opens, once saved, and once reopened.
std::vector<walk::step> steps_to_save_close_and_reopen(const char* document_name, std::function<void()> before_saving,
                                                       std::function<void()> at_saved,
                                                       std::function<bool()> reopened_ready,
                                                       std::function<void()> at_reopened);

void append(std::vector<walk::step>& to, std::vector<walk::step> more);

}  // namespace qor::test
