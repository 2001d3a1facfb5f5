// The effects keep their pixels exactly when their work is reorganised or shared out between
// threads: each effect's output on a fixed picture is compared with a fingerprint taken from
// the straightforward versions. The picture is large enough to be split into bands.
#include "DibTestUtil.h"
#include "images/DIB.h"
#include "images/ImageAdjustSettings.h"
#include "platform/base/CRuntime.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace dibtest;

namespace {

constexpr int kWidth = 263;
constexpr int kHeight = 181;

// Smooth bands with noise over them, so that every effect meets both edges and flat areas.
HGLOBAL Picture(int width, int height) {
    std::vector<COLORREF> px;
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            const int noise = static_cast<int>((state >> 16) % 41) - 20;
            const auto clamp = [](int v) {
                return static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v);
            };
            const int band = (x / 37 + y / 29) % 3;
            px.push_back(RGB(clamp(x + noise + (band == 0 ? 60 : 0)),
                             clamp(y + noise + (band == 1 ? 70 : 0)),
                             clamp((x * y) % 256 + (band == 2 ? 40 : -40))));
        }
    }
    return Make24(width, height, px);
}

std::uint64_t Fingerprint(const CDIB& dib) {
    std::uint64_t h = 1469598103934665603ull;
    DibLock lock(dib.GetHandle());
    const BYTE* bytes = lock.bytes();
    for (DWORD i = 0; i < dib.GetByteSize(); ++i) {
        h = (h ^ bytes[i]) * 1099511628211ull;
    }
    return h;
}

struct Case {
    int kind;
    int level;
    int transparency;
    std::uint64_t expected;
};

// The fingerprint of the effect's output and of the generator's next number.
std::uint64_t EffectPrint(int width, int height, int kind, int level, int transparency) {
    CDIB dib;
    EXPECT_EQ(dib.Attach(Picture(width, height)), kDibOk);
    ImageAdjustSettings s;
    s.filterKind = kind;
    s.filterLevel = level;
    s.filterTransparency = transparency;
    s.filterColour = RGB(0, 255, 0);
    s.filterMosaicSize = 8;
    crt::srand(7);
    EXPECT_EQ(dib.ApplyFilter(s), 1) << kind;
    return Fingerprint(dib) ^ static_cast<std::uint64_t>(crt::rand());
}

} // namespace

TEST(FilterPixels, EveryEffectKeepsItsPixels) {
    const auto oldSeed = CDIB::s_randomSeed;
    CDIB::s_randomSeed = [] { return 4242u; };
    const Case cases[] = {
        {1, 0, 0, 0xe289d6c33d6d3ff9ull},    {2, 0, 0, 0xe991119faac8e9adull},
        {3, 0, 0, 0x946e485d2c7e0719ull},    {4, 4, 0, 0xe9cbdac854aca79aull},
        {4, 10, 0, 0x241d68ea9e810303ull},   {5, 2, 0, 0x44c8e0d41279ac62ull},
        {5, 10, 0, 0x3d1e32ff479eaab0ull},   {6, 0, 50, 0xa2d6a3926d92c2c1ull},
        {7, 80, 50, 0x528b508f17973cb2ull},  {8, 50, 0, 0x37019b2ebc53347full},
        {8, 100, 0, 0x892936ba4d7dbd8cull},  {9, 0, 0, 0xd5cd13e79676131eull},
        {10, 0, 0, 0xd3fb40e27594febbull},   {11, 0, 0, 0xbb3c14c3640ccfddull},
        {12, 8, 0, 0x18856355da2dfce7ull},   {13, 5, 50, 0x28eb5c6a7a7d6c1aull},
        {14, 0, 0, 0x69e29a9048ef9428ull},   {15, 0, 0, 0xff0fb4ecdff0887ull},
        {16, 0, 0, 0x25b978c7ef87cd81ull},   {8, 1000, 0, 0x6a748c996f275fa1ull},
        {8, 3000, 0, 0x91b122dbc33b96fbull},
    };
    // The last two zooms run their rays past the centre, and on out of the picture.
    for (const Case& c : cases) {
        // The generator goes on from where the effect left it.
        EXPECT_EQ(EffectPrint(kWidth, kHeight, c.kind, c.level, c.transparency), c.expected)
            << c.kind << " level " << c.level;
    }
    CDIB::s_randomSeed = oldSeed;
}

// Even heights pair every row but the first and the middle one with a mirror row, and pictures
// smaller than the effects' windows take their edge paths.
TEST(FilterPixels, EvenAndTinyPicturesKeepTheirPixels) {
    const auto oldSeed = CDIB::s_randomSeed;
    CDIB::s_randomSeed = [] { return 99u; };
    struct Sized {
        int width;
        int height;
        int kind;
        int level;
        std::uint64_t expected;
    };
    const Sized cases[] = {
        {120, 64, 8, 50, 0x5ea01b5a59acaea1ull}, {121, 2, 8, 100, 0x9f5f351d56249726ull},
        {1, 1, 8, 50, 0x25c2139c281463e3ull},    {5, 4, 3, 0, 0x38d6cfd90f61c3c5ull},
        {2, 7, 3, 0, 0xb10efd2327e2496bull},     {3, 2, 2, 0, 0xa6526fd25d6effa6ull},
        {64, 40, 2, 0, 0x183f33618830e9dull},    {40, 64, 13, 5, 0xd4f9a48ca9fd61d1ull},
        {1, 1, 5, 3, 0x25c2139c28142c81ull},
    };
    for (const Sized& c : cases) {
        const std::uint64_t print = EffectPrint(c.width, c.height, c.kind, c.level, 50);
        EXPECT_EQ(print, c.expected) << c.width << "x" << c.height << " kind " << c.kind;
    }
    CDIB::s_randomSeed = oldSeed;
}
