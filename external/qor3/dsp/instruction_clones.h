#pragma once
// The innermost numeric loops are built for the baseline instruction set, for AVX2 and for
// AVX-512, and the loader picks the one the machine runs, so one portable binary uses wide
// registers where they exist. Contraction into fused multiply-add is switched off on purpose: it
// rounds differently from the baseline build, and the results (a fit's steps, a sweep's
// alignment) would depend on the machine. The sanitizers' builds take the baseline alone: the
// loader runs a clone's resolver before a sanitizer's runtime is up, and an instrumented
// resolver crashes there.

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__SANITIZE_THREAD__)
#define QOR_SIMD_CLONES __attribute__((target_clones("avx512f", "avx2", "default"), optimize("fp-contract=off")))
#else
#define QOR_SIMD_CLONES
#endif
