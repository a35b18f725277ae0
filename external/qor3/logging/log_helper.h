#pragma once
// Process-wide log set-up: the log folder, the log file "QorLog.txt" (emptied at every start)
// and standard output, plus small path helpers for files placed in the log folder.

#include <string>

namespace qor::mini_pals::logging {

class LogHelper {
public:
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
};

inline constexpr const char* LOG_FILE_NAME = "QorLog.txt";

}  // namespace qor::mini_pals::logging
