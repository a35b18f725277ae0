#pragma once
// The document that the window tests open: the room stand-in's 5.1 layout measured in the
// virtual room at two positions, profiles 1 and 2 calculated to "done", saved as a ".qor3" file
// through a file manager, read back and validated.
//
//     qor::test::install_room_family();   // only a process that knows the stand-in can open it
//     qor::file_manager files(working_folder, pool);
//     qor::file doc = qor::test::save_fixture_document(files, pool, logger, folder + "/fixture.qor3");
//
// Saving through a file manager puts the document at the head of that manager's recent-files
// list, as the user's Save As would: a file manager on the application's configuration folder
// leaves it in the recent list that the launch view shows at the next start. What comes back is
// the document as read from the file and validated, the form in which the application holds an
// opened document. Every step that fails throws std::runtime_error naming it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "foundation/worker_threadpool.h"
#include "logging/local_logger.h"

namespace qor::test {

inline constexpr const char* fixture_file_name = "fixture.qor3";
inline constexpr std::size_t fixture_positions = 2;
// Filters per speaker: a real fit, short enough under the sanitizers.
inline constexpr std::int32_t fixture_biquads = 3;

// The calculated document, before it is saved; built once per process and copied.
file fixture_room_document(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger);

// Its saved form, calculated once per build of the test program (record_cache.h).
persisted_file fixture_room_record(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger);

// Saves the fixture's saved form at `path` with `files`, which lists it at the head of its recent
// files (for a test that only needs the file and its entry). Where the saved form is kept for the
// build (record_cache.h) its file is copied and opened with `files` instead: the same bytes and
// the same entry, without converting the document again.
void write_fixture_file(file_manager& files, worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger,
                        std::string_view path);

// Saves the fixture's saved form at `path` with `files`, reopens it with `files` and validates it.
file save_fixture_document(file_manager& files, worker_threadpool& pool,
                           qor::mini_pals::logging::LocalLogger const& logger, std::string_view path);

}  // namespace qor::test
