#include "images/BgrRowsVbmi.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#define VX_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace {

// Lanes of a 64-byte step holding green and red when the step starts on channel p (0 blue,
// 1 green, 2 red); 64 = 1 mod 3, so each step starts one channel later than the one before.
constexpr __mmask64 kGreenLanes[3] = {0x2492492492492492, 0x9249249249249249, 0x4924924924924924};
constexpr __mmask64 kRedLanes[3] = {0x4924924924924924, 0x2492492492492492, 0x9249249249249249};

// A channel's 256 entries in four registers.
struct Table {
    __m512i q[4];
};

VX_VBMI inline Table LoadTable(const BYTE* t) {
    return Table{{_mm512_loadu_si512(t), _mm512_loadu_si512(t + 64), _mm512_loadu_si512(t + 128),
                  _mm512_loadu_si512(t + 192)}};
}

// Two permutes look up the low and the high half; the byte's top bit picks between them.
VX_VBMI inline __m512i LookUp(const Table& t, __m512i idx) {
    const __m512i low = _mm512_permutex2var_epi8(t.q[0], idx, t.q[1]);
    const __m512i high = _mm512_permutex2var_epi8(t.q[2], idx, t.q[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(idx), low, high);
}

// Where lane j of channel c lies in 192 bytes of 64 pixels: byte 3j + c, taken from the first
// two registers below 128 and from the third above.
struct Gather {
    __m512i low;
    __m512i high;
    __mmask64 fromThird;
};

VX_VBMI Gather MakeGather(int channel) {
    alignas(64) BYTE low[64];
    alignas(64) BYTE high[64];
    __mmask64 third = 0;
    for (int j = 0; j < 64; ++j) {
        const int at = 3 * j + channel;
        low[j] = static_cast<BYTE>(at < 128 ? at : 0);
        high[j] = static_cast<BYTE>(at < 128 ? 0 : at - 128);
        third |= static_cast<__mmask64>(at >= 128) << j;
    }
    return Gather{_mm512_load_si512(low), _mm512_load_si512(high), third};
}

VX_VBMI inline __m512i Channel(const Gather& g, __m512i v0, __m512i v1, __m512i v2) {
    const __m512i first = _mm512_permutex2var_epi8(v0, g.low, v1);
    return _mm512_mask_permutexvar_epi8(first, g.fromThird, g.high, v2);
}

// One step of 64 bytes whose first byte is of channel phase (0 blue, 1 green, 2 red).
VX_VBMI inline __m512i MapStep(const Table t[3], __m512i idx, int phase) {
    const __m512i out =
        _mm512_mask_blend_epi8(kGreenLanes[phase], LookUp(t[0], idx), LookUp(t[1], idx));
    return _mm512_mask_blend_epi8(kRedLanes[phase], out, LookUp(t[2], idx));
}

VX_VBMI void MapRow(BYTE* row, int bytes, const BYTE* red, const BYTE* green, const BYTE* blue) {
    const Table t[3] = {LoadTable(blue), LoadTable(green), LoadTable(red)};
    int phase = 0;
    int at = 0;
    // Masked stores are slow on some processors: only the row's last step uses them.
    for (; at + 64 <= bytes; at += 64) {
        _mm512_storeu_si512(row + at, MapStep(t, _mm512_loadu_si512(row + at), phase));
        phase = phase == 2 ? 0 : phase + 1;
    }
    if (at < bytes) {
        const __mmask64 lanes = (__mmask64{1} << (bytes - at)) - 1;
        _mm512_mask_storeu_epi8(row + at, lanes,
                                MapStep(t, _mm512_maskz_loadu_epi8(lanes, row + at), phase));
    }
}

VX_VBMI int LightnessRow(const BYTE* row, int pixels, BYTE* out) {
    static const Gather blue = MakeGather(0), green = MakeGather(1), red = MakeGather(2);
    const __m512i sevenBits = _mm512_set1_epi8(0x7F);
    int x = 0;
    for (; x + 64 <= pixels; x += 64) {
        const BYTE* p = row + 3 * x;
        const __m512i v0 = _mm512_loadu_si512(p);
        const __m512i v1 = _mm512_loadu_si512(p + 64);
        const __m512i v2 = _mm512_loadu_si512(p + 128);
        const __m512i b = Channel(blue, v0, v1, v2);
        const __m512i g = Channel(green, v0, v1, v2);
        const __m512i r = Channel(red, v0, v1, v2);
        const __m512i mx = _mm512_max_epu8(_mm512_max_epu8(r, g), b);
        const __m512i mn = _mm512_min_epu8(_mm512_min_epu8(r, g), b);
        // (mx + mn) / 2 rounded down, without leaving eight bits.
        const __m512i half =
            _mm512_and_si512(_mm512_srli_epi16(_mm512_xor_si512(mx, mn), 1), sevenBits);
        _mm512_storeu_si512(out + x, _mm512_add_epi8(_mm512_and_si512(mx, mn), half));
    }
    return x;
}

} // namespace

bool HasBytePermutes() {
    static const bool has =
        __builtin_cpu_supports("avx512vbmi") != 0 && __builtin_cpu_supports("avx512bw") != 0;
    return has;
}

void MapBgrRowVbmi(BYTE* row, int bytes, const BYTE* red, const BYTE* green, const BYTE* blue) {
    MapRow(row, bytes, red, green, blue);
}

int LightnessRowVbmi(const BYTE* row, int pixels, BYTE* out) {
    return LightnessRow(row, pixels, out);
}

#else

bool HasBytePermutes() {
    return false;
}

void MapBgrRowVbmi(BYTE*, int, const BYTE*, const BYTE*, const BYTE*) {}

int LightnessRowVbmi(const BYTE*, int, BYTE*) {
    return 0;
}

#endif
