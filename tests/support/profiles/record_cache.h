#pragma once
// The saved form of a calculated test document, calculated once per build of the test program
// rather than once per process: each test case runs in a process of its own, and under the
// sanitizers a calculation takes many seconds while reading its record back takes a fraction
// of one.
//
//     persisted_file record = qor::test::cached_record("room_fixture", [&] { return calculate(); });
//
// The record is kept as a ".qor3" document in "$QOR_TEST_BIN_DIR/test-records", named after
// `name`, the running executable and its GNU build id, so that any change to the program (its
// calculations included) makes it calculate afresh. Processes of one program that ask at the same
// time wait for the first one's calculation (a lock on the record's file) instead of repeating
// it. Without QOR_TEST_BIN_DIR (a program started by hand) or without a build id, every call
// calculates. A record that cannot be read back is calculated and written again. The family of
// the document's model must be installed before the call, as for any document read.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "file_management/file.h"
#include "file_management/persisted_file.h"

namespace qor::test {

persisted_file cached_record(const std::string& name, const std::function<file()>& calculate);

// The same record's file, calculated and written first when there is none; nullopt where
// cached_record would calculate every time. Its bytes are those a file manager's save_as writes
// for the record.
std::optional<std::filesystem::path> cached_record_file(const std::string& name,
                                                        const std::function<file()>& calculate);

// The running executable's GNU build id in hexadecimal; empty when it has none.
std::string executable_build_id();

}  // namespace qor::test
