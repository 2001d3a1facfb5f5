// Golden-image comparison: a rendered picture against a PNG under tests/fixtures.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include <QtGui/QImage>

// Compares an image with tests/fixtures/<name>: at most maxDiffering pixels may differ by more
// than a channel tolerance. With VX_UPDATE_GOLDEN set the image is written instead.
::testing::AssertionResult MatchesGolden(const QImage& image, const std::string& name,
                                         int maxDiffering = 20);
