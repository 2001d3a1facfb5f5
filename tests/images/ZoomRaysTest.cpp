// The zoom's ray sums taken with the processor's gathers match the plain loop: same pixels,
// same sums, up to the picture's last byte and for every count left over by a step.
#include "images/ZoomRays.h"

#include "DibTestUtil.h"
#include "images/DibRaster.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

using namespace dibtest;

namespace {

struct Ray {
    double r;
    double cosine;
    double sine;
    int count;
};

HGLOBAL Noise(int width, int height) {
    HGLOBAL h = AllocDib(width, height, 24);
    DibLock lock(h);
    std::uint32_t state = 2024;
    for (int y = 0; y < height; ++y) {
        BYTE* row = DibRow(lock.header(), y);
        for (int x = 0; x < 3 * width; ++x) {
            state = state * 1103515245u + 12345u;
            row[x] = static_cast<BYTE>(state >> 23);
        }
    }
    return h;
}

// Rays from pixels all over the picture, and from past each corner so that the first sample
// is the corner pixel itself; counts run from none past two steps of sixteen.
std::vector<Ray> Rays(int width, int height) {
    const double cx = width * 0.5, cy = height * 0.5;
    std::vector<Ray> rays;
    const auto towards = [&](double px, double py, int count, double beyond) {
        const double d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
        if (d > 0) {
            const double r = d + beyond;
            rays.push_back({r, (px - cx) / d, (py - cy) / d, std::min(count, static_cast<int>(r))});
        }
    };
    for (int count = 0; count <= 33; ++count) {
        towards(width - 0.5, height - 0.5, count, 1);
        towards(0.25, 0.25, count, 1);
        towards(width - 0.5, 0.25, count, 1);
        towards(0.25, height - 0.5, count, 1);
    }
    for (int y = 0; y < height; y += 7) {
        for (int x = 0; x < width; x += 5) {
            towards(x, y, (x + y) % 40, 0);
        }
    }
    return rays;
}

} // namespace

TEST(ZoomRays, GathersTakeThePlainLoopsSamples) {
    const ZoomRays::Path widest = ZoomRays::Widest();
    const struct {
        int width;
        int height;
    } pictures[] = {{97, 61}, {64, 64}, {3, 200}, {201, 2}};
    for (const auto& size : pictures) {
        CDIB dib;
        ASSERT_EQ(dib.Attach(Noise(size.width, size.height)), kDibOk);
        DibLock lock(dib.GetHandle());
        const Raster24 picture(lock.header());
        const ZoomRays plain(picture, ZoomRays::Path::plain);
        for (ZoomRays::Path path : {ZoomRays::Path::avx2, ZoomRays::Path::avx512}) {
            if (path > widest) {
                continue;
            }
            const ZoomRays gathered(picture, path);
            for (const Ray& ray : Rays(size.width, size.height)) {
                int expected[3] = {1, 2, 3}, actual[3] = {1, 2, 3};
                plain.Add(ray.r, ray.cosine, ray.sine, ray.count, expected);
                gathered.Add(ray.r, ray.cosine, ray.sine, ray.count, actual);
                ASSERT_TRUE(std::equal(expected, expected + 3, actual))
                    << size.width << "x" << size.height << " path " << static_cast<int>(path)
                    << " r " << ray.r << " count " << ray.count;
            }
        }
    }
}
