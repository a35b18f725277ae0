#include "support/profiles/document_family.h"

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/target_profile_manager.h"
#include "file_management/json/json_number.h"
#include "file_management/json/json_value_forms.h"
#include "support/profiles/name_lists_json.h"
#include "support/profiles/stand_in_profile.h"
#include "support/profiles/test_families.h"

namespace qor::test {
namespace {

using json = nlohmann::json;

class document_family final : public stand_in_profile {
public:
    document_family() : stand_in_profile(Brand::ALL, document_family_model, "Document Family") {}

    std::pair<generator, std::unique_ptr<measurement_context>> pre_measurement_commands() const override {
        return {nullptr, std::make_unique<document_context>()};
    }
    std::unique_ptr<measurement_context> measurement_context_from_json(json const& value) const override {
        auto context = std::make_unique<document_context>();
        context->units = static_cast<qor::distance_units>(saturating_int32(value.at("distance_units")));
        context->chirp_level_offset = value.at("chirp_level_offset").get<double>();
        context->speakers = from_names_json<speaker>(value.at("speakers"));
        return context;
    }
    // A context of another type throws std::bad_cast, because the cast is to a reference. The keys
    // must match those that measurement_context_from_json reads, where a missing one throws.
    json measurement_context_to_json(measurement_context const& context) const override {
        auto& c = dynamic_cast<document_context const&>(context);
        json j = json::object();
        j["distance_units"] = static_cast<int>(c.units);
        j["chirp_level_offset"] = c.chirp_level_offset;
        j["speakers"] = names_json(c.speakers);
        return j;
    }
};

// make_document takes entries from the front, so the order decides what a small document holds.
// The subwoofer is last and needs all twelve; 6 speakers end at back_left.
const std::vector<speaker const*>& all_speakers() {
    static const std::vector<speaker const*> list = {
        basic_speaker::left(),          basic_speaker::right(),          basic_speaker::center(),
        basic_speaker::surround_left(), basic_speaker::surround_right(), basic_speaker::back_left(),
        basic_speaker::back_right(),    basic_speaker::height_1_left(),  basic_speaker::height_1_right(),
        basic_speaker::left_wide(),     basic_speaker::right_wide(),     basic_speaker::subwoofer1(),
    };
    return list;
}

const std::vector<speaker_profile const*>& all_profiles() {
    static const std::vector<speaker_profile const*> list = {
        &basic_speaker_profile::profile1, &basic_speaker_profile::profile2, &basic_speaker_profile::profile3,
        &basic_speaker_profile::profile4};
    return list;
}

}  // namespace

// The object is static because its address is handed on and must outlive this call; repeated calls
// pass the same object.
void install_document_family() {
    static const document_family family;
    install_test_family(&family);
}

// One generator serves all random values, drawn in loop order: for each speaker a level and a
// phase per point at every position, then one more level for speaker_level. Adding, removing or
// reordering a draw changes the later values for the same seed.
persisted_file make_document(std::size_t profiles, std::size_t speakers, std::size_t positions, std::size_t points,
                             unsigned seed, qor::distance_units units) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> level(-20.0, 20.0);
    std::uniform_real_distribution<double> phase(-180.0, 180.0);

    persisted_file doc;
    doc.info = {"Living room " + std::to_string(seed), document_family_model, "All", "SN-" + std::to_string(seed)};
    auto context = std::make_unique<document_context>();
    context->units = units;
    context->chirp_level_offset = -6.5;
    for (std::size_t s = 0; s < speakers; ++s) context->speakers.push_back(all_speakers()[s]);
    // The date comes from the seed instead of a clock, so it repeats with the seed; seed 1 adds
    // one millisecond to the base.
    const auto date = audio_measurements_metadata::time_point(std::chrono::milliseconds(1765000000000LL + seed));
    doc.measurement_metadata = audio_measurements_metadata(document_family_model, nullptr);
    doc.measurement_metadata.set_measurment_context_and_date(std::move(context), date);
    doc.measurement_metadata.set_mic_eq_range({10.0, 19000.0});
    doc.measure_delays_ms = true;
    doc.distance_units = units;

    std::vector<double> x(points);
    // Spaces the points evenly on a logarithmic axis from 10 up to, but not including, 20000: 4
    // points give 10, about 66.9, 447 and 2991.
    for (std::size_t i = 0; i < points; ++i) x[i] = 10.0 * std::pow(2000.0, double(i) / double(points));
    for (std::size_t p = 0; p < profiles; ++p) {
        auto* profile = all_profiles()[p];
        auto& per_speaker = doc.measurements[profile];
        auto& delays = doc.delays_ms[profile];
        levels_t lv;
        lv.reference_level = {75.0 + p, 0.5};
        customization_info custom;
        custom.room_curve = {60, 2.5, 250, 1.125, 2000, -3.375};
        auto& enables = doc.speaker_mapping.spkr_enables[profile];
        for (std::size_t s = 0; s < speakers; ++s) {
            auto* spkr = all_speakers()[s];
            auto& per_position = per_speaker[spkr];
            for (std::size_t m = 0; m < positions; ++m) {
                std::vector<double> a(points), b(points);
                for (std::size_t i = 0; i < points; ++i) {
                    a[i] = level(rng);
                    b[i] = phase(rng);
                }
                // The axis is copied because all curves share x, while a and b are fresh for each
                // position and can be moved.
                per_position[basic_measurement_position::positions()[m]] =
                    CCurve(CIndexVector(CINDX_FREQUENCY, std::vector<double>(x)),
                           CComplexVector(CVECT_DB_POLAR, std::move(a), std::move(b)), std::string(spkr->name()));
            }
            delays[spkr] = 1.0 + 0.25 * double(s);
            lv.speaker_level[spkr] = {70.0 + level(rng), -0.5 * double(s)};
            // Every third speaker is off: indices 2, 5, 8 and 11, so a twelve-speaker document has
            // center and subwoofer1 among the disabled ones.
            enables[spkr->combination()] = (s % 3) != 2;
            if (spkr->isSub()) {
                custom.subwoofer_combination_infos[spkr->combination()] = {80, subwoofer_info_t::order_t(2), 20, 15};
            } else {
                custom.speaker_combination_infos[spkr->combination()] = {100, speaker_info_t::order_2, 0.707, 18000};
            }
        }
        doc.levels[profile] = lv;
        doc.target_customizations_map[profile] = custom;
        doc.speaker_mapping.profile_enables[profile] = p != 3;
        doc.speaker_mapping.profile_names[profile] = "Room " + std::to_string(p + 1);
        doc.speaker_mapping.source_measurements[profile] = all_profiles()[0];
        // Gives each profile a different progress value: indices 0 to 3 get 3, 4, 5 and 6, so the
        // modulo does not wrap for the four profiles there are.
        doc.profile_progress[profile] = static_cast<file_progress>((p + 3) % 8);
        doc.phase_filters[profile][basic_speaker_combination::fronts()] = {85, 90.0 + double(p)};
    }
    return doc;
}

}  // namespace qor::test
