/*
 * Checks rendered pictures against stored PNGs and saves pictures for a person to look at.
 * MatchesGolden brings both images to RGB32 and counts the pixels whose colour is too far off; in
 * update mode it writes the PNG and compares nothing. The environment is read at each call, so
 * switching modes needs no rebuild.
 */
#include "support/GoldenImage.h"

#include <cstdlib>
#include <filesystem>

::testing::AssertionResult MatchesGolden(const QImage& image, const std::string& name,
                                         int maxDiffering) {
    const std::string path = std::string(VX_FIXTURES_DIR) + "/" + name;
    const QImage actual = image.convertToFormat(QImage::Format_RGB32);
    // Being set is enough, even to an empty value or 0.
    if (std::getenv("VX_UPDATE_GOLDEN")) {
        if (!actual.save(QString::fromStdString(path), "PNG")) {
            return ::testing::AssertionFailure() << "cannot write " << path;
        }
        return ::testing::AssertionSuccess();
    }
    QImage expected(QString::fromStdString(path));
    if (expected.isNull()) {
        return ::testing::AssertionFailure() << "cannot read " << path;
    }
    expected = expected.convertToFormat(QImage::Format_RGB32);
    // The loop below reads both images at the same coordinates, so unequal sizes must stop here.
    if (expected.size() != actual.size()) {
        return ::testing::AssertionFailure() << name << ": size differs";
    }
    constexpr int kChannelTolerance = 8;
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            // One channel over the tolerance is enough, and the pixel counts once: 100 against 108
            // passes, 100 against 109 counts.
            if (std::abs(qRed(a) - qRed(e)) > kChannelTolerance ||
                std::abs(qGreen(a) - qGreen(e)) > kChannelTolerance ||
                std::abs(qBlue(a) - qBlue(e)) > kChannelTolerance) {
                ++differing;
            }
        }
    }
    if (differing > maxDiffering) {
        return ::testing::AssertionFailure()
               << name << ": " << differing << " pixels differ (at most " << maxDiffering << ")";
    }
    return ::testing::AssertionSuccess();
}

void SaveForReview(const QImage& image, const std::string& name) {
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    if (!dir || !*dir) {
        return;
    }
    const std::filesystem::path path = std::filesystem::path(dir) / name;
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << path;
}
