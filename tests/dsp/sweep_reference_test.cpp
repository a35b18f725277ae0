// Recordings whose processed responses must stay what they are: faster transforms and sweep
// processing have to give the stored numbers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dsp/chirp_processor.h"
#include "support/reference_values.h"
#include "support/rooms/virtual_room.h"

namespace {

using namespace qor;

struct recording_case {
    std::string name;
    int periods;
    bool is_sub;
    bool reduce;
    qor::test::virtual_room room;
};

// Each name is the key of an entry in the stored JSON, so it must be unique and match the file.
// The first two cases use the same room and periods and differ only in reduce, which isolates the
// effect of that flag.
std::vector<recording_case> recordings() {
    std::vector<recording_case> r;
    qor::test::virtual_room speaker;
    speaker.filters = {qor::test::peaking(1000, 6, 2), qor::test::peaking(90, -8, 4)};
    speaker.noise_db = -60;
    speaker.delay = 3000;
    speaker.gain_db = -12;
    r.push_back({"speaker_3_periods", 3, false, true, speaker});
    r.push_back({"speaker_3_periods_full_length", 3, false, false, speaker});
    qor::test::virtual_room drifting = speaker;
    // Filters, noise, delay and gain carry over from speaker; the gap, the seed and the number of
    // periods are what changes.
    drifting.gap_after_sweep = 3;
    drifting.seed = 7;
    r.push_back({"speaker_8_periods_drifting", 8, false, true, drifting});
    qor::test::virtual_room sub;
    sub.f2 = 200;
    sub.filters = {qor::test::peaking(45, 9, 5)};
    sub.noise_db = -50;
    sub.delay = 900;
    r.push_back({"subwoofer_3_periods", 3, true, true, sub});
    r.push_back({"subwoofer_5_periods", 5, true, true, sub});
    return r;
}

TEST(sweep_reference, recordings_give_the_stored_responses) {
    nlohmann::json got = nlohmann::json::object();
    for (const recording_case& c : recordings()) {
        std::vector<double> rec = c.room.record(c.periods);
        // Taken before the constructor call moves rec away. Reading rec.size() inside that
        // argument list could see an emptied vector, as argument order isn't fixed.
        const auto total = static_cast<long long>(rec.size());
        CChirpProc proc({c.room.f1, c.room.f2}, std::move(rec), c.room.chirp_len, total, c.room.sample_rate, c.is_sub,
                        true, c.reduce);
        const CCurve response = proc.ProcessResults();
        nlohmann::json& r = got[c.name];
        r["offset"] = proc.GetOffset();
        r["snr"] = proc.GetLastSnr();
        r["response"] = qor::test::numbers_of(response);
    }
    // Compared once, after the loop, so the stored file is checked against all cases as one
    // document.
    qor::test::expect_matches_reference(QOR_DSP_FIXTURES "/sweep_reference.json", got);
}

}  // namespace
