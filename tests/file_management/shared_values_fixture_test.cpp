/*
 * Reads one JSON file that holds every value form the documents share, writes the values again and
 * expects the same bytes. The read function fills a shared_values member by member and write turns
 * it back, with two list templates for the arrays. A form added to the struct has to go into both
 * functions and the fixture file, or the comparison fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "file_management/json/json_text.h"
#include "file_management/json/json_value_forms.h"
#include "support/temp_folder.h"

using nlohmann::json;

namespace {

// Every shared value form, read from a file in the canonical written form and written again.
struct shared_values {
    qor::frequency_range_t band;
    std::vector<qor::CCurve> curves;
    qor::device_information device;
    qor::freq_t frequency = 0;
    std::vector<qor::speaker_combination const*> groups;
    std::vector<qor::measurement_position const*> positions;
    std::vector<qor::speaker_profile const*> profiles;
    std::vector<qor::speaker const*> speakers;
    std::vector<qor::file_progress> stages;
    qor::version_t version;
};

// The from_json overload is chosen by T, so one template serves curves, stages and pointers to
// named objects. value{} starts pointers as null and stages as zero. An exception from an item
// ends the whole read.
template <class T>
std::vector<T> read_list(const json& array) {
    std::vector<T> out;
    for (const auto& item : array) {
        T value{};
        from_json(item, value);
        out.push_back(value);
    }
    return out;
}

template <class T>
json write_list(const std::vector<T>& values) {
    json out = json::array();
    for (const auto& v : values) {
        json item;
        to_json(item, v);
        out.push_back(std::move(item));
    }
    return out;
}

// Each member is fetched with at(), so a fixture that lacks one throws here and is not read as a
// default value.
shared_values read(const json& j) {
    shared_values s;
    from_json(j.at("band"), s.band);
    s.curves = read_list<qor::CCurve>(j.at("curves"));
    from_json(j.at("device"), s.device);
    s.frequency = qor::freq_from_json(j.at("frequency"));
    s.groups = read_list<qor::speaker_combination const*>(j.at("groups"));
    s.positions = read_list<qor::measurement_position const*>(j.at("positions"));
    s.profiles = read_list<qor::speaker_profile const*>(j.at("profiles"));
    s.speakers = read_list<qor::speaker const*>(j.at("speakers"));
    s.stages = read_list<qor::file_progress>(j.at("stages"));
    from_json(j.at("version"), s.version);
    return s;
}

json write(const shared_values& s) {
    // Added out of key order on purpose: the written text is sorted whatever the order here.
    json j;
    to_json(j["version"], s.version);
    j["stages"] = write_list(s.stages);
    j["speakers"] = write_list(s.speakers);
    j["profiles"] = write_list(s.profiles);
    j["positions"] = write_list(s.positions);
    j["groups"] = write_list(s.groups);
    j["frequency"] = s.frequency;
    to_json(j["device"], s.device);
    j["curves"] = write_list(s.curves);
    to_json(j["band"], s.band);
    return j;
}

TEST(shared_values_fixture, reads_and_writes_back_byte_identical) {
    const std::string text = qor::test::read_file(QOR_FILE_MANAGEMENT_FIXTURES "/shared_values.json");
    ASSERT_FALSE(text.empty());
    const shared_values s = read(json::parse(text));
    EXPECT_EQ(s.curves.size(), 3u);
    EXPECT_EQ(s.speakers.at(2), qor::basic_speaker::t55k_left());
    // The largest unsigned 64-bit number. It would not survive a detour through a signed integer
    // or a double.
    EXPECT_EQ(s.version.major, 18446744073709551615ull);
    // The comparison is exact, so the fixture must not end with a newline, which to_json_text does
    // not add.
    EXPECT_EQ(qor::to_json_text(write(s)), text);
}

}  // namespace
