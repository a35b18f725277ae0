/*
 * Checks whether the two shared writers of CCurveWriter are enabled, then the exact text a writer
 * puts out for a time curve and a frequency curve. Logging is pointed at the temporary folder
 * first, because the test looks for the files under the paths LogHelper builds.
 */
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "dsp/curve_writer.h"
#include "logging/log_helper.h"
#include "support/log_setup_kept.h"
#include "support/temp_folder.h"

namespace {

using namespace qor;
using qor::mini_pals::logging::LogHelper;
using curve_writer_test = qor::test::temp_folder_test;

TEST_F(curve_writer_test, DefaultWriterIsNullAlwaysWriterWritesTextFiles) {
    EXPECT_FALSE(CCurveWriter::default_writer->IsEnabled());
    EXPECT_TRUE(CCurveWriter::always_writer->IsEnabled());

    const qor::test::log_setup_kept logging;
    LogHelper::InitializeLogging(tmp.str());
    CCurveWriter_impl writer;
    writer.SetPrefix("pre");

    const double s[] = {0.5, -0.25};
    CCurve t(2, 48000u, s);
    t.SetText("T");
    writer.Write(t);
    const std::string time_path = LogHelper::make_full_temp_file_path("preT.txt");
    EXPECT_EQ(qor::test::read_file(time_path),
              "measurement exported from file\nmeasurement name= preT\nanalysis type= Time\n"
              "time domain data\nDataPoints= 2\nDataUnits= sec    volts\n"
              "0.0000000000000000e+00     5.0000000000000000e-01\n"
              "2.0833333333333333e-05     -2.5000000000000000e-01\n");
    std::remove(time_path.c_str());

    const double x[] = {100}, a[] = {10}, b[] = {PI / 2};
    CCurve f(1, CINDX_FREQUENCY, CVECT_POLAR, a, b, x);
    f.SetText("F");
    // Writing converts the caller's curve to dB polar in place: 10 becomes 20 dB. The file shows
    // the phase PI / 2 as 90 degrees.
    writer.Write(f);
    EXPECT_EQ(f.format(), CVECT_DB_POLAR);
    // The file name of a frequency curve has a space after the prefix, while the measurement name
    // inside the file has none.
    const std::string freq_path = LogHelper::make_full_temp_file_path("pre F.txt");
    EXPECT_EQ(qor::test::read_file(freq_path),
              "measurement exported from file\nmeasurement name= preF\nanalysis type= Calculation\n"
              "frequency domain data\nDataPoints= 1\nDataUnits= Hz     dB          Deg\n"
              "1.0000000000000000e+02     2.0000000000000000e+01     9.0000000000000000e+01\n");
    std::remove(freq_path.c_str());
}

}  // namespace
