#pragma once
// Process-wide log set-up: the log folder, the log file "QorLog.txt" (emptied at every start)
// and standard output, plus small path helpers for files placed in the log folder.

#include <memory>
#include <string>

namespace qor::mini_pals::logging {

class LogHelper {
public:
    // What InitializeLogging leaves behind: the log folder and file, and the sinks that loggers
    // made from then on get.
    struct setup;
    // Sets logging up once per process. When the log file cannot be opened, standard output
    // alone becomes the sink list, the failure is logged there and start-up goes on.
    static void InitializeLogging(std::string directory);
    // Returns once a path operation under way has finished.
    static void ShutdownLogging();
    // The log folder, one "/" and the name, joined as given.
    static std::string make_full_temp_file_path(std::string file_name);
    static bool remove_file(std::string path);
    static bool file_exists(std::string path);
    // The full path of the log file, or "" when it could not be opened.
    static std::string log_file_path();

    // The set-up as it stands (none before the first InitializeLogging), and putting one back:
    // for a test that sets logging up in a folder of its own, which must leave the process's
    // logging as it found it. Loggers made in between keep the sinks they were made with.
    static std::shared_ptr<const setup> current_setup();
    static void restore_setup(std::shared_ptr<const setup> saved);
};

inline constexpr const char* LOG_FILE_NAME = "QorLog.txt";

}  // namespace qor::mini_pals::logging
