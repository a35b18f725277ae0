#pragma once
// Solving a small dense square system by Householder QR decomposition and back substitution,
// in caller-owned storage (no allocation).

#include <cstddef>

namespace qor::optimizer_detail {

// Decomposes the n x n column-major matrix a in place (a symmetric matrix may be given in either
// order) (c and d hold n values each) and solves
// a x = b, leaving x in b. Returns false, leaving b unspecified, as soon as a zero pivot shows
// the matrix to be singular.
bool householder_solve(double* a, std::size_t n, double* c, double* d, double* b);

// The same for a row-major a (a symmetric matrix needs no turning: either order will do).
bool householder_solve_row_major(double* a, std::size_t n, double* c, double* d, double* b);

// The same for n rows of n + 1 (row-major): the matrix, then b as its last column. The result
// goes to x (n values) and has the same bits as the solve with b apart.
bool householder_solve_augmented(double* a, std::size_t n, double* c, double* d, double* x);

}  // namespace qor::optimizer_detail
