// A finished room document whose numbers must stay what they are: faster calculations (the fits,
// their fan-out over the pool, the automatic detection, the sweep processing) have to give the
// stored document, through the wizard and through recalculating it.
//
// The room is kept small (the front pair and the subwoofer, two positions, three filters per
// speaker) so that the test stays quick in a sanitizer build; it still covers a pair, a
// band-limited subwoofer, the averaging of positions and two profiles' fits in one batch.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "file_management/file.h"
#include "file_management/persisted_file.h"
#include "support/profiles/calculated_document.h"
#include "support/reference_values.h"

namespace {

using namespace qor;

qor::mini_pals::logging::LocalLogger LOG_REFERENCE_TEST("DOCUMENT_REFERENCE_TEST");

nlohmann::json curves_of(const dictionary<speaker const*, CCurve>& curves) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [spkr, curve] : curves) out[std::string(spkr->name())] = test::numbers_of(curve);
    return out;
}

nlohmann::json numbers_of(const file& doc) {
    nlohmann::json out;
    nlohmann::json record;
    to_json(record, static_cast<const persisted_file&>(doc));
    // The clock's reading when the room was measured, not a calculated number.
    record["measurement_metadata"].erase("measurement_date");
    out["record"] = test::digested(record);
    for (const auto& [profile, per_speaker] : doc.channel_equalizations) {
        nlohmann::json& p = out["profiles"][std::string(profile->name())];
        for (const auto& [spkr, rates] : per_speaker)
            for (const auto& [rate, eq] : rates)
                p["equalizers"][std::string(spkr->name())][std::to_string(rate->hz())] = test::numbers_of(eq);
        const equalization_result& result = doc.equalization_results.at(profile);
        p["rms_error_initial"] = result.rms_error_initial;
        p["rms_error_final"] = result.rms_error_final;
        p["final_targets"] = curves_of(result.final_targets);
        p["targets"] = curves_of(doc.targets.at(profile));
        p["equalizer_curves"] = curves_of(doc.equalizer_curves.at(profile));
        p["equalized_measurements"] = curves_of(doc.equalized_measurements.at(profile));
    }
    return out;
}

std::vector<test::placed_speaker> front_pair_and_subwoofer() {
    std::vector<test::placed_speaker> layout = test::layout_5_1();
    std::erase_if(layout, [](const test::placed_speaker& p) {
        return p.spkr != basic_speaker::left() && p.spkr != basic_speaker::right() &&
               p.spkr != basic_speaker::subwoofer();
    });
    return layout;
}

TEST(document_reference, a_calculated_room_gives_the_stored_document_by_the_wizard_and_by_recalculating) {
    test::install_room_family();
    worker_threadpool pool(4);
    const std::vector<test::placed_speaker> layout = front_pair_and_subwoofer();
    ASSERT_EQ(layout.size(), 3u);
    const file doc = test::calculated_room_document(pool, LOG_REFERENCE_TEST, layout, 2,
                                                    {&basic_speaker_profile::profile1, &basic_speaker_profile::profile2}, 3);
    file again = doc;
    for (auto& [profile, progress] : again.profile_progress) progress = file_progress::customizing_enables;
    again.perform_all_calculations({pool, LOG_REFERENCE_TEST, *again.capabilities,
                                    *again.measurement_metadata.get_measurement_context()});

    nlohmann::json got;
    got["wizard"] = numbers_of(doc);
    got["recalculated"] = numbers_of(again);
    test::expect_matches_reference(QOR_FILE_MANAGEMENT_FIXTURES "/document_reference.json", got);
}

}  // namespace
