#pragma once
// The fixture document of the window tests (fixture_document.h) in a variant for the PDF report:
// the same 5.1 room at two positions with profiles 1 and 2 calculated to "done", on a model of
// the room stand-in's family whose capabilities add phase filters with their frequency as a
// setting, and whose speaker list names the room's subwoofer. Profile 1 holds a phase filter on the subwoofer group; distances are in metres (the
// model also has feet and inches). The model's picture, ":/imgs/devices/device_room_report_51.png",
// is a resource of the tests that need it (see tests/windows/pdf).
//
//     qor::test::install_report_family();   // before its documents are saved or read
//     qor::file doc = qor::test::report_fixture_document(pool, logger);
//
// Every step that fails throws std::runtime_error naming it.

#include <string_view>

#include "device/target_profile.h"
#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "foundation/worker_threadpool.h"
#include "logging/local_logger.h"

namespace qor::test {

inline constexpr const char* report_fixture_model = "Room Report 51";
inline constexpr const char* report_fixture_file_name = "report.qor3";
// The phase filter of profile 1's subwoofer group.
inline constexpr double report_phase_hz = 80;
inline constexpr double report_phase_degrees = 90.5;

target_profile const& report_model();
// The room stand-in and the report model in the registry of all models.
void install_report_family();

// The calculated document, before it is saved; built once per process and copied.
file report_fixture_document(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger);

// Its saved form, calculated once per build of the test program (record_cache.h).
persisted_file report_fixture_record(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger);

// Saves the document's saved form at `path` with `files`, which lists it at the head of its
// recent files (for a test that only needs the file and its entry). Where the saved form is kept
// for the build (record_cache.h) its file is copied and opened with `files` instead: the same
// bytes and the same entry, without converting the document again.
void write_report_fixture_file(file_manager& files, worker_threadpool& pool,
                               qor::mini_pals::logging::LocalLogger const& logger, std::string_view path);

// Saves the document's saved form at `path` with `files`, reopens it with `files` and validates it.
file save_report_fixture_document(file_manager& files, worker_threadpool& pool,
                                  qor::mini_pals::logging::LocalLogger const& logger, std::string_view path);

}  // namespace qor::test
