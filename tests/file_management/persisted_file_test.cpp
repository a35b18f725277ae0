/*
 * Checks that a persisted_file survives the trip to JSON text and back, and pins how the reader
 * treats older, odd and damaged input. Many cases start from the JSON of a made document, change
 * one member and read the result, so a failure points at that member. The names in a document
 * resolve against an installed family, and a successful read leaves the document's model current
 * in qor::user_context. The fixture therefore installs the family before its first case and clears
 * the current profile after each one. For a failed read or write the cases look at the message and
 * at what the target holds afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "file_management/calibration_meta_data.h"
#include "file_management/json/json_text.h"
#include "file_management/persisted_file.h"
#include "file_management/user_context.h"
#include "support/profiles/document_family.h"
#include "support/temp_folder.h"

using nlohmann::json;
using qor::persisted_file;

namespace {

// Uses the same to_json that some cases call directly, so an exception from the writer passes
// straight through to the case. The result is text because the round trip cases compare bytes,
// where key order and number format count too.
std::string write_text(const persisted_file& doc) {
    json j;
    to_json(j, doc);
    return qor::to_json_text(j);
}

// The document starts default-constructed, so a member that a read leaves alone, such as
// distance_units, holds its default here and not the value of the document that was written.
persisted_file read_text(const std::string& text) {
    persisted_file doc;
    from_json(json::parse(text), doc);
    return doc;
}

// The profile dictionaries have pointers as keys, so the cases find an entry only if the reader
// turns a profile's name into a pointer to these shared objects. In the JSON of small_document,
// entry 0 of levels belongs to P1.
qor::speaker_profile const* P1 = &qor::basic_speaker_profile::profile1;
qor::speaker_profile const* P2 = &qor::basic_speaker_profile::profile2;

class persisted_file_test : public testing::Test {
protected:
    // Runs once for the suite, not per case. Every later case relies on the family still being
    // there, so a case must not take it out again.
    static void SetUpTestSuite() { qor::test::install_document_family(); }
    // The current profile is process-wide and outlives the case that read a document. Without this
    // reset a later case could see the profile of an earlier one. The mutex is the one that the
    // cases below hold when they look at the pointer.
    void TearDown() override {
        std::lock_guard lock(qor::user_context::mutex);
        qor::user_context::profile = nullptr;
    }

    // A small valid document as JSON, to be damaged by the cases.
    static json small_document() { return json::parse(write_text(qor::test::make_document(2, 2, 1, 3))); }

    // Gives the exception's text, or an empty string when the read succeeds. The callers search
    // the result for a non-empty text, so damage that the reader accepts makes them fail instead
    // of slipping through.
    static std::string read_error(const json& j) {
        persisted_file doc;
        try {
            from_json(j, doc);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
};

// The text comparison covers the whole record at once. The member comparisons after it are still
// needed: a value that the writer left out and the reader did not miss would give the same text
// twice, and only a look at the original document shows the loss.
TEST_F(persisted_file_test, a_record_in_normal_form_reads_back_to_the_same_text) {
    const auto doc = qor::test::make_document(3, 5, 2, 17, 4);
    const std::string first = write_text(doc);
    const persisted_file read = read_text(first);
    EXPECT_EQ(write_text(read), first);
    EXPECT_EQ(read.levels, doc.levels);
    EXPECT_EQ(read.speaker_mapping, doc.speaker_mapping);
    EXPECT_EQ(read.target_customizations_map, doc.target_customizations_map);
    EXPECT_EQ(read.profile_progress, doc.profile_progress);
    EXPECT_EQ(read.phase_filters, doc.phase_filters);
    EXPECT_EQ(read.delays_ms, doc.delays_ms);
    EXPECT_EQ(read.info, doc.info);
    EXPECT_EQ(read.measurement_metadata.get_measurement_date(), doc.measurement_metadata.get_measurement_date());
    EXPECT_TRUE(read.measurement_metadata.get_measurement_context()->equals(
        *doc.measurement_metadata.get_measurement_context()));
    // One curve is followed through the three nested dictionaries: profile, speaker, position. Its
    // grid and both data arrays are compared with no tolerance, so the text must carry enough
    // digits to restore each number exactly.
    const auto& curve = read.measurements.at(P2).at(qor::basic_speaker::center()).begin()->second;
    const auto& original = doc.measurements.at(P2).at(qor::basic_speaker::center()).begin()->second;
    EXPECT_EQ(curve.x(), original.x());
    EXPECT_EQ(curve.a(), original.a());
    EXPECT_EQ(curve.b(), original.b());
}

TEST_F(persisted_file_test, any_record_settles_after_one_read_its_second_and_third_writes_are_identical) {
    auto doc = qor::test::make_document(2, 3, 1, 4);
    // Out of normal form in every way a read changes a record.
    doc.measurement_metadata.set_measurment_context_and_date(
        doc.measurement_metadata.get_measurement_context()->clone(),
        qor::audio_measurements_metadata::time_point(std::chrono::microseconds(1234567891)));
    // Each of the six values is off its step or out of its range. The read brings 83 to 80, 2.3 to
    // 2.25, 305 to 300, -1 to 0, 10001 to 10000 and 2.99 to 2.875, as checked below.
    doc.target_customizations_map[P1].room_curve = {83, 2.3, 305, -1, 10001, 2.99};
    doc.profile_progress[P2] = static_cast<qor::file_progress>(99);
    doc.measure_delays_ms = false;
    // The first text is made from values that no read has adjusted yet, so it may differ from the
    // second and is not compared. From the second on, each text comes from a document that was
    // itself read, and nothing may change any more.
    const std::string first = write_text(doc);
    const std::string second = write_text(read_text(first));
    const std::string third = write_text(read_text(second));
    EXPECT_EQ(second, third);
    const auto settled = read_text(second);
    EXPECT_EQ(settled.target_customizations_map.at(P1).room_curve,
              (qor::advanced_room_curve_t{80, 2.25, 300, 0.0, 10000, 2.875}));
    EXPECT_EQ(settled.profile_progress.at(P2), qor::file_progress::customizing_context);
    EXPECT_TRUE(settled.delays_ms.empty());
    // The file keeps whole milliseconds and the time point counts microseconds: 1234567891 is
    // written as 1234567 and read back as 1234567000, so the last 891 microseconds are lost at the
    // first write.
    EXPECT_EQ(settled.measurement_metadata.get_measurement_date().time_since_epoch().count(), 1234567000);
}

TEST_F(persisted_file_test, the_older_layout_reads_every_legacy_form_and_is_written_in_the_current_one) {
    // The whole file is read by the same from_json as a current document; the caller does not say
    // which layout it has. The checks below each take up one legacy form.
    const json older = json::parse(qor::test::read_file(std::string(QOR_FILE_MANAGEMENT_FIXTURES) + "/older_layout.qor3"));
    persisted_file doc;
    from_json(older, doc);

    EXPECT_EQ(doc.info.friendly_name, "Den");
    const auto& meta = doc.measurement_metadata;
    EXPECT_EQ(meta.get_code_name(), qor::test::document_family_model);
    EXPECT_EQ(meta.get_mic_eq_range(), (qor::frequency_range_t{8.0, 18000.5}));
    // Milliseconds in the file, microseconds in the time point, hence the factor of 1000.
    EXPECT_EQ(meta.get_measurement_date().time_since_epoch().count(), 1700000000123LL * 1000);
    // An ASSERT, because the next line dereferences the pointer and a null one would end the whole
    // test program.
    ASSERT_NE(meta.get_measurement_context(), nullptr);
    EXPECT_EQ(meta.get_measurement_context()->get_distance_units(), qor::distance_units::Imperial);
    // Measurements come from inside the metadata object.
    const auto& fl = doc.measurements.at(P1).at(qor::basic_speaker::left());
    EXPECT_EQ(fl.at(&qor::basic_measurement_position::position1).a(), (std::vector<double>{-3.0, -4.25}));
    EXPECT_TRUE(doc.measurements.at(P1).contains(qor::basic_speaker::subwoofer1()));
    // No "delays_ms": no delays, whatever "measure_delays_ms" says.
    EXPECT_FALSE(doc.measure_delays_ms);
    EXPECT_TRUE(doc.delays_ms.empty());
    // "same_as": enabled exactly where a profile is its own source; the repeated key is skipped.
    EXPECT_EQ(doc.speaker_mapping.profile_enables, (qor::dictionary<qor::speaker_profile const*, bool>{{P1, true}, {P2, false}}));
    EXPECT_EQ(doc.speaker_mapping.profile_names,
              (qor::dictionary<qor::speaker_profile const*, std::string>{{P1, "Profile1"}, {P2, "Profile2"}}));
    EXPECT_TRUE(doc.speaker_mapping.spkr_enables.at(P2).empty());  // null dictionary
    EXPECT_FALSE(doc.speaker_mapping.spkr_enables.at(P1).at(qor::basic_speaker_combination::subwoofer1()));
    // "room_gain", "max_eq_fs_value", frequencies as objects, booleans and floats, ordinals as floats.
    const auto& c1 = doc.target_customizations_map.at(P1);
    EXPECT_EQ(c1.room_curve, (qor::advanced_room_curve_t{50, 0.0, 200, 3.25, 100, 0.0}));
    const auto& fronts = c1.speaker_combination_infos.at(qor::basic_speaker_combination::fronts());
    EXPECT_EQ(fronts, (qor::speaker_info_t{80, qor::speaker_info_t::order_2, 0.7, 12000}));
    const auto& sub = c1.subwoofer_combination_infos.at(qor::basic_speaker_combination::subwoofer1());
    EXPECT_EQ(sub, (qor::subwoofer_info_t{120, qor::subwoofer_info_t::order_t(2), 1, 15}));
    const auto& c2 = doc.target_customizations_map.at(P2);
    EXPECT_EQ(c2.room_curve, (qor::advanced_room_curve_t{80, 2.25, 150, 6.0, 1200, -3.375}));
    EXPECT_EQ(c2.speaker_combination_infos.at(qor::basic_speaker_combination::fronts()).max_eq_fs, 16000u);
    // "progress" goes to the enabled profiles only.
    EXPECT_EQ(doc.profile_progress,
              (qor::dictionary<qor::speaker_profile const*, qor::file_progress>{{P1, qor::file_progress::customizing_levels}}));
    EXPECT_TRUE(doc.phase_filters.empty());

    // Writing the document just read must give only the current layout. The expected text is kept
    // in a second fixture, so a change to the writer's format shows up here as a difference in the
    // text.
    const std::string written = write_text(doc);
    const std::string expected =
        qor::test::read_file(std::string(QOR_FILE_MANAGEMENT_FIXTURES) + "/older_layout_rewritten.qor3");
    // The fixture ends with a newline that to_json_text does not produce, so one is added before
    // the comparison.
    EXPECT_EQ(written + "\n", expected);
    const json current = json::parse(written);
    // These hold whatever the expected fixture contains: even if that file were regenerated from
    // the writer's output, older members creeping back into it would still be caught here.
    EXPECT_FALSE(current.contains("original_measurements"));
    EXPECT_FALSE(current.at("speaker_mapping").contains("same_as"));
    EXPECT_FALSE(current.contains("progress"));
}

TEST_F(persisted_file_test, writing_follows_the_encoding_rules) {
    auto doc = qor::test::make_document(1, 1, 1, 2);
    doc.measure_delays_ms = false;
    json j = json::parse(write_text(doc));
    EXPECT_EQ(j.at("measure_delays_ms"), false);
    EXPECT_FALSE(j.contains("delays_ms"));  // stored delays are not written

    doc.measure_delays_ms = true;
    doc.delays_ms = {};
    doc.phase_filters = {};
    doc.profile_progress = {{P1, static_cast<qor::file_progress>(99)}};
    j = json::parse(write_text(doc));
    // An empty dictionary is written as an empty array and not left out. For the delays this
    // matters: a document without "delays_ms" is read as one with the delays turned off, so
    // leaving the member out would lose the flag that is true here.
    EXPECT_EQ(j.at("delays_ms"), json::array());
    EXPECT_EQ(j.at("phase_filters"), json::array());
    // A stage outside the known ones is written under a known name, not as its number. The reader
    // takes a plain 99 as it is, so it is the writer that ends the life of such a value.
    EXPECT_EQ(j.at("profile_progress")[0].at("value"), "customizing_context");

    // The conversion to milliseconds cuts towards zero on both sides of the epoch. -1999
    // microseconds gives -1, where rounding down would give -2, and -999 gives 0, not -1.
    for (const auto& [us, ms] : std::vector<std::pair<long long, long long>>{{999, 0}, {-999, 0}, {1999, 1}, {-1999, -1}}) {
        doc.measurement_metadata.set_measurment_context_and_date(
            doc.measurement_metadata.get_measurement_context()->clone(),
            qor::audio_measurements_metadata::time_point(std::chrono::microseconds(us)));
        j = json::parse(write_text(doc));
        EXPECT_EQ(j.at("measurement_metadata").at("measurement_date"), ms) << us;
    }
    // The parser tells number kinds apart by their text: a level must be written with a fraction
    // or exponent to come back as a float, and a frequency as plain digits to come back as
    // unsigned.
    EXPECT_TRUE(j.at("levels")[0].at("value").at("reference_level").at("db_spl").is_number_float());
    EXPECT_TRUE(j.at("target_customizations_map")[0].at("value").at("room_curve").at("room_gain_f_mid").is_number_unsigned());
}

TEST_F(persisted_file_test, a_record_the_writer_cannot_store_leaves_the_output_untouched) {
    // The output starts with a member that no document has, so a writer that clears or fills it
    // before it throws is noticed by the comparison at the end.
    const json before = {{"kept", true}};
    auto doc = qor::test::make_document(1, 1, 1, 2);
    doc.measurement_metadata.set_code_name("NO-SUCH-MODEL");
    json out = before;
    try {
        to_json(out, doc);
        // Reached only if to_json returns normally. FAIL leaves the test by return and not by an
        // exception, so the catch below does not swallow it.
        FAIL() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid/Unsupported model");
    }
    EXPECT_EQ(out, before);

    // The model is a known one here, so the lookup that stopped the first document cannot be the
    // reason for this exception; what the document lacks is a measurement context.
    persisted_file no_context;
    no_context.measurement_metadata.set_code_name(qor::test::document_family_model);
    EXPECT_THROW(to_json(out, no_context), std::runtime_error);
    EXPECT_EQ(out, before);
}

TEST_F(persisted_file_test, reading_edge_cases) {
    // A row damages a fresh small document with change, and check then looks at what the reader
    // made of it. The name goes into the failure trace, as all rows share the same loop.
    struct row {
        const char* name;
        std::function<void(json&)> change;
        std::function<void(const persisted_file&)> check;
    };
    // Picks the first speaker combination of the first profile, the entry that the rows reach in
    // the JSON by index 0 at both levels. Rows and lambda have to stay in step: a row that damages
    // another entry would be checked against an unchanged one.
    auto group = [](const persisted_file& d) -> const qor::speaker_info_t& {
        return d.target_customizations_map.at(P1).speaker_combination_infos.begin()->second;
    };
    const std::vector<row> rows = {
        {"date 7 ms", [](json& j) { j["measurement_metadata"]["measurement_date"] = 7; },
         [](const persisted_file& d) { EXPECT_EQ(d.measurement_metadata.get_measurement_date().time_since_epoch().count(), 7000); }},
        {"date 7.9 ms", [](json& j) { j["measurement_metadata"]["measurement_date"] = 7.9; },
         [](const persisted_file& d) { EXPECT_EQ(d.measurement_metadata.get_measurement_date().time_since_epoch().count(), 7000); }},
        {"a date beyond the clock saturates", [](json& j) { j["measurement_metadata"]["measurement_date"] = 1e300; },
         [](const persisted_file& d) { EXPECT_GT(d.measurement_metadata.get_measurement_date().time_since_epoch().count(), 0); }},
        {"max_eq_fs absent gives 5000",
         [](json& j) { j["target_customizations_map"][0]["value"]["speaker_combination_infos"][0]["value"].erase("max_eq_fs"); },
         [&](const persisted_file& d) { EXPECT_EQ(group(d).max_eq_fs, 5000u); }},
        {"frequency as an object", [](json& j) { j["target_customizations_map"][0]["value"]["speaker_combination_infos"][0]["value"]["fx"] = {{"underlying_value", 120}}; },
         [&](const persisted_file& d) { EXPECT_EQ(group(d).fx, 120u); }},
        {"frequency as a boolean", [](json& j) { j["target_customizations_map"][0]["value"]["speaker_combination_infos"][0]["value"]["fx"] = true; },
         [&](const persisted_file& d) { EXPECT_EQ(group(d).fx, 1u); }},
        {"a negative frequency is held to 0", [](json& j) { j["target_customizations_map"][0]["value"]["speaker_combination_infos"][0]["value"]["fx"] = -80; },
         [&](const persisted_file& d) { EXPECT_EQ(group(d).fx, 0u); }},
        {"repeated key keeps the first", [](json& j) {
             // The copy has the key of the first entry, P1, but a level of 1.0. After the read
             // there are still two levels and P1 has its 75.0, so the later entry is skipped and
             // does not overwrite.
             auto first = j["levels"][0];
             first["value"]["reference_level"]["db_spl"] = 1.0;
             j["levels"].push_back(first);
         },
         [](const persisted_file& d) { EXPECT_EQ(d.levels.size(), 2u); EXPECT_EQ(d.levels.at(P1).reference_level.db_spl, 75.0); }},
        {"progress done for the enabled profiles", [](json& j) { j["profile_progress"] = json::array(); j["progress"] = "done"; },
         [](const persisted_file& d) {
             // Both profiles of the small document are enabled, so the single older "progress"
             // value goes to both. An empty "profile_progress" does not stop it from being used.
             EXPECT_EQ(d.profile_progress, (qor::dictionary<qor::speaker_profile const*, qor::file_progress>{{P1, qor::file_progress::done}, {P2, qor::file_progress::done}}));
         }},
        {"progress 3", [](json& j) { j.erase("profile_progress"); j["progress"] = 3; },
         [](const persisted_file& d) { EXPECT_EQ(d.profile_progress.at(P1), qor::file_progress::customizing_enables); }},
        {"stage 99 reads as 99", [](json& j) { j["profile_progress"][0]["value"] = 99; },
         [](const persisted_file& d) { EXPECT_EQ(static_cast<int>(d.profile_progress.at(P1)), 99); }},
        {"null dictionaries are empty", [](json& j) { j["levels"] = nullptr; j["phase_filters"] = nullptr; j["measurements"] = nullptr; },
         [](const persisted_file& d) { EXPECT_TRUE(d.levels.empty()); EXPECT_TRUE(d.phase_filters.empty()); EXPECT_TRUE(d.measurements.empty()); }},
        {"curves whose arrays agree in length are read, empty ones too", [](json& j) {
             // The indexes go down through profile, speaker and position to one curve. All three
             // arrays are emptied together, since emptying only one would be refused as a
             // difference in length.
             auto& c = j["measurements"][0]["value"][0]["value"][0]["value"];
             c["m_ivIndex"]["values"] = json::array();
             c["m_cvData"]["RealVect"] = json::array();
             c["m_cvData"]["ImagVect"] = json::array();
         },
         [](const persisted_file& d) {
             const auto& c = d.measurements.at(P1).begin()->second.begin()->second;
             EXPECT_TRUE(c.empty());
         }},
        {"unknown members are ignored", [](json& j) { j["something_new"] = {1, 2, 3}; },
         [](const persisted_file& d) { EXPECT_EQ(d.levels.size(), 2u); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Parsed anew for each row, so that one row's change cannot reach the next.
        json j = small_document();
        r.change(j);
        persisted_file doc;
        // An ASSERT, since check would otherwise look at a document that was not fully read. It
        // returns from the test, so the rows after a failing one do not run.
        ASSERT_NO_THROW(from_json(j, doc));
        r.check(doc);
        // What was accepted must also be storable, including the odd values such as the saturated
        // date and stage 99.
        EXPECT_NO_THROW(write_text(doc));
    }
}

TEST_F(persisted_file_test, refusals_carry_the_library_texts) {
    // The text need only be a part of the message, so the wording around it may differ. For a
    // missing member the rows give just the member's name, which the library puts into the message
    // of a failed at().
    struct row {
        const char* name;
        std::function<void(json&)> change;
        const char* text;
    };
    // The rows also mark where leniency ends. A boolean is accepted as a frequency but not as a
    // level or an ordinal. An unknown stage name is reported as a string where a number was
    // wanted, so a string that is no known name ends in the number conversion.
    const std::vector<row> rows = {
        {"no metadata", [](json& j) { j.erase("measurement_metadata"); }, "measurement_metadata"},
        {"unknown model", [](json& j) { j["measurement_metadata"]["model_name"] = "XYZ"; }, "error: target profile lookup failed"},
        {"delays without the flag", [](json& j) { j.erase("measure_delays_ms"); }, "measure_delays_ms"},
        {"progress name unknown", [](json& j) { j["profile_progress"][0]["value"] = "later"; }, "type must be number, but is string"},
        {"boolean for a level", [](json& j) { j["levels"][0]["value"]["reference_level"]["db_spl"] = true; }, "type must be number, but is boolean"},
        {"boolean for an ordinal", [](json& j) { j["target_customizations_map"][0]["value"]["speaker_combination_infos"][0]["value"]["high_pass_order_ordinal"] = false; }, "type must be number, but is boolean"},
        {"frequency object without its value", [](json& j) { j["target_customizations_map"][0]["value"]["speaker_combination_infos"][0]["value"]["fx"] = json::object(); }, "type must be number, but is object"},
        {"null level", [](json& j) { j["levels"][0]["value"]["reference_level"]["db_offset"] = nullptr; }, "type must be number, but is null"},
        {"null info", [](json& j) { j["info"] = nullptr; }, "cannot use at() with null"},
        {"null date", [](json& j) { j["measurement_metadata"]["measurement_date"] = nullptr; }, "type must be number, but is null"},
        {"entry without value", [](json& j) { j["levels"][0].erase("value"); }, "value"},
        {"subwoofer without high_pass_freq", [](json& j) {
             // The entry is complete apart from "high_pass_freq", so the exception can only be
             // about that member. It replaces the whole subwoofer list of the first profile.
             j["target_customizations_map"][0]["value"]["subwoofer_combination_infos"] =
                 json::array({{{"key", "Subwoofer 1"}, {"value", {{"fx", 80}, {"min_eq_freq", 15}, {"high_pass_order_ordinal", 0}}}}});
         }, "high_pass_freq"},
        {"unknown speaker", [](json& j) { j["levels"][0]["value"]["speaker_level"][0]["key"] = "Nobody"; }, "Invalid name lookup in basic_speaker::lookup"},
        {"a string where a model name belongs", [](json& j) { j["measurement_metadata"]["model_name"] = 5; }, "type must be string, but is number"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        json j = small_document();
        r.change(j);
        const std::string error = read_error(j);
        EXPECT_NE(error.find(r.text), std::string::npos) << error;
    }
}

// Calculations index a curve's grid and data arrays together: a document whose curve arrays
// differ in length is damaged, wherever the curve sits.
TEST_F(persisted_file_test, curves_whose_arrays_differ_in_length_are_refused) {
    struct row {
        const char* name;
        const char* array;  // the member of the first curve that is damaged
        json value;
        const char* counts;
    };
    // Curves of the small document have three points, so an undamaged one would count 3, 3 and 3,
    // and each row changes exactly one of the counts. A braced list makes a JSON array even with
    // one element: {1.0} is an array of one number, which gives "RealVect 1".
    const std::vector<row> rows = {
        {"short ImagVect", "ImagVect", {0.5, 0.25}, "(m_ivIndex values 3, RealVect 3, ImagVect 2)"},
        {"empty ImagVect", "ImagVect", json::array(), "(m_ivIndex values 3, RealVect 3, ImagVect 0)"},
        {"short RealVect", "RealVect", {1.0}, "(m_ivIndex values 3, RealVect 1, ImagVect 3)"},
        {"long RealVect", "RealVect", {1.0, 2.0, 3.0, 4.0}, "(m_ivIndex values 3, RealVect 4, ImagVect 3)"},
        {"short grid", "values", {20.0, 40.0}, "(m_ivIndex values 2, RealVect 3, ImagVect 3)"},
        {"empty grid", "values", json::array(), "(m_ivIndex values 0, RealVect 3, ImagVect 3)"},
    };
    // The grid lies under another parent than the two data arrays, so its short name needs a case
    // of its own. The return type must stay a reference: the callers assign through it, and a copy
    // would leave the document undamaged.
    auto member = [](json& curve, const char* array) -> json& {
        return std::string(array) == "values" ? curve["m_ivIndex"]["values"] : curve["m_cvData"][array];
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        json j = small_document();
        // The last curve of the last speaker, so that the curves read before it were good.
        auto& positions = j["measurements"].back()["value"].back()["value"];
        member(positions.back()["value"], r.array) = r.value;
        const std::string error = read_error(j);
        EXPECT_NE(error.find("corrupted curve: its arrays differ in length"), std::string::npos) << error;
        EXPECT_NE(error.find(r.counts), std::string::npos) << error;

        // The older layout keeps its measurements inside the metadata; they are checked the same.
        json older = small_document();
        member(older["measurements"][0]["value"][0]["value"][0]["value"], r.array) = r.value;
        // The older form is put together from the current one: the metadata goes under
        // "original_measurements" and the curves into a member of the same name inside it. Both
        // are copied before the erase calls, as operator[] on an erased member would only insert a
        // null.
        older["original_measurements"] = older["measurement_metadata"];
        older["original_measurements"]["original_measurements"] = older["measurements"];
        older.erase("measurement_metadata");
        older.erase("measurements");
        EXPECT_NE(read_error(older).find(r.counts), std::string::npos) << read_error(older);
    }
}

// Nothing the program holds may become a file it would refuse to open.
TEST_F(persisted_file_test, a_curve_whose_arrays_differ_in_length_is_not_written) {
    auto doc = qor::test::make_document(1, 1, 1, 4);
    auto& curve = doc.measurements.begin()->second.begin()->second.begin()->second;
    // Makes sure of the starting length, so that pop_back leaves exactly the 3 that the expected
    // message counts against 4 and 4.
    ASSERT_EQ(curve.b().size(), 4u);
    curve.b().pop_back();
    const json before = {{"kept", true}};
    json out = before;
    try {
        to_json(out, doc);
        FAIL() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "corrupted curve: its arrays differ in length (m_ivIndex values 4, RealVect 4, ImagVect 3)");
    }
    EXPECT_EQ(out, before);
}

TEST_F(persisted_file_test, an_unknown_model_stores_nothing_and_leaves_no_current_profile) {
    json j = small_document();
    j["measurement_metadata"]["model_name"] = "XYZ";
    persisted_file doc;
    // A marker that a read would overwrite. It is still there after the exception, which shows
    // that the model is looked up before anything is stored in the document.
    doc.info.friendly_name = "before";
    EXPECT_THROW(from_json(j, doc), std::invalid_argument);
    EXPECT_EQ(doc.info.friendly_name, "before");
    std::lock_guard lock(qor::user_context::mutex);
    EXPECT_EQ(qor::user_context::profile, nullptr);
}

TEST_F(persisted_file_test, a_read_keeps_the_distance_unit_and_the_current_profile_is_the_documents) {
    persisted_file doc;
    // from_json fills an existing document in place, and this member must come out as it went in.
    // It is set before the read because the unit belongs to the caller's document and is not taken
    // from the JSON.
    doc.distance_units = qor::distance_units::Metric;
    from_json(small_document(), doc);
    EXPECT_EQ(doc.distance_units, qor::distance_units::Metric);
    std::lock_guard lock(qor::user_context::mutex);
    ASSERT_NE(qor::user_context::profile, nullptr);
    EXPECT_EQ(qor::user_context::profile->name(), qor::test::document_family_model);
}

TEST_F(persisted_file_test, room_curve_normalisation) {
    using rc = qor::advanced_room_curve_t;
    // In these rows gains go down to a multiple of 0.125: 2.99 is 23.92 steps and becomes 23,
    // which is 2.875, while -3.3 is -26.4 steps and becomes -27, which is -3.375. Values beyond a
    // limit are held to it, as 7 to 6, -1 to 0 and -13 to -12. The first frequency has a lower
    // limit too, so 7 becomes 20, but a last frequency of 0 stays 0.
    const std::vector<std::pair<rc, rc>> rows = {
        {{83, 7, 155, -1, 10001, -13}, {80, 6, 150, 0, 10000, -12}},
        {{52, 2.3, 305, 2.3, 1234, -3.3}, {50, 2.25, 300, 2.25, 1200, -3.375}},
        {{7, 0, 150, 0, 0, 2.99}, {20, 0, 150, 0, 0, 2.875}},
    };
    for (const auto& [in, out] : rows) {
        EXPECT_EQ(qor::normalized_room_curve(in), out);
    }
}

TEST(calibration_meta_data, json_form) {
    qor::calibration_meta_data m{"UMIK", -18.5, 92.25};
    json j;
    to_json(j, m);
    // The keys come out sorted. Both numbers are exact in binary, so their shortest text is the
    // one given here.
    EXPECT_EQ(qor::to_json_text(j), R"({"name":"UMIK","sensitivity":-18.5,"signal_noise_ratio":92.25})");
    qor::calibration_meta_data back;
    from_json(j, back);
    EXPECT_EQ(back, m);
    // With one member gone the read must throw, and the object that held a full set of values must
    // still equal m afterwards.
    j.erase("sensitivity");
    EXPECT_THROW(from_json(j, back), json::out_of_range);
    EXPECT_EQ(back, m);
}

}  // namespace
