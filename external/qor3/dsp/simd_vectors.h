#pragma once
// Kernels written once over vectors of 2, 4 or 8 doubles (GCC's vector extension) and built three
// times: for the baseline instruction set, for AVX2 and for AVX-512, each entry marked with its
// QOR_TARGET_* attribute. The caller picks one at run time through machine_simd_level(), so one
// portable binary uses the widest registers the machine has. A kernel forms every value with the
// same operations in the same order whatever the width, and contraction into fused multiply-add is
// off in every entry, so the results do not depend on the machine.
//
// The choice is a plain branch, not a loader-resolved clone: it runs after the sanitizers' runtimes
// are up, so their builds test the wide kernels too.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <optional>

namespace qor::simd {

typedef double d2 __attribute__((vector_size(16)));
typedef double d4 __attribute__((vector_size(32)));
typedef double d8 __attribute__((vector_size(64)));

template <std::size_t Lanes>
struct vector_of;
template <>
struct vector_of<2> {
    using type = d2;
};
template <>
struct vector_of<4> {
    using type = d4;
};
template <>
struct vector_of<8> {
    using type = d8;
};
template <std::size_t Lanes>
using vec = typename vector_of<Lanes>::type;

template <class V>
inline constexpr std::size_t lanes = sizeof(V) / sizeof(double);

// The helpers and kernels take and give vectors by value, which GCC flags (for every file that
// includes this one) where the target lacks the registers they need; they are always inlined into
// the entry built for the target that has them, so no call ever passes one. Everything a kernel
// hands a vector to must be such a function: a lambda, for one, is built for the baseline
// whatever its caller's target, and a vector passed to it arrives as garbage when not inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// Unaligned loads and stores.
template <class V>
[[gnu::always_inline]] inline V load(const double* p) {
    V v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
template <class V>
[[gnu::always_inline]] inline void store(double* p, V v) {
    __builtin_memcpy(p, &v, sizeof v);
}

// x in every lane (a brace list of x's would be built lane by lane).
template <class V>
[[gnu::always_inline]] inline V splat(double x) {
    const V v = {x};
    if constexpr (lanes<V> == 8) return __builtin_shufflevector(v, v, 0, 0, 0, 0, 0, 0, 0, 0);
    else if constexpr (lanes<V> == 4) return __builtin_shufflevector(v, v, 0, 0, 0, 0);
    else return __builtin_shufflevector(v, v, 0, 0);
}

enum class level { baseline, avx2, avx512 };

namespace detail {
// The widest level the kernels may use, as an int (-1: no limit).
inline std::atomic<int>& level_limit() {
    static std::atomic<int> limit{-1};
    return limit;
}
inline level limited(level found) {
    const int limit = level_limit().load(std::memory_order_relaxed);
    return limit < 0 ? found : std::min(found, static_cast<level>(limit));
}
}  // namespace detail

// Lets a test run the kernels at each width the machine has: from now on at most `limit`
// (nullopt: the machine's own). Not meant to change while kernels run.
inline void set_simd_level_limit(std::optional<level> limit) {
    detail::level_limit().store(limit ? static_cast<int>(*limit) : -1, std::memory_order_relaxed);
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Without errno a square root is one instruction that vectorises; its value is the same.
#define QOR_TARGET_BASELINE __attribute__((optimize("fp-contract=off", "no-math-errno")))
#define QOR_TARGET_AVX2 __attribute__((target("avx2"), optimize("fp-contract=off", "no-math-errno")))
#define QOR_TARGET_AVX512 __attribute__((target("avx512f"), optimize("fp-contract=off", "no-math-errno")))
// The widest level the machine runs (within the limit a test may set).
inline level machine_simd_level() {
    static const level found = __builtin_cpu_supports("avx512f") ? level::avx512
                               : __builtin_cpu_supports("avx2")  ? level::avx2
                                                                 : level::baseline;
    return detail::limited(found);
}
#else
#define QOR_TARGET_BASELINE
#define QOR_TARGET_AVX2
#define QOR_TARGET_AVX512
inline level machine_simd_level() { return detail::limited(level::baseline); }
#endif

}  // namespace qor::simd
