// The pop-ups' flags: every write is announced, also one that changes nothing, because a pop-up
// that closed itself left its flag true and opens again only through the notification.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "support/temp_folder.h"
#include "ui/shell/file_controller.h"
#include "ui/shell/window_controller.h"

namespace {

using qor3_qml_cpp::window_controller;

TEST(window_controller, every_flag_write_is_announced) {
    qor::test::temp_folder folder;
    qor3_qml_cpp::file_controller files(nullptr, QString::fromStdString(folder.str()));
    window_controller windows(nullptr, nullptr, {}, nullptr, &files);
    EXPECT_FALSE(windows.show_about_window());
    EXPECT_FALSE(windows.show_license_window());
    EXPECT_FALSE(windows.show_preferences());

    const struct {
        void (window_controller::*set)(bool);
        bool (window_controller::*get)() const;
        void (window_controller::*changed)();
    } flags[] = {
        {&window_controller::set_show_about_window, &window_controller::show_about_window,
         &window_controller::show_about_window_changed},
        {&window_controller::set_show_license_window, &window_controller::show_license_window,
         &window_controller::show_license_window_changed},
        {&window_controller::set_show_preferences, &window_controller::show_preferences,
         &window_controller::show_preferences_changed},
    };
    for (const auto& flag : flags) {
        QSignalSpy changed(&windows, flag.changed);
        for (const bool value : {true, true, false, false, true}) {
            (windows.*flag.set)(value);
            EXPECT_EQ((windows.*flag.get)(), value);
        }
        EXPECT_EQ(changed.count(), 5);
    }
    // The list beside the executable; the test program has none, so only the leading line break.
    EXPECT_EQ(windows.get_license_text(), files.read_license_text());
}

}  // namespace
