#pragma once
// Debug dumps of curves as text files in the log folder. The base class is the null writer.

#include <memory>
#include <string>

#include "dsp/curve.h"

namespace qor {

class CCurveWriter {
public:
    virtual ~CCurveWriter() = default;
    virtual void SetPrefix(const std::string&) {}
    virtual void Write(CCurve&) {}
    virtual bool IsEnabled() { return false; }

    // The writer intermediate curves go to: a null writer, so nothing is written.
    static const std::unique_ptr<CCurveWriter> default_writer;
    // A writer that really writes.
    static const std::unique_ptr<CCurveWriter> always_writer;
};

class CCurveWriter_impl : public CCurveWriter {
public:
    void SetPrefix(const std::string& prefix) override { prefix_ = prefix; }
    // Writes "<prefix><text>.txt" (time curves) or "<prefix> <text>.txt" (frequency curves) in
    // the log folder; a frequency curve is converted to dB-polar in place.
    void Write(CCurve& curve) override;
    bool IsEnabled() override { return true; }

private:
    std::string prefix_;
};

}  // namespace qor
