/*
 * Dumps a curve to a text file, choosing the layout by domain: time curves give two columns, all
 * others three. Problems finding the path or opening the file end the write silently, so callers
 * get no sign of it. Both writers are shared process-wide, and a prefix set on the writing one
 * stays for later dumps until replaced.
 */
#include "dsp/curve_writer.h"

#include <exception>
#include <iomanip>

#include "dsp/dsp_constants.h"
#include "foundation/file_open.h"
#include "logging/log_helper.h"

namespace qor {

const std::unique_ptr<CCurveWriter> CCurveWriter::default_writer = std::make_unique<CCurveWriter>();
const std::unique_ptr<CCurveWriter> CCurveWriter::always_writer = std::make_unique<CCurveWriter_impl>();

void CCurveWriter_impl::Write(CCurve& curve) {
    const bool time = curve.domain() == CINDX_TIME;
    const std::string name = time ? prefix_ + curve.GetText() + ".txt"
                                  : prefix_ + " " + curve.GetText() + ".txt";
    std::string path;
    try {
        path = mini_pals::logging::LogHelper::make_full_temp_file_path(name);
    } catch (const std::exception&) {
        return;  // no log folder yet: a debug dump is not worth failing for
    }
    auto out = open_file_for_write(path);
    if (!out.is_open()) return;
    // 16 digits after the point make 17 significant ones, enough to read back the exact double.
    out << std::scientific << std::setprecision(16);
    out << "measurement exported from file\n";
    out << "measurement name= " << prefix_ + curve.GetText() << "\n";
    if (time) {
        out << "analysis type= Time\n";
        out << "time domain data\n";
        out << "DataPoints= " << curve.size() << "\n";
        out << "DataUnits= sec    volts\n";
        for (std::size_t i = 0; i < curve.size(); ++i)
            out << curve.x()[i] << "     " << curve.a()[i] << "\n";
    } else {
        out << "analysis type= Calculation\n";
        out << "frequency domain data\n";
        out << "DataPoints= " << curve.size() << "\n";
        out << "DataUnits= Hz     dB          Deg\n";
        // Must precede the loop, which expects dB in a() and radians in b(): pi/2 prints as 90. An
        // earlier return leaves the caller's curve unconverted.
        curve.ToDbPolar();
        for (std::size_t i = 0; i < curve.size(); ++i)
            out << curve.x()[i] << "     " << curve.a()[i] << "     " << curve.b()[i] * 180.0 / PI
                << "\n";
    }
}

}  // namespace qor
