#include "support/profiles/fixture_document.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/profiles/calculated_document.h"
#include "support/profiles/record_cache.h"
#include "support/rooms/pipeline_room.h"

namespace qor::test {

file fixture_room_document(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger) {
    // The stand-in must be known before the document's context is built and saved.
    install_room_family();
    // The first call's pool and logger do the calculation; later calls leave theirs unused and get
    // a copy.
    static const file calculated =
        calculated_room_document(pool, logger, layout_5_1(), fixture_positions,
                                 {&basic_speaker_profile::profile1, &basic_speaker_profile::profile2}, fixture_biquads);
    return calculated;
}

persisted_file fixture_room_record(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger) {
    install_room_family();
    // write_fixture_file asks for the same key with the same calculation; the two must change
    // together, or its copy and save routes could give different documents.
    static const persisted_file record =
        cached_record("room_fixture", [&] { return fixture_room_document(pool, logger); });
    return record;
}

void write_fixture_file(file_manager& files, worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger,
                        std::string_view path) {
    install_room_family();
    // The record's file is what save_as would write: copied, then opened to be listed as a save lists it.
    if (const auto cached = cached_record_file("room_fixture", [&] { return fixture_room_document(pool, logger); })) {
        // Without overwrite_existing, copy_file would fail when the path already exists.
        std::filesystem::copy_file(*cached, std::filesystem::path(path), std::filesystem::copy_options::overwrite_existing);
        if (!files.open(path)) {
            throw std::runtime_error("write_fixture_file: cannot open " + std::string(path));
        }
        return;
    }
    if (!files.save_as(path, fixture_room_record(pool, logger))) {
        throw std::runtime_error("write_fixture_file: cannot save " + std::string(path));
    }
}

file save_fixture_document(file_manager& files, worker_threadpool& pool,
                           qor::mini_pals::logging::LocalLogger const& logger, std::string_view path) {
    const persisted_file doc = fixture_room_record(pool, logger);
    if (!files.save_as(path, doc)) {
        throw std::runtime_error("save_fixture_document: cannot save " + std::string(path));
    }
    auto record = files.open(path);
    if (!record) {
        throw std::runtime_error("save_fixture_document: cannot reopen " + std::string(path));
    }
    // The result is built from the record read back, not from doc. Validation comes after the
    // save, so a failure there leaves the file on disk.
    file reopened(std::move(*record));
    if (!reopened.validate(pool, logger)) {
        throw std::runtime_error("save_fixture_document: " + std::string(path) + " does not validate");
    }
    return reopened;
}

}  // namespace qor::test
