/*
 * Converts paired value arrays between rectangular, polar and decibel-polar form in place, and
 * rotates them. The raw converters take the caller's word for what the arrays hold and leave the
 * format field alone. ToPolar, ToRect and ToDbPolar read that field, chain the raw steps they need
 * and then set it, so code that calls a raw converter directly must keep the field in step itself.
 */
#include "dsp/complex_vector.h"

#include <algorithm>
#include <cmath>

#include "dsp/dsp_constants.h"

namespace qor {

namespace {

// Zero has no logarithm, so it maps to ZERO_MAG_DB; a magnitude of 10 gives 20 dB.
double mag_to_db(double mag) { return mag > 0.0 ? 20.0 * std::log10(mag) : ZERO_MAG_DB; }
double db_to_mag(double db) { return std::pow(10.0, db / 20.0); }

}  // namespace

CComplexVector::CComplexVector(std::size_t n, CVECT_FORMAT f, const double* pa, const double* pb)
    : format(f) {
    if (pa) {
        a.assign(pa, pa + n);
        b = pb ? std::vector<double>(pb, pb + n) : std::vector<double>(n, 0.0);
    } else {
        a.assign(n, 0.0);
        b.assign(n, 0.0);
    }
}

CComplexVector::CComplexVector(CVECT_FORMAT f, std::vector<double>&& va, std::vector<double>&& vb)
    : format(f), a(std::move(va)), b(std::move(vb)) {}

void CComplexVector::RectToPolar() {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double mag = std::hypot(a[i], b[i]);
        const double ph = mag == 0.0 ? 0.0 : std::atan2(b[i], a[i]);
        a[i] = mag;
        b[i] = ph;
    }
}

void CComplexVector::RectToDbPolar() {
    RectToPolar();
    for (double& v : a) v = mag_to_db(v);
}

void CComplexVector::PolarToRect() {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double mag = a[i];
        const double ph = b[i];
        a[i] = mag * std::cos(ph);
        b[i] = mag * std::sin(ph);
    }
}

void CComplexVector::DbPolarToPolar() {
    for (double& v : a) v = db_to_mag(v);
}

void CComplexVector::DbPolarToRect() {
    DbPolarToPolar();
    PolarToRect();
}

void CComplexVector::ToPolar() {
    if (format == CVECT_DB_POLAR) DbPolarToPolar();
    else if (format == CVECT_RECT) RectToPolar();
    format = CVECT_POLAR;
}

void CComplexVector::ToRect() {
    if (format == CVECT_DB_POLAR) DbPolarToRect();
    else if (format == CVECT_POLAR) PolarToRect();
    format = CVECT_RECT;
}

void CComplexVector::ToDbPolar() {
    if (format == CVECT_RECT) {
        RectToDbPolar();
    } else if (format == CVECT_POLAR) {
        for (double& v : a) v = mag_to_db(v);
    }
    format = CVECT_DB_POLAR;
}

void CComplexVector::Rotate(long long k) {
    const long long n = static_cast<long long>(a.size());
    if (n == 0) return;
    // The C++ remainder takes the sign of k, so n is added and the result reduced again to land in
    // 0..n-1. With n = 8, k = -1 becomes 7, a rotation right by one.
    const long long r = ((k % n) + n) % n;
    std::rotate(a.begin(), a.begin() + r, a.end());
    std::rotate(b.begin(), b.begin() + r, b.end());
}

}  // namespace qor
