// The start screen, the device lists and the connecting screens, one scenario per process.

#include <gtest/gtest.h>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

TEST(connect_walk, launch_view) {
    walk_runner runner;
    const walk_result r = runner.run("launch_view");
    expect_clean_end(r);
    EXPECT_EQ(r["view"], "launch/Launch.qml");
}

}  // namespace
