#pragma once
// The data half of a curve: two parallel arrays whose meaning depends on the format.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qor {

enum CVECT_FORMAT : std::int32_t {
    CVECT_RECT = 0,      // a = real part, b = imaginary part
    CVECT_POLAR = 1,     // a = linear magnitude, b = phase in radians
    CVECT_DB_POLAR = 2,  // a = 20 log10(magnitude), b = phase in radians
};

struct CComplexVector {
    CVECT_FORMAT format = CVECT_RECT;
    std::vector<double> a;
    std::vector<double> b;

    CComplexVector() = default;
    // Both given: both copied. Only a: a copied, b zeros. a null: both zeros (b ignored).
    CComplexVector(std::size_t n, CVECT_FORMAT format, const double* a, const double* b);
    CComplexVector(CVECT_FORMAT format, std::vector<double>&& a, std::vector<double>&& b);

    std::size_t size() const { return a.size(); }

    // Raw converters: change the arrays only, not the format field.
    void RectToPolar();
    void RectToDbPolar();
    void PolarToRect();
    void DbPolarToPolar();
    void DbPolarToRect();

    // Convert from whatever the current format is (nothing when already there) and set it.
    void ToPolar();
    void ToRect();
    void ToDbPolar();

    // Rotates both arrays left by k modulo their length: element k becomes element 0.
    void Rotate(long long k);
};

}  // namespace qor
