// The samples the zoom takes along the ray from a pixel towards the picture's centre.
#pragma once

#include "images/DibRaster.h"

class ZoomRays {
public:
    // The ways of taking the samples: one at a time, or 8 or 16 a step with the AVX2 or AVX-512
    // gathers.
    enum class Path { plain, avx2, avx512 };

    // The widest path this processor runs.
    static Path Widest();

    explicit ZoomRays(const Raster24& picture, Path path = Widest());

    // Adds to sum each channel of the pixels at distances r - 1, r - 2, ..., r - count from the
    // centre in the direction (cosine, sine), each coordinate cut to a whole pixel. Every one of
    // them must lie inside the picture, and count must not exceed r, so that each distance is
    // exact.
    void Add(double r, double cosine, double sine, int count, int sum[3]) const;

private:
    const Raster24& m_picture;
    double m_cx;
    double m_cy;
    Path m_path;
};
