#pragma once
// The microphone correction: every measured response is divided by the microphone's own
// response, from its calibration file or from the built-in tables.

#include <memory>
#include <string_view>

#include "dsp/curve.h"

namespace qor {

class ICurveCorrectionManager {
public:
    virtual ~ICurveCorrectionManager() = default;

    // Divides the curve by the correction on the curve's own grid; the curve is left polar.
    // The correction itself is not touched.
    virtual void Apply(CCurve& curve) const = 0;
    // The correction as read, before gain, table and smoothing.
    virtual const CCurve& GetRawCurve() const = 0;
    virtual int GetCode() const = 0;
    virtual double GetExtra() const = 0;
    // The usable frequency range, Hz.
    virtual double GetEqLow() const = 0;
    virtual double GetEqHigh() const = 0;

    // The built-in correction for a microphone identifier; throws std::runtime_error
    // "Unrecognized microphone - no correction available".
    static std::unique_ptr<ICurveCorrectionManager> Create(std::string_view microphone_id);
    // The correction of a calibration file: `file_name` is the bare name (it carries the two
    // numbers), `file_path` the file that is read. Throws std::runtime_error with the user's
    // message.
    static std::unique_ptr<ICurveCorrectionManager> Create(std::string_view file_name,
                                                           std::string_view file_path);
};

}  // namespace qor
