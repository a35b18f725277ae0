/*
 * Checks how the single values of a document are read from JSON and written back as canonical
 * text. A table of inputs runs through one read-and-write function per value kind, expecting
 * either the canonical text or a failure message. Further tests pin down exception types, what a
 * failed read leaves in its target, and exact round trips of random values. Name lookups depend on
 * the shared qor::user_context::profile: the table test requires it to be null, and a fixture sets
 * it for one test and clears it again. The last test goes through the JSON library's own
 * conversions instead of calling the readers and writers directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/base_target_profile.h"
#include "foundation/atomic_file_writer.h"
#include "file_management/json/json_text.h"
#include "file_management/json/json_value_forms.h"
#include "support/temp_folder.h"

using nlohmann::json;
using testing::HasSubstr;

namespace {

// Reads the text with the reader of one value kind, then writes the value back.
using round_trip = std::function<std::string(const json&)>;

// Builds the read-then-write function for one type. The type must be default constructible, and
// its from_json and to_json are called unqualified, so the compiler picks them by argument type.
// An exception from either step, or from making the text, passes straight to the caller, which is
// how the failing cases are observed.
template <class T>
round_trip through() {
    return [](const json& in) {
        // The braces value-initialise, so a pointer starts as null and an enum as zero instead of
        // holding an indeterminate value.
        T value{};
        from_json(in, value);
        json out;
        to_json(out, value);
        return qor::to_json_text(out);
    };
}

const round_trip version = through<qor::version_t>();
const round_trip device = through<qor::device_information>();
const round_trip curve = through<qor::CCurve>();
const round_trip range = through<qor::frequency_range_t>();
const round_trip progress = through<qor::file_progress>();
const round_trip profile = through<qor::speaker_profile const*>();
const round_trip speaker = through<qor::speaker const*>();
const round_trip group = through<qor::speaker_combination const*>();
const round_trip position = through<qor::measurement_position const*>();
// Frequencies do not go through the template: their reader returns the value instead of filling a
// reference, and the result is written as a plain JSON number.
const round_trip frequency = [](const json& in) { return qor::to_json_text(json(qor::freq_from_json(in))); };

// One row of the table. A row with a null written must have an error text, because the test builds
// a string matcher from it; a row with a written form never has its error looked at.
struct form_case {
    const char* what;
    const round_trip* kind;
    const char* input;
    const char* written;  // the canonical form written back, or null when reading fails
    const char* error;    // a text the failure's what() holds
};

constexpr const char* bad_version = "version strings must have format x.y.z";

// Serves as both input and expected output, so it has to be in canonical form already: keys
// sorted, no spaces, and doubles with a decimal point even when whole.
const char* const curve_text =
    R"({"m_Text":"Front Left","m_cvData":{"ImagVect":[0.0,-1.5],"RealVect":[1.0,0.25],"format":1},)"
    R"("m_ivIndex":{"domain":0,"values":[20.0,20000.0]}})";

// Several rows sit on a limit. 18446744073709551615 is 2^64 - 1 and is kept, while one more is
// refused instead of wrapping to 0. Frequencies are clamped, not refused: -5 gives 0, and
// 4294967296 gives 4294967295, which is 2^32 - 1. Fractions are cut off, so 120.9 gives 120 and
// stage 7.9 becomes stage 7, "done". Stage 99 is accepted and comes back as the first stage,
// whereas an unknown stage name fails. Curve arrays may differ in length and are kept as they are.
const std::vector<form_case> cases = {
    // versions
    {"plain version", &version, R"("1.2.3")", R"("1.2.3")", nullptr},
    {"zero version", &version, R"("0.0.0")", R"("0.0.0")", nullptr},
    {"leading zeros", &version, R"("01.002.3")", R"("1.2.3")", nullptr},
    {"one point after the last component", &version, R"("1.2.3.")", R"("1.2.3")", nullptr},
    {"largest component", &version, R"("18446744073709551615.0.1")", R"("18446744073709551615.0.1")", nullptr},
    {"20-digit component", &version, R"("18446744073709551616.0.0")", nullptr, bad_version},
    {"20 nines", &version, R"("1.99999999999999999999.0")", nullptr, bad_version},
    {"two components", &version, R"("1.2")", nullptr, bad_version},
    {"empty component", &version, R"("1..3")", nullptr, bad_version},
    {"four components", &version, R"("1.2.3.4")", nullptr, bad_version},
    {"letter", &version, R"("1.2.x")", nullptr, bad_version},
    {"prefix", &version, R"("v1.2.3")", nullptr, bad_version},
    {"empty version", &version, R"("")", nullptr, bad_version},
    {"version as number", &version, "123", nullptr, "[json.exception.type_error.302] type must be string, but is number"},
    {"version as null", &version, "null", nullptr, "[json.exception.type_error.302] type must be string, but is null"},
    // device identities
    {"empty identity", &device, R"({"brand_name":"","friendly_name":"","model_name":"","serial_number":""})",
     R"({"brand_name":"","friendly_name":"","model_name":"","serial_number":""})", nullptr},
    {"identity", &device, R"({"serial_number":"S-1","model_name":"M","friendly_name":"Den","brand_name":"B"})",
     R"({"brand_name":"B","friendly_name":"Den","model_name":"M","serial_number":"S-1"})", nullptr},
    {"identity without serial", &device, R"({"brand_name":"","friendly_name":"","model_name":""})", nullptr,
     "[json.exception.out_of_range.403] key 'serial_number' not found"},
    {"identity with a number", &device, R"({"brand_name":"","friendly_name":"","model_name":5,"serial_number":""})",
     nullptr, "[json.exception.type_error.302] type must be string, but is number"},
    {"identity as array", &device, "[]", nullptr, "[json.exception.type_error.304] cannot use at() with array"},
    // curves
    {"curve", &curve, curve_text, curve_text, nullptr},
    {"curve domain 1.9", &curve,
     R"({"m_Text":"","m_cvData":{"ImagVect":[],"RealVect":[],"format":2},"m_ivIndex":{"domain":1.9,"values":[]}})",
     R"({"m_Text":"","m_cvData":{"ImagVect":[],"RealVect":[],"format":2},"m_ivIndex":{"domain":1,"values":[]}})",
     nullptr},
    {"curve arrays of three lengths", &curve,
     R"({"m_Text":"t","m_cvData":{"ImagVect":[1.0],"RealVect":[1.0,2.0,3.0],"format":0},"m_ivIndex":{"domain":0,"values":[1.0,2.0]}})",
     R"({"m_Text":"t","m_cvData":{"ImagVect":[1.0],"RealVect":[1.0,2.0,3.0],"format":0},"m_ivIndex":{"domain":0,"values":[1.0,2.0]}})",
     nullptr},
    {"curve integers in the arrays", &curve,
     R"({"m_Text":"","m_cvData":{"ImagVect":[0],"RealVect":[1],"format":0},"m_ivIndex":{"domain":0,"values":[100]}})",
     R"({"m_Text":"","m_cvData":{"ImagVect":[0.0],"RealVect":[1.0],"format":0},"m_ivIndex":{"domain":0,"values":[100.0]}})",
     nullptr},
    {"curve format as text", &curve,
     R"({"m_Text":"","m_cvData":{"ImagVect":[],"RealVect":[],"format":"rect"},"m_ivIndex":{"domain":0,"values":[]}})",
     nullptr, "[json.exception.type_error.302] type must be number, but is string"},
    {"curve null in the data", &curve,
     R"({"m_Text":"","m_cvData":{"ImagVect":[0.0],"RealVect":[null],"format":0},"m_ivIndex":{"domain":0,"values":[1.0]}})",
     nullptr, "[json.exception.type_error.302] type must be number, but is null"},
    {"curve text in the axis", &curve,
     R"({"m_Text":"","m_cvData":{"ImagVect":[],"RealVect":[],"format":0},"m_ivIndex":{"domain":0,"values":["20"]}})",
     nullptr, "[json.exception.type_error.302] type must be number, but is string"},
    {"curve axis not an array", &curve,
     R"({"m_Text":"","m_cvData":{"ImagVect":[],"RealVect":[],"format":0},"m_ivIndex":{"domain":0,"values":{}}})",
     nullptr, "[json.exception.type_error.302] type must be array, but is object"},
    {"curve without data", &curve, R"({"m_Text":"","m_ivIndex":{"domain":0,"values":[]}})", nullptr,
     "[json.exception.out_of_range.403] key 'm_cvData' not found"},
    {"curve label a number", &curve,
     R"({"m_Text":1,"m_cvData":{"ImagVect":[],"RealVect":[],"format":0},"m_ivIndex":{"domain":0,"values":[]}})",
     nullptr, "[json.exception.type_error.302] type must be string, but is number"},
    // frequencies
    {"frequency", &frequency, "120", "120", nullptr},
    {"frequency in an object", &frequency, R"({"underlying_value":120})", "120", nullptr},
    {"fractional frequency", &frequency, "120.9", "120", nullptr},
    {"frequency true", &frequency, "true", "1", nullptr},
    {"negative frequency", &frequency, "-5", "0", nullptr},
    {"negative fractional frequency", &frequency, "-1e300", "0", nullptr},
    {"huge frequency", &frequency, "5e9", "4294967295", nullptr},
    {"frequency past 32 bits", &frequency, "4294967296", "4294967295", nullptr},
    {"largest frequency", &frequency, "4294967295", "4294967295", nullptr},
    {"frequency empty object", &frequency, "{}", nullptr,
     "[json.exception.type_error.302] type must be number, but is object"},
    {"frequency as text", &frequency, R"("120")", nullptr,
     "[json.exception.type_error.302] type must be number, but is string"},
    {"frequency null", &frequency, "null", nullptr, "[json.exception.type_error.302] type must be number, but is null"},
    {"frequency array", &frequency, "[120]", nullptr,
     "[json.exception.type_error.302] type must be number, but is array"},
    {"frequency object holding text", &frequency, R"({"underlying_value":"120"})", nullptr,
     "[json.exception.type_error.302] type must be number, but is string"},
    // frequency bands
    {"band", &range, R"({"first":5.0,"second":20000.0})", R"({"first":5.0,"second":20000.0})", nullptr},
    {"band of integers", &range, R"({"second":20000,"first":5})", R"({"first":5.0,"second":20000.0})", nullptr},
    {"band without top", &range, R"({"first":5.0})", nullptr, "[json.exception.out_of_range.403] key 'second' not found"},
    {"band with null", &range, R"({"first":null,"second":1.0})", nullptr,
     "[json.exception.type_error.302] type must be number, but is null"},
    // progress stages
    {"stage name", &progress, R"("calculate")", R"("calculate")", nullptr},
    {"first stage", &progress, R"("customizing_context")", R"("customizing_context")", nullptr},
    {"last stage", &progress, R"("done")", R"("done")", nullptr},
    {"stage number", &progress, "4", R"("customizing_levels")", nullptr},
    {"stage fraction", &progress, "7.9", R"("done")", nullptr},
    {"stage true", &progress, "true", R"("measuring")", nullptr},
    {"stage past the table", &progress, "99", R"("customizing_context")", nullptr},
    {"stage capitalised", &progress, R"("Calculate")", nullptr,
     "[json.exception.type_error.302] type must be number, but is string"},
    {"stage null", &progress, "null", nullptr, "[json.exception.type_error.302] type must be number, but is null"},
    // model references, no current profile
    {"profile", &profile, R"("Profile 1")", R"("Profile 1")", nullptr},
    {"speaker", &speaker, R"("Front Left")", R"("Front Left")", nullptr},
    {"group", &group, R"("Fronts")", R"("Fronts")", nullptr},
    {"position", &position, R"("Position 3")", R"("Position 3")", nullptr},
    {"unknown profile", &profile, R"("Profile 9")", nullptr, "Invalid name lookup in basic_speaker_profile::lookup"},
    {"unknown speaker", &speaker, R"("Nobody")", nullptr, "Invalid name lookup in basic_speaker::lookup"},
    {"unknown group", &group, R"("none")", nullptr, "Invalid name lookup in basic_speaker_combination::lookup"},
    {"unknown position", &position, R"("Position 21")", nullptr,
     "Invalid name lookup in basic_measurement_position::lookup"},
    {"profile as number", &profile, "1", nullptr, "[json.exception.type_error.302] type must be string, but is number"},
};

TEST(json_value_forms, every_form_reads_and_writes_back_canonically_or_fails_with_its_text) {
    // The name rows expect the built-in lookups and their messages. A current profile left behind
    // by another test could resolve names differently, so the test stops at once in that case.
    ASSERT_EQ(qor::user_context::profile, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const json in = json::parse(c.input);
        // A written form marks a row that must succeed; a null one sends the row to the failure
        // check below.
        if (c.written != nullptr) {
            EXPECT_EQ((*c.kind)(in), c.written);
            continue;
        }
        try {
            (*c.kind)(in);
            // Records the failure without ending the test, so the remaining rows still run.
            ADD_FAILURE() << "read without failing";
        } catch (const std::exception& e) {
            // Only a part of the message has to match, which leaves room for extra text around it.
            EXPECT_THAT(e.what(), HasSubstr(c.error));
        }
    }
}

TEST(json_value_forms, failures_have_the_expected_exception_types) {
    qor::version_t v{};
    // A malformed version is a standard invalid_argument, unlike a version of the wrong JSON type,
    // which gives the library's type_error.
    EXPECT_THROW(from_json(json("1.2"), v), std::invalid_argument);
    qor::speaker const* s = nullptr;
    EXPECT_THROW(from_json(json("Nobody"), s), qor::lookup_error);
    qor::CCurve c;
    // An empty object lacks the members that a curve needs, so the failure is a missing key and
    // not a wrong type.
    EXPECT_THROW(from_json(json::object(), c), json::out_of_range);
    // An object without "underlying_value" is itself read as the number, hence a type error where
    // a missing key might be expected.
    EXPECT_THROW(qor::freq_from_json(json::object()), json::type_error);
}

TEST(json_value_forms, failed_reads_leave_versions_and_references_unchanged) {
    qor::version_t v{4, 5, 6};
    // The first three components are valid here, and the failure comes only with the fourth.
    EXPECT_ANY_THROW(from_json(json("1.2.3.4"), v));
    // 7 and 8 parse before the third component overflows. Finding 4.5.6 afterwards shows that
    // nothing is stored until the whole string has been accepted.
    EXPECT_ANY_THROW(from_json(json("7.8.99999999999999999999"), v));
    EXPECT_EQ(v, (qor::version_t{4, 5, 6}));

    // Starts from a real profile, not null, so that a reader which cleared the pointer before
    // failing would be noticed.
    qor::speaker_profile const* p = &qor::basic_speaker_profile::profile2;
    EXPECT_ANY_THROW(from_json(json("Profile 9"), p));
    EXPECT_ANY_THROW(from_json(json(3), p));
    EXPECT_EQ(p, &qor::basic_speaker_profile::profile2);

    qor::device_information info{"a", "b", "c", "d"};
    // Only serial_number is missing. The three members that are present must not reach info, or it
    // would end up mixing two devices.
    EXPECT_ANY_THROW(from_json(json{{"friendly_name", "x"}, {"model_name", "y"}, {"brand_name", "z"}}, info));
    EXPECT_EQ(info, (qor::device_information{"a", "b", "c", "d"}));
}

// Unlike versions, references and identities, a curve is not read all or nothing. After a failure
// the object can hold the new axis beside the old data, so a caller must not go on using it as a
// consistent curve.
TEST(json_value_forms, a_curve_failing_in_its_data_keeps_its_old_data_but_has_the_new_label_and_axis) {
    const double x[] = {1.0};
    const double a[] = {7.0};
    qor::CCurve c(1, qor::CINDX_FREQUENCY, qor::CVECT_POLAR, a, nullptr, x);
    c.SetText("old");
    // The label and axis are valid, and "format" is text where a number is needed. The read
    // therefore fails only when it gets to the data.
    const json in = json::parse(
        R"({"m_Text":"new","m_cvData":{"ImagVect":[],"RealVect":[],"format":"x"},"m_ivIndex":{"domain":1,"values":[2.0,3.0]}})");
    EXPECT_ANY_THROW(from_json(in, c));
    EXPECT_EQ(c.GetText(), "new");
    // Domain 1 in the input is CINDX_TIME; the curve was built with CINDX_FREQUENCY, so the change
    // shows that the axis was replaced.
    EXPECT_EQ(c.domain(), qor::CINDX_TIME);
    EXPECT_EQ(c.x(), (std::vector<double>{2.0, 3.0}));
    EXPECT_EQ(c.format(), qor::CVECT_POLAR);
    EXPECT_EQ(c.a(), (std::vector<double>{7.0}));
}

TEST(json_value_forms, written_references_are_names_and_a_missing_one_is_refused) {
    json j;
    to_json(j, qor::basic_speaker::subwoofer1());
    EXPECT_EQ(j, json("Subwoofer 1"));
    // The cast gives the null a type, which selects the speaker writer; a bare nullptr would not
    // say which of the pointer overloads is meant. Refusing null here keeps a reference without a
    // name out of the document.
    EXPECT_THROW(to_json(j, static_cast<qor::speaker const*>(nullptr)), qor::json_write_error);
    EXPECT_THROW(to_json(j, static_cast<qor::speaker_profile const*>(nullptr)), qor::json_write_error);
}

// A family with a profile of its own that the built-in lookups do not know.
class family_profile final : public qor::speaker_profile {
public:
    std::string_view name() const override { return "Zone A"; }
};
// A single object, because the tests tell profiles apart by address.
const family_profile zone_a;

// A minimal target model whose only behaviour of interest is the lookup of profile names. The
// overrides that return {} give empty or null results, so a test that begins to depend on one of
// them has to fill it in first.
class family : public qor::base_target_profile {
public:
    family() : base_target_profile(qor::Brand::ALL, "FAMILY-1", "Family One") {}

    // Tries its own name first and leaves the others to the base class, so the built-in profiles
    // stay reachable: "Zone A" gives zone_a, while "Profile 2" falls through to the base.
    qor::speaker_profile const* speaker_profile_from(std::string_view name) const override {
        if (name == "Zone A") return &zone_a;
        return base_target_profile::speaker_profile_from(name);
    }

    std::unique_ptr<qor::measurement_context> measurement_context_from_json(json const&) const override { return {}; }
    json measurement_context_to_json(qor::measurement_context const&) const override { return {}; }
    qor::target_capabilities const& capabilities() const override { return caps; }
    std::pair<generator, std::unique_ptr<qor::measurement_context>> pre_measurement_commands() const override {
        return {};
    }
    std::pair<generator, std::unique_ptr<qor::quick_measurement_context>> pre_quick_measurement_commands()
        const override {
        return {};
    }
    generator chirp_commands(qor::measurement_context const&, qor::speaker const*, bool) const override { return {}; }
    generator power_on_commands() const override { return {}; }
    generator reserved_commands() const override { return {}; }
    generator exclusive_control_commands(bool, bool, qor::measurement_context const*) const override { return {}; }
    generator upload_commands(std::string, qor::measurement_context const*,
                              qor::upload_arguments const&) const override {
        return {};
    }
    generator erase_commands() const override { return {}; }
    std::vector<std::string_view> property_names() const override { return {}; }
    std::shared_ptr<qor::target_property> lookup_property(std::string_view) const override { return {}; }

    // Held as a member because capabilities() returns a reference, which has to stay valid after
    // the call.
    qor::target_capabilities caps;
};

// Sets the current profile for one test and puts null back.
class with_current_profile : public testing::Test {
protected:
    // The lock covers just the assignment and is released when SetUp returns, so the test body
    // starts without holding the mutex.
    void SetUp() override {
        std::lock_guard lock(qor::user_context::mutex);
        qor::user_context::profile = &model;
    }
    // Runs after a failed test body as well. Without it the shared pointer would outlive the
    // fixture and dangle, and the table test would stop at its check for null.
    void TearDown() override {
        std::lock_guard lock(qor::user_context::mutex);
        qor::user_context::profile = nullptr;
    }
    // A member of the fixture, so it is still alive when TearDown clears the pointer to it.
    family model;
};

TEST_F(with_current_profile, names_resolve_through_the_current_profile_while_the_mutex_is_held) {
    // A document reader holds the mutex for its whole read; the name readers take it again.
    std::lock_guard reading(qor::user_context::mutex);
    qor::speaker_profile const* p = nullptr;
    from_json(json("Zone A"), p);
    EXPECT_EQ(p, &zone_a);
    // The family does not know this name itself, so it proves the fallback to the built-in
    // profiles.
    from_json(json("Profile 2"), p);
    EXPECT_EQ(p, &qor::basic_speaker_profile::profile2);
    // The family overrides the lookup for profiles only; speaker names must still resolve to the
    // built-in objects while it is current.
    qor::speaker const* s = nullptr;
    from_json(json("Center"), s);
    EXPECT_EQ(s, qor::basic_speaker::center());
}

// The counterpart to the fixture test: the same name that gives zone_a with the family current
// must fail here, which shows that it is found through the current profile and not in a global
// table.
TEST(json_value_forms, without_a_current_profile_a_family_name_is_unknown) {
    qor::speaker_profile const* p = nullptr;
    EXPECT_THROW(from_json(json("Zone A"), p), qor::lookup_error);
    EXPECT_EQ(p, nullptr);
}

TEST(json_value_forms, a_curve_holding_a_non_finite_number_is_not_saved_and_the_previous_file_stays) {
    qor::test::temp_folder tmp;
    const auto path = (tmp / "curve.json").string();
    // Puts known content in place first, so that a truncated or replaced file would show up after
    // each refused save.
    qor::test::write_file(path, "previous");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // x is the axis, a the real part and b the imaginary part; member is the JSON pointer expected
    // in the message.
    struct row {
        std::vector<double> x, a, b;
        const char* member;
    };
    // One bad number in each of the three arrays. In the first row the NaN is the second real
    // value, so counting from zero its path is "/m_cvData/RealVect/1".
    const std::vector<row> rows = {
        {{1.0, 2.0}, {0.0, nan}, {0.0, 0.0}, "/m_cvData/RealVect/1"},
        {{1.0, 2.0}, {0.0, 0.0}, {-inf, 0.0}, "/m_cvData/ImagVect/0"},
        {{inf}, {0.0}, {0.0}, "/m_ivIndex/values/0"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.member);
        qor::CCurve c(qor::CIndexVector(qor::CINDX_FREQUENCY, std::vector<double>(r.x)),
                      qor::CComplexVector(qor::CVECT_RECT, std::vector<double>(r.a), std::vector<double>(r.b)));
        json j;
        // Stands outside the try block on purpose: converting to a JSON value has to succeed even
        // with a NaN or infinity inside. The refusal belongs to the next step, making the text.
        to_json(j, c);
        try {
            // Throws before the file writer is reached, which is why the old file survives. The
            // text has to be complete before the write starts.
            const std::string text = qor::to_json_text(j);
            qor::write_file_atomically(path, text);
            ADD_FAILURE() << "saved";
        } catch (const qor::json_write_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::string("\"") + r.member + "\""));
        }
        // Checked after every row, since the rows share one path and an earlier overwrite would
        // spoil the later ones.
        EXPECT_EQ(qor::test::read_file(path), "previous");
    }
}

TEST(json_value_forms, every_written_value_reads_back_equal) {
    // The fixed seed makes a failing round repeat on the next run with the same standard library.
    std::mt19937_64 rng(13);
    std::uniform_int_distribution<int> size(0, 40);
    std::uniform_int_distribution<std::uint64_t> bits;
    // Finite doubles from raw bit patterns: every exponent, denormals and negative zero included.
    auto number = [&] {
        // Draws again when the pattern is an infinity or a NaN. Those are the patterns with all 11
        // exponent bits set, about 1 in 2048, so the loop rarely runs twice.
        for (;;) {
            const std::uint64_t b = bits(rng);
            double d;
            // Copies the bytes, since reading the integer through a double pointer would break the
            // aliasing rules.
            std::memcpy(&d, &b, sizeof d);
            if (std::isfinite(d)) return d;
        }
    };
    auto numbers = [&] {
        // The length can be 0, so empty arrays are covered too.
        std::vector<double> v(static_cast<std::size_t>(size(rng)));
        for (auto& d : v) d = number();
        return v;
    };
    // Domain, format and stage follow the round number modulo 2, 3 and 8. The combinations repeat
    // every 24 rounds, so 200 rounds go through each one at least eight times.
    for (int round = 0; round < 200; ++round) {
        // Arrays of independent lengths, as a damaged or hand-made file may hold them.
        qor::CCurve c;
        c.index() = qor::CIndexVector(static_cast<qor::CINDX_DOMAIN>(round % 2), numbers());
        c.data() = qor::CComplexVector(static_cast<qor::CVECT_FORMAT>(round % 3), numbers(), numbers());
        // The two escaped bytes are the UTF-8 form of one accented letter, so the label also tests
        // text beyond ASCII.
        c.SetText("label \xc3\xa9 " + std::to_string(round));
        // The first component uses the full 64-bit range, so it often has 19 or 20 digits and
        // would lose its last ones if it ever passed through a double.
        const qor::version_t v{bits(rng), bits(rng) % 1000, 0};
        const qor::frequency_range_t band{number(), number()};
        const qor::freq_t f = static_cast<qor::freq_t>(bits(rng));
        const auto stage = static_cast<qor::file_progress>(round % 8);

        json doc;
        to_json(doc["curve"], c);
        to_json(doc["version"], v);
        to_json(doc["band"], band);
        doc["frequency"] = f;
        to_json(doc["stage"], stage);
        // Goes through real text and a fresh parse, not just the JSON value in memory, so the
        // decimal digits written for each double must be enough to restore it exactly.
        const json back = json::parse(qor::to_json_text(doc));

        qor::CCurve c2;
        from_json(back.at("curve"), c2);
        EXPECT_EQ(c2.GetText(), c.GetText());
        EXPECT_EQ(c2.domain(), c.domain());
        EXPECT_EQ(c2.format(), c.format());
        // Compares bytes because == treats 0.0 and -0.0 as equal and would hide a lost sign. Empty
        // vectors are handled first, as their data() may be null and memcmp must not be given a
        // null pointer.
        auto same_bits = [](const std::vector<double>& p, const std::vector<double>& q) {
            return p.size() == q.size() && (p.empty() || std::memcmp(p.data(), q.data(), p.size() * sizeof(double)) == 0);
        };
        EXPECT_TRUE(same_bits(c2.x(), c.x()));
        EXPECT_TRUE(same_bits(c2.a(), c.a()));
        EXPECT_TRUE(same_bits(c2.b(), c.b()));
        qor::version_t v2;
        from_json(back.at("version"), v2);
        EXPECT_EQ(v2, v);
        qor::frequency_range_t band2;
        from_json(back.at("band"), band2);
        EXPECT_EQ(band2, band);
        EXPECT_EQ(qor::freq_from_json(back.at("frequency")), f);
        // Starts as stage 0, so a reader that stored nothing would fail in every round whose stage
        // is not 0.
        qor::file_progress stage2{};
        from_json(back.at("stage"), stage2);
        EXPECT_EQ(stage2, stage);
    }
}

}  // namespace

namespace {

// The document code converts through the library's own conversions; those must find these forms.
TEST(json_value_forms, the_library_conversions_use_these_forms) {
    json j = qor::basic_speaker::left();
    EXPECT_EQ(j, json("Front Left"));
    qor::speaker const* s = nullptr;
    // get_to fills the existing pointer; the result has to be the built-in object itself, compared
    // by address.
    json("Center").get_to(s);
    EXPECT_EQ(s, qor::basic_speaker::center());
    // The library chooses a conversion by the exact static type, so the address is cast to the
    // base pointer type that the writer is made for.
    json p = static_cast<qor::speaker_profile const*>(&qor::basic_speaker_profile::profile3);
    EXPECT_EQ(p, json("Profile 3"));

    EXPECT_EQ(json(qor::file_progress::calculate), json("calculate"));
    EXPECT_EQ(json("done").get<qor::file_progress>(), qor::file_progress::done);
    // Numbers are accepted as stages too, by position counted from zero: 5 is customizing_targets.
    EXPECT_EQ(json(5).get<qor::file_progress>(), qor::file_progress::customizing_targets);

    EXPECT_EQ(json(qor::version_t{1, 20, 300}), json("1.20.300"));
    EXPECT_EQ(json("4.5.6").get<qor::version_t>(), (qor::version_t{4, 5, 6}));
    EXPECT_EQ(json(qor::frequency_range_t{5.0, 20000.0}).dump(), R"({"first":5.0,"second":20000.0})");
    // The expected value lists friendly name, model, brand and serial in member order, which
    // differs from the sorted key order of the JSON. Four different letters make a swap of two
    // members visible.
    EXPECT_EQ((json{{"brand_name", "b"}, {"friendly_name", "f"}, {"model_name", "m"}, {"serial_number", "s"}})
                  .get<qor::device_information>(),
              (qor::device_information{"f", "m", "b", "s"}));
    // The library converts vectors element by element, so this shows that the pointer forms also
    // work inside containers and that the order is kept both ways.
    const std::vector<qor::speaker const*> speakers = {qor::basic_speaker::subwoofer(), qor::basic_speaker::right()};
    EXPECT_EQ(json(speakers).dump(), R"(["Subwoofer","Front Right"])");
    EXPECT_EQ(json::parse(R"(["Subwoofer","Front Right"])").get<std::vector<qor::speaker const*>>(), speakers);
}

}  // namespace
