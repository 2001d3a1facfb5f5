// Golden-image comparison: a rendered picture against a PNG under tests/fixtures.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include <QtGui/QImage>

// Compares an image with tests/fixtures/<name>: at most maxDiffering pixels may differ by more
// than a channel tolerance. With VX_UPDATE_GOLDEN set the image is written instead.
::testing::AssertionResult MatchesGolden(const QImage& image, const std::string& name,
                                         int maxDiffering = 20);

// A picture for a person to look at: written as a PNG into the folder VX_SCREENSHOT_DIR names,
// and nowhere when it is not set, so that a test run leaves the working folders alone.
void SaveForReview(const QImage& image, const std::string& name);
