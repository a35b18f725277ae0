/*
 * Calculates a 5.1 room document with a phase filter and hands it out as a document, a saved
 * record or a file. Each form builds on the one before: the record comes from the document through
 * the record cache, and the file is a copy of the cached record or, where there is no cache, a
 * save of it. The functions that hand them out install the model's family first, since reading a
 * record back depends on it.
 */
#include "support/profiles/report_fixture_document.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/profiles/calculated_document.h"
#include "support/profiles/fixture_document.h"
#include "support/profiles/record_cache.h"
#include "support/profiles/test_families.h"
#include "support/rooms/pipeline_room.h"

namespace qor::test {

target_profile const& report_model() {
    return room_variant_model(report_fixture_model, [](target_capabilities& caps) {
        caps.supports_phase_filter = true;
        caps.shows_phase_filter = true;
        // The room's own subwoofer, so that every speaker the document corrects is the device's.
        for (auto*& spkr : caps.speakers) {
            if (spkr == basic_speaker::subwoofer1()) {
                // The loop variable refers to the list's own pointer, so this assignment changes
                // the capabilities and not a copy.
                spkr = basic_speaker::subwoofer();
            }
        }
    });
}

// Runs on entry to each function below, and again when a record request has to calculate the
// document, so both installs must accept being repeated.
void install_report_family() {
    install_room_family();
    install_test_family(&report_model());
}

file report_fixture_document(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger) {
    install_report_family();
    // The first call's pool and logger do the work; later calls return a copy and leave theirs
    // unused. If a step throws, the static stays unset and the next call calculates again.
    static const file calculated = [&] {
        auto context = room_context(layout_5_1(), fixture_positions,
                                    {&basic_speaker_profile::profile1, &basic_speaker_profile::profile2});
        context->biquads = fixture_biquads;
        file doc = calculated_document(pool, logger, report_model(), std::move(context), layout_5_1());
        // Replaces whatever phase filters the calculation gave profile 1; profile 2 is left as
        // calculated.
        doc.phase_filters.insert_or_assign(
            &basic_speaker_profile::profile1,
            dictionary<speaker_combination const*, basic_phase_filter>{
                {basic_speaker_combination::subwoofers(), basic_phase_filter{report_phase_hz, report_phase_degrees}}});
        if (doc.distance_units != distance_units::Metric || doc.normalized_delays.empty()) {
            throw std::runtime_error("report_fixture_document: no distances in metres");
        }
        return doc;
    }();
    return calculated;
}

persisted_file report_fixture_record(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger) {
    install_report_family();
    // The cache name is the same as in write_report_fixture_file, so both share one record on disk
    // and whichever comes first calculates it.
    static const persisted_file record =
        cached_record("report_fixture", [&] { return report_fixture_document(pool, logger); });
    return record;
}

void write_report_fixture_file(file_manager& files, worker_threadpool& pool,
                               qor::mini_pals::logging::LocalLogger const& logger, std::string_view path) {
    install_report_family();
    // The record's file is what save_as would write: copied, then opened to be listed as a save lists it.
    if (const auto cached =
            cached_record_file("report_fixture", [&] { return report_fixture_document(pool, logger); })) {
        std::filesystem::copy_file(*cached, std::filesystem::path(path), std::filesystem::copy_options::overwrite_existing);
        if (!files.open(path)) {
            throw std::runtime_error("write_report_fixture_file: cannot open " + std::string(path));
        }
        return;
    }
    // Reached only when there is no cache. The record is then calculated in this process, and the
    // static in report_fixture_record keeps that to one time.
    if (!files.save_as(path, report_fixture_record(pool, logger))) {
        throw std::runtime_error("write_report_fixture_file: cannot save " + std::string(path));
    }
}

file save_report_fixture_document(file_manager& files, worker_threadpool& pool,
                                  qor::mini_pals::logging::LocalLogger const& logger, std::string_view path) {
    const persisted_file doc = report_fixture_record(pool, logger);
    if (!files.save_as(path, doc)) {
        throw std::runtime_error("save_report_fixture_document: cannot save " + std::string(path));
    }
    auto record = files.open(path);
    if (!record) {
        throw std::runtime_error("save_report_fixture_document: cannot reopen " + std::string(path));
    }
    // Validation runs on a document rebuilt from the reopened record, so what the caller gets has
    // been through the file.
    file reopened(std::move(*record));
    if (!reopened.validate(pool, logger)) {
        throw std::runtime_error("save_report_fixture_document: " + std::string(path) + " does not validate");
    }
    return reopened;
}

}  // namespace qor::test
