/*
 * Checks that JSON text is written compactly with sorted keys, and that values which JSON cannot
 * hold are refused with an exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "file_management/json/json_text.h"

using nlohmann::json;

TEST(json_text, compact_sorted_and_refuses_non_finite_numbers_naming_the_member) {
    EXPECT_EQ(qor::to_json_text(json{{"b", 1}, {"a", {1.5, 2}}}), R"({"a":[1.5,2],"b":1})");
    struct row {
        json value;
        const char* member;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Members are named by JSON pointer: the NaN at index 1 of curve.value gives "/curve/value/1",
    // and a bare number gives "/".
    const std::vector<row> rows = {
        {json{{"curve", {{"value", {1.0, NAN, 3.0}}}}}, "/curve/value/1"},
        {json{{"gain", inf}}, "/gain"},
        {json{{"list", json::array({json{{"x", -inf}}})}}, "/list/0/x"},
        {json(NAN), "/"},
    };
    for (const auto& r : rows) {
        try {
            qor::to_json_text(r.value);
            ADD_FAILURE() << "accepted " << r.member;
        } catch (const qor::json_write_error& e) {
            // The quotes are part of the search, so "/" cannot match inside a longer path.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + r.member + "\""), std::string::npos) << e.what();
        }
    }
}

TEST(json_text, invalid_utf8_is_refused) {
    // The byte 0xff never occurs in valid UTF-8.
    EXPECT_THROW(qor::to_json_text(json{{"path", std::string("\xff")}}), json::type_error);
}
