/*
 * Builds the microphone corrections and divides measured curves by them. One Create takes a
 * built-in table chosen by identifier, the other a calibration file whose name supplies the
 * cipher's numbers. Both keep two curves: a raw one for callers to look at, and a smoothed one
 * that Apply divides by. The file path also applies a gain that depends on the version and, for
 * versions 1 and 2, multiplies by a reference response before smoothing. The curves are fixed once
 * a manager is built.
 */
#include "dsp/calibration/curve_correction_manager.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "dsp/calibration/builtin_correction_rules.h"
#include "dsp/calibration/builtin_response_tables.h"
#include "dsp/calibration/calibration_file.h"
#include "dsp/calibration/calibration_file_name.h"
#include "dsp/dsp_constants.h"
#include "logging/local_logger.h"
#include "logging/outside_text.h"

namespace {
qor::mini_pals::logging::LocalLogger LOG_CAL("Calibration");
}

namespace qor {

namespace {

constexpr int correction_code = 4915;
constexpr double eq_low = 15.0;
constexpr double file_eq_high = 20000.0;

void smooth_correction(CCurve& curve) { curve.SmoothInPlace(3, 25, 5, 24000); }

// Both components of every point must be finite; NaN fails as well as infinity. The frequencies
// are not looked at.
bool all_finite(const CCurve& curve) {
    for (const auto* v : {&curve.a(), &curve.b()})
        for (double value : *v)
            if (!std::isfinite(value)) return false;
    return true;
}

// The exponential turns decibels into a linear factor: 0 dB multiplies by 1, a negative gain by
// less than 1.
void apply_gain_db(CCurve& curve, double db) { curve.Mult(std::exp(db * DB_TO_RMS_FAC), 0); }

// Splits the rows into the separate columns the curve constructor takes. The offset is added to
// levels in dB, so it acts as a gain: a level of 0.5 with offset -128.5 is entered as -128.0.
// Phases pass through unchanged.
CCurve rows_to_curve(const std::vector<response_row>& rows, double level_offset) {
    std::vector<double> x, a, b;
    x.reserve(rows.size());
    a.reserve(rows.size());
    b.reserve(rows.size());
    for (const auto& r : rows) {
        x.push_back(r.frequency);
        a.push_back(r.level + level_offset);
        b.push_back(r.phase);
    }
    return CCurve(rows.size(), CINDX_FREQUENCY, CVECT_DB_POLAR, a.data(), b.data(), x.data());
}

// The correction from a calibration file. Its usable range is the same for every file, 15 Hz to 20
// kHz.
class ManagerImpl : public ICurveCorrectionManager {
public:
    ManagerImpl(int version, CCurve raw, CCurve corrected)
        : version_(version), raw_(std::move(raw)), corrected_(std::move(corrected)) {}

    void Apply(CCurve& curve) const override {
        // The division gets a copy, so corrected_ stays as built whatever Div does to its operand,
        // and one manager can correct many curves.
        CCurve correction = corrected_;
        curve.Div(&correction);
    }
    const CCurve& GetRawCurve() const override { return raw_; }
    int GetCode() const override {
        // The file Create already rejects other versions, so this throws only for a manager built
        // some other way.
        if (version_ < 1 || version_ > 3) throw std::runtime_error(invalid_calibration_file);
        return correction_code;
    }
    double GetExtra() const override { return 0.0; }
    double GetEqLow() const override { return eq_low_; }
    double GetEqHigh() const override { return eq_high_; }

private:
    int version_;
    CCurve raw_;
    CCurve corrected_;
    double eq_low_ = eq_low;
    double eq_high_ = file_eq_high;
};

// The correction from a built-in table. It has no version to test, and its upper limit comes from
// the rule: 2 kHz for the listed internal microphones, 20 kHz otherwise.
class HardCodedManagerImpl : public ICurveCorrectionManager {
public:
    HardCodedManagerImpl(CCurve raw, CCurve corrected, double eq_high)
        : raw_(std::move(raw)), corrected_(std::move(corrected)), eq_high_(eq_high) {}

    void Apply(CCurve& curve) const override {
        CCurve correction = corrected_;
        curve.Div(&correction);
    }
    const CCurve& GetRawCurve() const override { return raw_; }
    int GetCode() const override { return correction_code; }
    double GetExtra() const override { return 0.0; }
    double GetEqLow() const override { return eq_low_; }
    double GetEqHigh() const override { return eq_high_; }

private:
    CCurve raw_;
    CCurve corrected_;
    double eq_low_ = eq_low;
    double eq_high_;
};

}  // namespace

std::unique_ptr<ICurveCorrectionManager> ICurveCorrectionManager::Create(std::string_view microphone_id) {
    const auto rule = find_builtin_correction_rule(microphone_id);
    if (!rule) {
        QOR_LOG_ERROR(LOG_CAL, "No built-in correction for microphone {}", microphone_id);
        throw std::runtime_error("Unrecognized microphone - no correction available");
    }
    // The rule's level offset is already part of the raw curve here, whereas a file's gain goes
    // into the corrected curve alone.
    CCurve raw = rows_to_curve(builtin_table_rows(rule->table), rule->level_offset_db);
    CCurve corrected = raw;
    smooth_correction(corrected);
    QOR_LOG_INFO(LOG_CAL, "Built-in correction for microphone {}", microphone_id);
    return std::make_unique<HardCodedManagerImpl>(std::move(raw), std::move(corrected), rule->eq_high);
}

std::unique_ptr<ICurveCorrectionManager> ICurveCorrectionManager::Create(std::string_view file_name,
                                                                         std::string_view file_path) {
    try {
        unsigned first = 0;
        unsigned second = 0;
        // The numbers come from file_name and not from the path, so file_path may point to a copy
        // with another name, but file_name must still carry the numbers the file was enciphered
        // with.
        if (!ParseFileName(file_name, first, second)) throw std::runtime_error(invalid_calibration_file);
        calibration_data data = parse_calibration_file(read_calibration_file(file_path), first, second);

        const size_t k = data.frequencies.size();
        CCurve raw(k, CINDX_FREQUENCY, CVECT_RECT, data.re.data(), data.im.data(), data.frequencies.data());
        // Gain, reference and smoothing work on this copy, so that GetRawCurve can return the
        // values as the file holds them.
        CCurve corrected = raw;
        switch (data.version) {
            case 3:
                // Version 3 needs no reference response, so its correction stays on the file's own
                // frequencies until smoothing.
                apply_gain_db(corrected, -25.3);
                break;
            case 2:
            case 1: {
                apply_gain_db(corrected, data.version == 2 ? 26.13 : -10.52);
                // The older files are relative to a reference response: the product lies on the
                // reference's grid.
                CCurve product = rows_to_curve(file_version_table_rows(data.version), 0.0);
                // The reference has 281 rows from 10 Hz to about 23.5 kHz, however many points the
                // file has.
                product.Mult(&corrected);
                corrected = std::move(product);
                break;
            }
            // Parsing lets through versions 1 to 3 only; this keeps a version added there from
            // passing without a gain of its own.
            default:
                throw std::runtime_error(invalid_calibration_file);
        }
        smooth_correction(corrected);
        // Values that pass every check of the file can still overflow on the way (parts near the
        // largest double); such a correction would turn every measurement into infinities.
        if (!all_finite(corrected)) throw std::runtime_error(invalid_calibration_file);
        QOR_LOG_INFO(LOG_CAL, "Correction from calibration file {} (version {}, {} points)",
                     qor::mini_pals::logging::outside_text(file_name),
                     data.version, k);
        return std::make_unique<ManagerImpl>(static_cast<int>(data.version), std::move(raw),
                                             std::move(corrected));
    } catch (const std::runtime_error& e) {
        QOR_LOG_ERROR(LOG_CAL, "Calibration file {}: {}", qor::mini_pals::logging::outside_text(file_name), e.what());
        // Rethrows the same exception, so the caller still gets the user's message. Exceptions not
        // derived from std::runtime_error, such as std::bad_alloc, pass without this log line.
        throw;
    }
}

}  // namespace qor
