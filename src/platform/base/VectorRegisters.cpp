/*
 * Clears the upper register halves on x86 processors that have AVX and does nothing elsewhere.
 */
#include "platform/base/VectorRegisters.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

#if defined(__x86_64__) || defined(__i386__)
// Only this function is compiled for AVX, so it must run only after the processor check.
__attribute__((target("avx"))) void ZeroUpperHalvesAvx() {
    _mm256_zeroupper();
}
#endif

} // namespace

void ClearVectorUpperHalves() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) {
        ZeroUpperHalvesAvx();
    }
#endif
}
