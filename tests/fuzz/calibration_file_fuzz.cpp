// Feeds arbitrary bytes, as a microphone calibration file (".cal") the user picked, to the
// building of the microphone correction. Most inputs are taken as the file's clear content and
// enciphered with its check value first, so that the fuzzer gets past the cipher to the numbers;
// the others go to the reader as they are. Refusals are exceptions and are fine; a crash, a
// leak, a hang or undefined behaviour is a finding.

#include <unistd.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

#include "dsp/calibration/curve_correction_manager.h"
#include "dsp/curve.h"
#include "support/rooms/calibration_file_writer.h"

namespace {

// The file's name carries the numbers that key its cipher.
constexpr unsigned first_number = 1234;
constexpr unsigned second_number = 5678;
constexpr const char* file_name = "1234_5678.cal";

const std::string& file_path() {
    static const std::string path = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/qor_fuzz_calibration_XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern + "/" + file_name;
    }();
    return path;
}

double double_at(const std::uint8_t* p) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, p, sizeof bits);
    return std::bit_cast<double>(bits);
}

// Byte 0: the way (odd: the bytes are the file); byte 1: the version; then the points, each a
// frequency, a real part and an imaginary part of 8 bytes.
std::string file_of(const std::uint8_t* data, std::size_t size) {
    if (data[0] % 4 == 3) {
        return std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    }
    qor::test::calibration_file_content c;
    c.version = size > 1 ? data[1] % 5 : 3;
    c.first = first_number;
    c.second = second_number;
    for (std::size_t at = 2; at + 24 <= size; at += 24) {
        c.frequencies.push_back(double_at(data + at));
        c.re.push_back(double_at(data + at + 8));
        c.im.push_back(double_at(data + at + 16));
    }
    return qor::test::encode_calibration_file(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    {
        const std::string bytes = file_of(data, size);
        std::ofstream out(file_path(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    try {
        auto correction = qor::ICurveCorrectionManager::Create(file_name, file_path());
        if (correction) {
            // A small measured curve through the correction, as the recorder applies it.
            const double x[] = {10.0, 20.0, 100.0, 1000.0, 20000.0};
            const double a[] = {0.0, -1.0, 2.0, 0.5, -3.0};
            const double b[] = {0.0, 0.1, -0.2, 0.3, 0.0};
            qor::CCurve curve(5, qor::CINDX_FREQUENCY, qor::CVECT_DB_POLAR, a, b, x);
            correction->Apply(curve);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
