// The file controller's chores on real folders: the calibration files it lists, the paths it
// makes, the texts it reads.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "ui/shell/file_controller.h"

namespace {

using qor3_qml_cpp::file_controller;

// An input a row needs on disk. The path is relative because each row gets its own folder, whose
// absolute path is known only inside the loop.
struct file_to_write {
    std::string path;  // below the data folder
    std::string bytes;
};

// One case of the table. Both functions take the data folder, since a result such as a calibration
// path contains it, and both return text so that flags, lists and paths go through a single
// comparison.
struct row {
    const char* what;
    std::vector<file_to_write> files;
    // The operation, its result as one text.
    std::function<QString(file_controller&, const QString& data)> run;
    std::function<QString(const QString& data)> expected;
};

// Ends each entry with a semicolon, the last one too: no entries give "", and the single serial A1
// gives "A1;". The order of the list shows in the text.
QString joined(const std::vector<QString>& list) {
    QString text;
    for (const auto& s : list) {
        text += s + ";";
    }
    return text;
}

// The indexes in dashed count from zero, so index 5 is the sixth line. With 90 lines and {3, 5,
// 81, 82, 85}, index 3 lies in the skipped first five, 5 and 81 are kept, and 82 and 85 lie past
// the 82nd line.
std::string licence_lines(int count, std::vector<int> dashed) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const bool dash = std::find(dashed.begin(), dashed.end(), i) != dashed.end();
        text += (dash ? "- component " : "line ") + std::to_string(i) + "\n";
    }
    return text;
}

TEST(file_controller_test, its_edge_cases) {
    const auto serials = [](file_controller& fc, const QString&) { return joined(fc.get_serial_numbers()); };
    const row rows[] = {
        {"only non-empty .cal files count, the extension's case included",
         {{"calibration_files/A1.cal", "x"},
          {"calibration_files/B2.cal", ""},
          {"calibration_files/C3.CAL", "x"},
          {"calibration_files/notes.txt", "x"}},
         serials,
         [](const QString&) { return QString("A1;"); }},
        {"every .cal goes from the name", {{"calibration_files/X.cal.cal", "x"}}, serials,
         [](const QString&) { return QString("X;"); }},
        {"a serial's calibration path",
         {},
         [](file_controller& fc, const QString&) { return fc.get_calibration_path("123"); },
         [](const QString& data) { return data + "/calibration_files/123.cal"; }},
        {"a serial's calibration file name",
         {},
         [](file_controller& fc, const QString&) { return fc.get_calibration_file_name("123"); },
         [](const QString&) { return QString("123.cal"); }},
        {"the newest version's lines are joined",
         {{"temp/version.json", "1.12\n0\n"}},
         [](file_controller& fc, const QString&) { return fc.read_most_recent_version(fc.get_verision_path()); },
         [](const QString&) { return QString("1.120"); }},
        {"a missing version file reads empty",
         {},
         [](file_controller& fc, const QString&) { return fc.read_most_recent_version(fc.get_verision_path()); },
         [](const QString&) { return QString(); }},
        {"the licence list skips its first five lines and stops after 82",
         {{"license.txt", licence_lines(90, {3, 5, 81, 82, 85})}},
         [](file_controller&, const QString& data) { return file_controller::read_license_text(data + "/license.txt"); },
         [](const QString&) { return QString("\n- component 5\n- component 81\n"); }},
        {"a missing licence list is one line break",
         {},
         [](file_controller&, const QString& data) { return file_controller::read_license_text(data + "/none.txt"); },
         [](const QString&) { return QString("\n"); }},
        {"a download into the calibration folder is recognised",
         {},
         [](file_controller& fc, const QString&) {
             // A bool prints as 1 or 0, so the expected "10" means the first path is recognised
             // and the second, in a similarly named folder elsewhere, is not.
             return QString::number(fc.is_calibration_file(fc.get_calibration_path("9"))) +
                    QString::number(fc.is_calibration_file("/tmp/Calibration_Files/9.cal"));
         },
         [](const QString&) { return QString("10"); }},
        {"removing a serial's file, and a serial that is a path",
         {{"calibration_files/A1.cal", "x"}, {"outside.cal", "x"}},
         [](file_controller& fc, const QString& data) {
             // The order of the calls matters: the first deletes A1.cal, so the second has nothing
             // left to remove and must report false.
             const bool removed = fc.remove_serial_number("A1");
             const bool again = fc.remove_serial_number("A1");
             // From the calibration folder this name would lead to outside.cal in the data folder.
             // The result must be false and the file must still exist, which makes the whole text
             // "1001".
             const bool outside = fc.remove_serial_number("../outside");
             return QString::number(removed) + QString::number(again) + QString::number(outside) +
                    QString::number(QFile::exists(data + "/outside.cal"));
         },
         [](const QString&) { return QString("1001"); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // A new folder for each row keeps one row's files out of the next. It is declared before
        // the controller and so outlives it.
        qor::test::temp_folder tmp;
        const QString data = QString::fromStdString(tmp.str());
        file_controller fc(nullptr, data);
        // Checked before the row's files are written, so those writes cannot account for the
        // folders.
        EXPECT_TRUE(QDir(data + "/calibration_files").exists());
        EXPECT_TRUE(QDir(data + "/temp").exists());
        for (const auto& f : r.files) {
            qor::test::write_file(tmp / f.path, f.bytes);
        }
        EXPECT_EQ(r.run(fc, data).toStdString(), r.expected(data).toStdString());
    }
}

}  // namespace
