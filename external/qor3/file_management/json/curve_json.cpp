/*
 * Turns a curve into a JSON object with a label, an axis and a pair of data arrays, and back.
 * Writing builds the whole object aside and moves it into the target last; reading replaces the
 * label, the axis and the data in turn. Array lengths are not compared here, so a caller that
 * relies on equal lengths checks them itself.
 */
#include "file_management/json/curve_json.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "file_management/json/json_number.h"

namespace qor {

using json = nlohmann::json;

void to_json(json& j, const CCurve& curve) {
    json index = json::object();
    index["domain"] = static_cast<std::int32_t>(curve.domain());
    index["values"] = curve.x();
    json data = json::object();
    data["format"] = static_cast<std::int32_t>(curve.format());
    data["RealVect"] = curve.a();
    data["ImagVect"] = curve.b();
    json out = json::object();
    out["m_Text"] = curve.GetText();
    out["m_ivIndex"] = std::move(index);
    out["m_cvData"] = std::move(data);
    j = std::move(out);
}

void from_json(const json& j, CCurve& curve) {
    curve.SetText(j.at("m_Text").get<std::string>());

    const json& index = j.at("m_ivIndex");
    // Brought to a 32-bit integer before the enum cast, so 2.9 reads as 2.
    const auto domain = static_cast<CINDX_DOMAIN>(saturating_int32(index.at("domain")));
    auto x = index.at("values").get<std::vector<double>>();
    curve.index() = CIndexVector(domain, std::move(x));

    const json& data = j.at("m_cvData");
    const auto format = static_cast<CVECT_FORMAT>(saturating_int32(data.at("format")));
    auto a = data.at("RealVect").get<std::vector<double>>();
    auto b = data.at("ImagVect").get<std::vector<double>>();
    curve.data() = CComplexVector(format, std::move(a), std::move(b));
}

}  // namespace qor
