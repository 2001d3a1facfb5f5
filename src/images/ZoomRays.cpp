#include "images/ZoomRays.h"

#include <climits>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VX_ZOOM_GATHERS 1
#include <immintrin.h>
#endif

namespace {

void AddPlain(const Raster24& s, double cx, double cy, double r, double cosine, double sine,
              int count, int sum[3]) {
    // r - k stays exact while k is below r, and so does counting it down.
    double t = r - 1;
    for (int k = 0; k < count; ++k, t -= 1) {
        const BYTE* p = s.At(static_cast<int>(cx + t * cosine), static_cast<int>(cy + t * sine));
        sum[0] += p[0];
        sum[1] += p[1];
        sum[2] += p[2];
    }
}

#if VX_ZOOM_GATHERS
// The gathers read each pixel as the four bytes ending at its red, so that the picture's last
// pixel is read without going past it: the byte before the first pixel is the header's. The
// channels are summed in 32-bit lanes.
#define VX_AVX2 __attribute__((target("avx2")))
#define VX_AVX512 __attribute__((target("avx512f")))

VX_AVX2 int LaneTotal(__m256i v) {
    __m128i h = _mm_add_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    h = _mm_add_epi32(h, _mm_shuffle_epi32(h, _MM_SHUFFLE(1, 0, 3, 2)));
    h = _mm_add_epi32(h, _mm_shuffle_epi32(h, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtsi128_si32(h);
}

// Eight samples a step: their coordinates four at a time, each rounded after the product and
// again after the sum as the plain loop rounds them (FMA stays out of the target).
VX_AVX2 void AddAvx2(const Raster24& s, double cx, double cy, double r, double cosine, double sine,
                     int count, int sum[3]) {
    const __m256d vcx = _mm256_set1_pd(cx), vcy = _mm256_set1_pd(cy);
    const __m256d vcos = _mm256_set1_pd(cosine), vsin = _mm256_set1_pd(sine);
    const __m256d step = _mm256_set1_pd(8);
    __m256d low = _mm256_sub_pd(_mm256_set1_pd(r), _mm256_setr_pd(1, 2, 3, 4));
    __m256d high = _mm256_sub_pd(_mm256_set1_pd(r), _mm256_setr_pd(5, 6, 7, 8));
    const __m256i stride = _mm256_set1_epi32(static_cast<int>(s.stride));
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const int* base = reinterpret_cast<const int*>(s.bits - 1);
    __m256i blue = _mm256_setzero_si256();
    __m256i green = blue, red = blue;
    for (int k = 0; k < count; k += 8) {
        const __m128i xLow = _mm256_cvttpd_epi32(_mm256_add_pd(vcx, _mm256_mul_pd(low, vcos)));
        const __m128i xHigh = _mm256_cvttpd_epi32(_mm256_add_pd(vcx, _mm256_mul_pd(high, vcos)));
        const __m128i yLow = _mm256_cvttpd_epi32(_mm256_add_pd(vcy, _mm256_mul_pd(low, vsin)));
        const __m128i yHigh = _mm256_cvttpd_epi32(_mm256_add_pd(vcy, _mm256_mul_pd(high, vsin)));
        const __m256i x = _mm256_setr_m128i(xLow, xHigh);
        const __m256i y = _mm256_setr_m128i(yLow, yHigh);
        const __m256i offset = _mm256_add_epi32(_mm256_mullo_epi32(y, stride),
                                                _mm256_add_epi32(x, _mm256_add_epi32(x, x)));
        // The last step takes only the samples left.
        const __m256i wanted = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - k), lanes);
        const __m256i pixels =
            _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, offset, wanted, 1);
        blue = _mm256_add_epi32(blue, _mm256_and_si256(_mm256_srli_epi32(pixels, 8), byte));
        green = _mm256_add_epi32(green, _mm256_and_si256(_mm256_srli_epi32(pixels, 16), byte));
        red = _mm256_add_epi32(red, _mm256_srli_epi32(pixels, 24));
        low = _mm256_sub_pd(low, step);
        high = _mm256_sub_pd(high, step);
    }
    sum[0] += LaneTotal(blue);
    sum[1] += LaneTotal(green);
    sum[2] += LaneTotal(red);
}

// AVX-512 brings FMA with it: products and sums are asked for with their rounding, which the
// compiler does not fuse. The zero-masked forms with every lane kept are the plain
// instructions.
constexpr int kNearest = _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC;

VX_AVX512 __m256i Coordinates(__m512d centre, __m512d t, __m512d direction) {
    const __m512d product = _mm512_maskz_mul_round_pd(0xFF, t, direction, kNearest);
    return _mm512_maskz_cvttpd_epi32(0xFF,
                                     _mm512_maskz_add_round_pd(0xFF, centre, product, kNearest));
}

VX_AVX512 __m512i Joined(__m256i low, __m256i high) {
    const __m512i lowHalf = _mm512_maskz_inserti64x4(0xFF, _mm512_setzero_si512(), low, 0);
    return _mm512_maskz_inserti64x4(0xFF, lowHalf, high, 1);
}

VX_AVX512 int LaneTotal(__m512i v) {
    return LaneTotal(_mm256_add_epi32(_mm512_maskz_extracti64x4_epi64(0xF, v, 0),
                                      _mm512_maskz_extracti64x4_epi64(0xF, v, 1)));
}

// Sixteen samples a step.
VX_AVX512 void AddAvx512(const Raster24& s, double cx, double cy, double r, double cosine,
                         double sine, int count, int sum[3]) {
    const __m512d vcx = _mm512_set1_pd(cx), vcy = _mm512_set1_pd(cy);
    const __m512d vcos = _mm512_set1_pd(cosine), vsin = _mm512_set1_pd(sine);
    const __m512d step = _mm512_set1_pd(16);
    __m512d low = _mm512_sub_pd(_mm512_set1_pd(r), _mm512_setr_pd(1, 2, 3, 4, 5, 6, 7, 8));
    __m512d high = _mm512_sub_pd(_mm512_set1_pd(r), _mm512_setr_pd(9, 10, 11, 12, 13, 14, 15, 16));
    const __m512i stride = _mm512_set1_epi32(static_cast<int>(s.stride));
    const __m512i byte = _mm512_set1_epi32(0xFF);
    const int* base = reinterpret_cast<const int*>(s.bits - 1);
    __m512i blue = _mm512_setzero_si512();
    __m512i green = blue, red = blue;
    for (int k = 0; k < count; k += 16) {
        const __m512i x = Joined(Coordinates(vcx, low, vcos), Coordinates(vcx, high, vcos));
        const __m512i y = Joined(Coordinates(vcy, low, vsin), Coordinates(vcy, high, vsin));
        const __m512i offset = _mm512_add_epi32(_mm512_mullo_epi32(y, stride),
                                                _mm512_add_epi32(x, _mm512_add_epi32(x, x)));
        const int left = count - k;
        const __mmask16 wanted = left >= 16 ? 0xFFFF : static_cast<__mmask16>((1u << left) - 1);
        const __m512i pixels =
            _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), wanted, offset, base, 1);
        blue = _mm512_add_epi32(blue,
                                _mm512_and_si512(_mm512_maskz_srli_epi32(0xFFFF, pixels, 8), byte));
        green = _mm512_add_epi32(
            green, _mm512_and_si512(_mm512_maskz_srli_epi32(0xFFFF, pixels, 16), byte));
        red = _mm512_add_epi32(red, _mm512_maskz_srli_epi32(0xFFFF, pixels, 24));
        low = _mm512_sub_pd(low, step);
        high = _mm512_sub_pd(high, step);
    }
    sum[0] += LaneTotal(blue);
    sum[1] += LaneTotal(green);
    sum[2] += LaneTotal(red);
}
#endif

} // namespace

ZoomRays::Path ZoomRays::Widest() {
#if VX_ZOOM_GATHERS
    static const Path widest = __builtin_cpu_supports("avx512f") != 0 ? Path::avx512
                               : __builtin_cpu_supports("avx2") != 0  ? Path::avx2
                                                                      : Path::plain;
    return widest;
#else
    return Path::plain;
#endif
}

ZoomRays::ZoomRays(const Raster24& picture, Path path)
    : m_picture(picture), m_cx(picture.width * 0.5), m_cy(picture.height * 0.5),
      // The gathers take byte offsets in 32 bits.
      m_path(picture.stride * static_cast<size_t>(picture.height) < INT_MAX ? path : Path::plain) {}

void ZoomRays::Add(double r, double cosine, double sine, int count, int sum[3]) const {
#if VX_ZOOM_GATHERS
    if (m_path == Path::avx512) {
        AddAvx512(m_picture, m_cx, m_cy, r, cosine, sine, count, sum);
        return;
    }
    if (m_path == Path::avx2) {
        AddAvx2(m_picture, m_cx, m_cy, r, cosine, sine, count, sum);
        return;
    }
#endif
    AddPlain(m_picture, m_cx, m_cy, r, cosine, sine, count, sum);
}
