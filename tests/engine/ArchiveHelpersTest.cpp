/*
 * Checks the archive helpers in both directions against an independently built byte image. Values
 * are stored through one archive into a string, whose layout is compared at fixed offsets, and the
 * same string is then loaded and compared field by field. A second test provokes failures, and a
 * small wrapper turns the exception into its cause code so that each one can be compared directly.
 */
#include "engine/ArchiveHelpers.h"

#include "ArchiveBytes.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CMemFile.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// Shifting from the lowest byte up gives the same string whatever the host's byte order. For 1.5,
// whose bits are 0x3FF8000000000000, it is six zero bytes, then F8 and 3F.
std::string LittleEndian(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    std::string s;
    for (int i = 0; i < 8; ++i) {
        s += static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    return s;
}

} // namespace

TEST(ArchiveHelpers, WritesLittleEndianFieldsInOrderAndReadsTheSameBitsBack) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    const DRect rect{-0.0, 1e300, tiny, -123.456};
    const std::string bytes = StoreToBytes([&](CArchive& ar) {
        // The inner call runs first and hands the archive on, so (1.5, -2.25) takes bytes 0 to 15
        // and (0.1, 3.0) bytes 16 to 31.
        ArchiveWriteDPoint(ArchiveWriteDPoint(ar, 1.5, -2.25), 0.1, 3.0);
        ArchiveWriteDRect(ar, rect);
        ArchiveWriteShortPair(ArchiveWriteShortPair(ar, 0x12345678), -2);
    });
    ASSERT_EQ(bytes.size(), 16u + 16u + 32u + 4u + 4u);
    EXPECT_EQ(bytes.substr(0, 16), LittleEndian(1.5) + LittleEndian(-2.25));
    EXPECT_EQ(bytes.substr(32, 32), LittleEndian(-0.0) + LittleEndian(1e300) + LittleEndian(tiny) +
                                        LittleEndian(-123.456));
    EXPECT_EQ(bytes.substr(64), std::string("\x78\x56\x34\x12\xFE\xFF\xFF\xFF", 8));

    LoadFromBytes(bytes, [&](CArchive& ar) {
        DPoint a;
        DPoint b;
        DRect r;
        ShortPair p;
        ShortPair q;
        ArchiveReadDPoint(ArchiveReadDPoint(ar, a), b);
        ArchiveReadDRect(ar, r);
        ArchiveReadShortPair(ArchiveReadShortPair(ar, p), q);
        EXPECT_TRUE(a.IsEqual(1.5, -2.25));
        EXPECT_TRUE(b.IsEqual(0.1, 3.0));
        // Comparing with == would accept 0.0 for -0.0; the byte comparison also catches a lost
        // sign.
        EXPECT_EQ(std::memcmp(&r, &rect, sizeof r), 0);
        EXPECT_EQ(p.low, 0x5678);
        EXPECT_EQ(p.high, 0x1234);
        EXPECT_EQ(q.low, -2);
        EXPECT_EQ(q.high, -1);
    });
}

TEST(ArchiveHelpers, WrongDirectionAndShortInputRaiseArchiveExceptions) {
    auto causeOf = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const CArchiveException& e) {
            return e.m_cause;
        }
        // Reached only when the action returns without throwing; exceptions of other types are not
        // caught here.
        return -1;
    };
    EXPECT_EQ(causeOf([] {
                  LoadFromBytes(std::string(16, '\0'),
                                [](CArchive& ar) { ArchiveWriteDPoint(ar, 1, 2); });
              }),
              CArchiveException::readOnly);
    EXPECT_EQ(causeOf([] {
                  StoreToBytes([](CArchive& ar) {
                      DRect r;
                      ArchiveReadDRect(ar, r);
                  });
              }),
              CArchiveException::writeOnly);
    EXPECT_EQ(causeOf([] {
                  // One byte short of the 32 that a rectangle takes, so the read fails at its very
                  // end.
                  LoadFromBytes(std::string(31, '\0'), [](CArchive& ar) {
                      DRect r;
                      ArchiveReadDRect(ar, r);
                  });
              }),
              CArchiveException::endOfFile);
    EXPECT_EQ(causeOf([] {
                  LoadFromBytes(std::string(3, '\0'), [](CArchive& ar) {
                      ShortPair p;
                      ArchiveReadShortPair(ar, p);
                  });
              }),
              CArchiveException::endOfFile);
}
