#pragma once
// Results kept beside a test as JSON and compared number by number with a relative tolerance, so
// that work on the speed of a calculation can show that it still gives the same numbers.
//
//     nlohmann::json got;
//     got["fit"] = qor::test::numbers_of(eq);
//     qor::test::expect_matches_reference(QOR_CALC_FIXTURES "/fit_reference.json", got);
//
// With QOR_WRITE_REFERENCE=1 in the environment the file is written from `got` instead (run once
// on code whose results are the reference, and commit the file).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/channel_equalization.h"
#include "dsp/curve.h"

namespace qor::test {

// Long arrays are kept as their size, their sum of magnitudes, their sum of squares and sixteen
// samples spread over them: enough to tell a changed value, small enough to commit.
inline nlohmann::json digest_of(const std::vector<double>& v) {
    if (v.size() <= 32) return v;
    double abs_sum = 0.0, square_sum = 0.0;
    for (double x : v) {
        abs_sum += std::fabs(x);
        square_sum += x * x;
    }
    nlohmann::json samples = nlohmann::json::array();
    for (std::size_t i = 0; i < 16; ++i) samples.push_back(v[i * (v.size() - 1) / 15]);
    return {{"n", v.size()}, {"abs_sum", abs_sum}, {"square_sum", square_sum}, {"samples", samples}};
}

inline nlohmann::json numbers_of(const CCurve& c) {
    return {{"format", static_cast<int>(c.format())}, {"x", digest_of(c.x())}, {"a", digest_of(c.a())},
            {"b", digest_of(c.b())}};
}

inline nlohmann::json numbers_of(const channel_equalization_t& eq) {
    nlohmann::json sections = nlohmann::json::array();
    for (const biquad& s : eq.biquads) sections.push_back({s.b0, s.b1, s.b2, s.a1, s.a2});
    return {{"gain", eq.gain}, {"sections", sections}};
}

// Every numeric array of `j` longer than 32 values replaced by its digest.
inline nlohmann::json digested(const nlohmann::json& j) {
    if (j.is_array()) {
        const bool numeric = j.size() > 32 && std::all_of(j.begin(), j.end(), [](const auto& e) { return e.is_number(); });
        if (numeric) return digest_of(j.get<std::vector<double>>());
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : j) out.push_back(digested(e));
        return out;
    }
    if (j.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [k, v] : j.items()) out[k] = digested(v);
        return out;
    }
    return j;
}

// Numbers agree when they differ by at most `relative` of the larger magnitude; values at the
// level of rounding noise around zero (below 1e-12) agree with each other.
inline void collect_differences(const nlohmann::json& want, const nlohmann::json& got, double relative,
                                const std::string& at, std::vector<std::string>& out) {
    if (want.is_number() && got.is_number()) {
        const double w = want.get<double>(), g = got.get<double>();
        const double d = std::fabs(w - g);
        const bool same = w == g || (std::isnan(w) && std::isnan(g)) ||
                          d <= relative * std::max(std::fabs(w), std::fabs(g)) || d <= 1e-12;
        if (!same) {
            std::ostringstream s;
            s.precision(17);
            s << at << ": reference " << w << ", now " << g;
            out.push_back(s.str());
        }
        return;
    }
    if (want.type() != got.type()) {
        out.push_back(at + ": reference " + want.dump() + ", now " + got.dump());
        return;
    }
    if (want.is_array()) {
        if (want.size() != got.size()) {
            out.push_back(at + ": " + std::to_string(want.size()) + " values in the reference, now " +
                          std::to_string(got.size()));
            return;
        }
        for (std::size_t i = 0; i < want.size(); ++i)
            collect_differences(want[i], got[i], relative, at + "[" + std::to_string(i) + "]", out);
        return;
    }
    if (want.is_object()) {
        for (const auto& [k, v] : want.items()) {
            if (!got.contains(k)) {
                out.push_back(at + "." + k + ": missing now");
                continue;
            }
            collect_differences(v, got.at(k), relative, at + "." + k, out);
        }
        for (const auto& [k, v] : got.items())
            if (!want.contains(k)) out.push_back(at + "." + k + ": not in the reference");
        return;
    }
    if (want != got) out.push_back(at + ": reference " + want.dump() + ", now " + got.dump());
}

inline void expect_matches_reference(const std::string& path, const nlohmann::json& got, double relative = 1e-9) {
    if (const char* w = std::getenv("QOR_WRITE_REFERENCE"); w != nullptr && std::string(w) == "1") {
        std::ofstream(path) << got.dump(1) << '\n';
        ADD_FAILURE() << "wrote the reference " << path << " (unset QOR_WRITE_REFERENCE to compare)";
        return;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in.is_open()) << "no reference at " << path;
    const nlohmann::json want = nlohmann::json::parse(in);
    std::vector<std::string> differences;
    collect_differences(want, got, relative, "", differences);
    std::ostringstream listed;
    for (std::size_t i = 0; i < differences.size() && i < 20; ++i) listed << differences[i] << '\n';
    EXPECT_TRUE(differences.empty()) << differences.size() << " values differ from " << path << ":\n"
                                     << listed.str();
}

}  // namespace qor::test
