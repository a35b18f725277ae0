// Every window of the application on a 1024 × 640 screen and on one of the main window's
// smallest size, 850 × 500 (the driver is small_screens_walk.cpp): each window's frame lies on
// the screen, and so does every button it shows.

#include <gtest/gtest.h>

#include <string>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_programs;
using qor::test::walk_result;
using qor::test::walk_runner;

// One size in two spellings. `size` goes to the X server and names the picture folder; `screen` is
// the same size as the driver reports it, "x,y,w,h", so "850x500" goes with "0,0,850,500".
struct screen_case {
    const char* scenario;
    const char* size;
    const char* screen;
};

// The assertion leaves only this function, so one window without facts does not keep the others
// from being checked.
void expect_on_screen(const walk_result& r, const char* window, const char* screen) {
    SCOPED_TRACE(window);
    const std::string p(window);
    ASSERT_TRUE(r.has(p + "_window")) << p;
    // Shows that the driver really ran on a screen of the size asked for.
    EXPECT_EQ(r[p + "_screen"], screen);
    EXPECT_EQ(r[p + "_window_inside"], "1") << r[p + "_window"];
    // With no button found, the list of those outside would be empty as well and the next check
    // would prove nothing.
    EXPECT_NE(r[p + "_buttons"], "0");
    EXPECT_EQ(r[p + "_outside"], "");
}

TEST(small_screens_walk, every_window_and_its_buttons_lie_on_a_small_screen) {
    const screen_case cases[] = {
        {"first_launch", "1024x640", "0,0,1024,640"},
        {"windows", "1024x640", "0,0,1024,640"},
        {"first_launch", "850x500", "0,0,850,500"},
        {"windows", "850x500", "0,0,850,500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scenario) + " on " + c.size);
        // Both scenarios run at both sizes, so the pictures go into a folder per size and the
        // second size does not overwrite the first.
        walk_runner runner(walk_programs{QOR_WALK_DRIVER, QOR_XVFB_RUN, std::string(QOR_WALK_SHOTS_DIR) + "/" + c.size,
                                         c.size});
        const walk_result r = runner.run(c.scenario);
        expect_clean_end(r);
        if (std::string(c.scenario) == "first_launch") {
            for (const char* w : {"language", "mode", "main"}) expect_on_screen(r, w, c.screen);
        } else {
            // These are the prefixes the driver passes to look_at; a window added there is checked
            // only once it is listed here.
            for (const char* w : {"release_notes", "main", "about", "license", "preferences", "supported_devices",
                                  "upload_offer", "curve_viewer", "export_pdf"}) {
                expect_on_screen(r, w, c.screen);
            }
        }
    }
}

}  // namespace
