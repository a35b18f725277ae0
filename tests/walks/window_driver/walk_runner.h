#pragma once
// The test side of a walk: starts the walk's driver once per scenario under `xvfb-run -a` on
// the xcb platform, in a fresh temporary HOME with its XDG folders (the application's settings
// and log folders lie inside), and collects the "FACT name=value" lines it writes.
// A runner keeps its HOME until it goes, so that a second run of it is a restart of the
// application on the same folders, and the test can read the log afterwards.

#include <filesystem>
#include <initializer_list>
#include <map>
#include <source_location>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace qor::test {

struct walk_result {
    int exit_code = -1;
    std::string output;
    std::map<std::string, std::string> facts;
    // Every value of every fact, in order.
    std::multimap<std::string, std::string> all;

    // The last value written, or "<no fact NAME>".
    std::string operator[](const std::string& name) const;
    bool has(const std::string& name) const { return facts.count(name) != 0; }
    std::vector<std::string> values(const std::string& name) const;
    bool printed(const std::string& text) const { return output.find(text) != std::string::npos; }
};

struct walk_programs {
    std::string driver;
    std::string xvfb_run;
    // Each scenario's pictures go to <shots>/<scenario>.
    std::string shots;
    // The X server's screen, "<width>x<height>".
    std::string screen = "1280x1024";
};

class walk_runner {
public:
    explicit walk_runner(walk_programs programs);
#ifdef QOR_WALK_DRIVER
    // The walk this test program was built for.
    walk_runner() : walk_runner(walk_programs{QOR_WALK_DRIVER, QOR_XVFB_RUN, QOR_WALK_SHOTS_DIR}) {}
#endif

    walk_result run(const std::string& scenario);

    const std::filesystem::path& home() const { return home_.path(); }
    std::filesystem::path config_folder() const;
    std::filesystem::path log_folder() const;
    // The application's log file as the last run left it.
    std::string log_text() const;

private:
    walk_programs programs_;
    temp_folder home_;
};

// Status 0, no timeout, nothing missing, no sanitizer report.
void expect_clean_end(const walk_result& r);

// One fact a step is expected to have written, and its value.
struct expected_fact {
    std::string name;
    std::string value;
};

// A step's facts as a table: each one that differs is a failure of its own, named and reported
// at the table's line.
void expect_facts(const walk_result& r, std::initializer_list<expected_fact> facts,
                  std::source_location at = std::source_location::current());

}  // namespace qor::test
