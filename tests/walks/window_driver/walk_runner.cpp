/*
 * Starts a walk's driver as a child process and turns its output into facts a test can check.
 * run() builds the child's environment below the runner's temporary home, waits for the result and
 * parses the "FACT" lines; the expect functions then compare them. Since the home belongs to the
 * runner, later runs find the files of earlier ones.
 */
#include "walk_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "support/child_process.h"

namespace qor::test {

namespace fs = std::filesystem;

std::string walk_result::operator[](const std::string& name) const {
    auto it = facts.find(name);
    return it == facts.end() ? "<no fact " + name + ">" : it->second;
}

std::vector<std::string> walk_result::values(const std::string& name) const {
    std::vector<std::string> v;
    // Equal keys in a multimap keep their insertion order, so the values come back as they were
    // written.
    for (auto [it, end] = all.equal_range(name); it != end; ++it) {
        v.push_back(it->second);
    }
    return v;
}

walk_runner::walk_runner(walk_programs programs) : programs_(std::move(programs)) {}

// The folder names "config" and "data" have to match the XDG variables run() sets, and the last
// part the name the driver uses.
fs::path walk_runner::config_folder() const { return home() / "config" / "QOR Talvane"; }
fs::path walk_runner::log_folder() const { return home() / "data" / "QOR Talvane"; }
std::string walk_runner::log_text() const { return read_file(log_folder() / "QorLog.txt"); }

walk_result walk_runner::run(const std::string& scenario) {
    // The XDG runtime folder must be accessible to its owner alone, hence mode 0700.
    const fs::path runtime = home() / "runtime";
    fs::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    const std::string h = home_.str();
    const std::string shots = programs_.shots + "/" + scenario;
    // The variables go through env, so the test's own environment stays unchanged. A screen of
    // "1280x1024" becomes "-screen 0 1280x1024x24".
    const child_result r = run_child(
        {"/usr/bin/env", "HOME=" + h, "XDG_CONFIG_HOME=" + h + "/config", "XDG_DATA_HOME=" + h + "/data",
         "XDG_CACHE_HOME=" + h + "/cache", "XDG_RUNTIME_DIR=" + runtime.string(), "TMPDIR=" + h,
         // A Qt Quick window leaves LeakSanitizer reports from libdbus, ICU and Mesa behind.
         "ASAN_OPTIONS=detect_leaks=0", "QT_QPA_PLATFORM=xcb", programs_.xvfb_run, "-a", "-s",
         "-screen 0 " + programs_.screen + "x24", programs_.driver, scenario, shots});
    walk_result result{r.exit_code, r.output, {}, {}};
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("FACT ", 0) == 0) {
            // Only the first equals sign splits: "FACT a=b=c" gives the name "a" and the value
            // "b=c".
            const auto eq = line.find('=');
            if (eq == std::string::npos) {
                continue;
            }
            const std::string name = line.substr(5, eq - 5);
            result.facts[name] = line.substr(eq + 1);
            result.all.emplace(name, line.substr(eq + 1));
        }
    }
    return result;
}

void expect_clean_end(const walk_result& r) {
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r["status"], "0") << r.output;
    EXPECT_FALSE(r.has("timeout")) << r["timeout"] << "\n" << r.output;
    EXPECT_FALSE(r.has("missing_action")) << r["missing_action"];
    EXPECT_FALSE(r.has("missing_click_target")) << r["missing_click_target"];
    EXPECT_FALSE(r.has("missing_shot")) << r["missing_shot"];
    EXPECT_FALSE(r.has("unsaved_shot")) << r["unsaved_shot"];
    // UndefinedBehaviorSanitizer by default reports and carries on, so the exit code alone would
    // not show it.
    EXPECT_EQ(r.output.find("runtime error:"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("ERROR: AddressSanitizer"), std::string::npos) << r.output;
}

void expect_facts(const walk_result& r, std::initializer_list<expected_fact> facts, std::source_location at) {
    for (const expected_fact& f : facts) {
        // An unwritten fact yields the placeholder text, so it is reported as a difference too,
        // and the loop goes on to the next.
        const std::string written = r[f.name];
        if (written != f.value) {
            ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line()))
                << "fact " << f.name << "\n  written:  \"" << written << "\"\n  expected: \"" << f.value << "\"";
        }
    }
}

}  // namespace qor::test
