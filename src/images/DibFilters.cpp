// The artistic filters of a picture. All work on 24-bit images; the negative also inverts
// the colour table of an 8-bit image.
#include "images/ColourModel.h"
#include "images/DIB.h"
#include "images/DibRaster.h"
#include "images/FilterWorkScope.h"
#include "images/ImageAdjustSettings.h"
#include "images/ZoomRays.h"
#include "platform/base/CRuntime.h"
#include "platform/base/RowBands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The block the last pass let go of, kept while a FilterWorkScope lives, or one made ready for
// the first pass on a worker thread.
class SpareBlock {
public:
    static SpareBlock& Instance() {
        static SpareBlock spare;
        return spare;
    }
    ~SpareBlock() {
        AwaitPrepared();
        GlobalFree(m_block);
    }

    void Enter() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_scopes;
    }
    void Leave() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (--m_scopes > 0) {
                return;
            }
            // Nothing is left to use the block being made: a sheet closed at once closes without
            // waiting for a photograph's block to be mapped in.
            m_stop.request_stop();
        }
        // A block still being made is freed by its worker, which has to end first.
        AwaitPrepared();
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_scopes == 0) {
            GlobalFree(std::exchange(m_block, nullptr));
        }
    }
    // Inside a scope, with no block kept or being made: a block of size is made and its pages
    // mapped in on a worker thread, then kept as Keep keeps a block.
    void Prepare(size_t size) {
        const std::lock_guard<std::mutex> workerLock(m_workerMutex);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_scopes == 0 || m_block != nullptr || m_preparing != 0) {
                return;
            }
            m_preparing = size;
            m_stop = std::stop_source();
        }
        if (m_worker.joinable()) {
            m_worker.join();
        }
        try {
            m_worker = std::thread([this, size, stop = m_stop.get_token()] {
                HGLOBAL block = GlobalAlloc(GHND, size);
                if (auto* bytes = static_cast<volatile BYTE*>(GlobalLock(block))) {
                    // A write to each page maps it in, the pages shared out between threads so
                    // that the block is ready before a quick first 適用; the pixels are
                    // written by the pass. Once a pass of the size starts the block is handed
                    // over as far as it got: the pass maps in the rest itself, and its threads
                    // have the processor to themselves.
                    constexpr size_t kPage = 4096;
                    constexpr int kBandPages = 256;
                    const auto pages = static_cast<int>((size + kPage - 1) / kPage);
                    ForEachRowBand(pages, kBandPages, [&stop, bytes](int first, int end) {
                        if (stop.stop_requested()) {
                            return;
                        }
                        if (FilterWorkScope::s_beforeMappingPiece) {
                            FilterWorkScope::s_beforeMappingPiece(stop);
                        }
                        for (int page = first; page < end; ++page) {
                            bytes[static_cast<size_t>(page) * kPage] = 0;
                        }
                    });
                    GlobalUnlock(block);
                }
                const std::lock_guard<std::mutex> lock(m_mutex);
                KeepLocked(block);
                m_preparing = 0;
            });
        } catch (const std::system_error&) {
            // No thread to be had: the first pass makes its block itself.
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_preparing = 0;
        }
    }
    // A pass on a picture of size starts: a block of that size being made is handed over as it
    // stands.
    void Hurry(size_t size) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_preparing == size) {
            m_stop.request_stop();
        }
    }
    // The kept block when it has the size, else null. Only a pass that wants the block being
    // made waits for it, as far as it got: a preview's small passes go on meanwhile.
    HGLOBAL Take(size_t size) {
        bool wait = false;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            wait = m_preparing == size;
            if (wait) {
                m_stop.request_stop();
            }
        }
        if (wait) {
            AwaitPrepared();
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_block == nullptr || GlobalSize(m_block) != size) {
            return nullptr;
        }
        return std::exchange(m_block, nullptr);
    }
    void Keep(HGLOBAL block) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        KeepLocked(block);
    }
    size_t KeptSize() {
        AwaitPrepared();
        const std::lock_guard<std::mutex> lock(m_mutex);
        return GlobalSize(m_block);
    }

private:
    // Keeps the block in place of the one kept before unless that one is larger, or frees it
    // outside every scope: a pass on a sheet's small preview leaves the photograph's block to
    // the next 適用.
    void KeepLocked(HGLOBAL block) {
        if (m_scopes == 0 || GlobalSize(block) < GlobalSize(m_block)) {
            GlobalFree(block);
            return;
        }
        GlobalFree(std::exchange(m_block, block));
    }
    void AwaitPrepared() {
        const std::lock_guard<std::mutex> workerLock(m_workerMutex);
        if (m_worker.joinable()) {
            m_worker.join();
        }
    }

    // Taken before m_mutex where both are held.
    std::mutex m_workerMutex;
    std::thread m_worker;
    std::mutex m_mutex;
    int m_scopes = 0;
    HGLOBAL m_block = nullptr;
    // The size of the block the worker is making, 0 when none is.
    size_t m_preparing = 0;
    // Tells the worker to stop mapping pages in.
    std::stop_source m_stop;
};

// A block of the 24-bit picture's geometry for a filter that writes every pixel: own when it
// has the size, else the spare block when it fits, else a new one, holding the picture's header
// and the padding at the end of each row. The pixels are left to the filter, whose threads then
// take the first touch of a new block's pages between them. own is taken in every case.
HGLOBAL BlockLike(const BITMAPINFOHEADER* packed, HGLOBAL own) {
    if (packed == nullptr || packed->biBitCount != 24 || !DibHeaderUsable(packed)) {
        GlobalFree(own);
        return nullptr;
    }
    const std::uint64_t size = DibByteSize(packed);
    HGLOBAL block = nullptr;
    if (own != nullptr && GlobalSize(own) == size) {
        block = own;
    } else {
        GlobalFree(own);
        block = SpareBlock::Instance().Take(static_cast<size_t>(size));
    }
    if (block == nullptr) {
        block = GlobalAlloc(GHND, static_cast<size_t>(size));
    }
    DibLock to(block);
    if (!to) {
        GlobalFree(block);
        return nullptr;
    }
    const BYTE* from = reinterpret_cast<const BYTE*>(packed);
    std::memcpy(to.bytes(), from, static_cast<size_t>(DibBits(packed) - from));
    const size_t pixels = 3 * static_cast<size_t>(packed->biWidth);
    const size_t stride = static_cast<size_t>(DibRowBytes(24, packed->biWidth));
    if (stride > pixels) {
        for (int y = 0; y < packed->biHeight; ++y) {
            std::memcpy(DibRow(to.header(), y) + pixels, DibRow(packed, y) + pixels,
                        stride - pixels);
        }
    }
    return block;
}

// Runs a filter that reads the unchanged source and writes every pixel of a block of the same
// geometry, own when it has the size (BlockLike takes it). Returns false when memory runs out.
template <class F>
bool WriteNewBlock(HGLOBAL source, HGLOBAL own, HGLOBAL& result, F&& body) {
    DibLock from(source);
    if (!from) {
        GlobalFree(own);
        return false;
    }
    if (DibHeaderUsable(from.header())) {
        SpareBlock::Instance().Hurry(static_cast<size_t>(DibByteSize(from.header())));
    }
    result = BlockLike(from.header(), own);
    DibLock to(result);
    if (!to) {
        GlobalFree(result);
        result = nullptr;
        return false;
    }
    body(Raster24(from.header()), Raster24(to.header()));
    return true;
}

// A 3 x 3 neighbourhood by position; up is y + 1.
struct Neighbours {
    int c, l, r, u, d, ul, ur, dl, dr;
};

Neighbours Around(const Raster24& s, int x, int y, int ch) {
    return Neighbours{s.At(x, y)[ch],         s.At(x - 1, y)[ch],     s.At(x + 1, y)[ch],
                      s.At(x, y + 1)[ch],     s.At(x, y - 1)[ch],     s.At(x - 1, y + 1)[ch],
                      s.At(x + 1, y + 1)[ch], s.At(x - 1, y - 1)[ch], s.At(x + 1, y - 1)[ch]};
}

// Every inner value of the picture through a 3 x 3 kernel; the border is copied.
template <class K>
void Convolve3(const Raster24& src, const Raster24& dst, K&& kernel) {
    src.CopyBorderTo(dst);
    for (int y = 1; y < src.height - 1; ++y) {
        for (int x = 1; x < src.width - 1; ++x) {
            for (int ch = 0; ch < 3; ++ch) {
                dst.At(x, y)[ch] = ClampByte(kernel(Around(src, x, y, ch)));
            }
        }
    }
}

// Bands of fewer rows are not worth a thread.
constexpr int kBandRows = 16;
// The width of the zoom's strips.
constexpr int kZoomStripColumns = 256;

// The state of the run-time library's generator after steps more numbers, found by composing
// its affine step with itself (mod 2^32) instead of taking every step.
std::uint32_t AdvanceGenerator(std::uint32_t state, std::uint64_t steps) {
    std::uint32_t stepMul = 214013u, stepAdd = 2531011u;
    std::uint32_t mul = 1u, add = 0u;
    while (steps != 0) {
        if ((steps & 1) != 0) {
            mul *= stepMul;
            add = add * stepMul + stepAdd;
        }
        stepAdd = (stepMul + 1u) * stepAdd;
        stepMul *= stepMul;
        steps >>= 1;
    }
    return mul * state + add;
}

// Columns first to end - 1 of one row of the zoom: each pixel averaged with the pixels on its
// way to the centre, one a step over a tenth of the distance times factor, up to the picture's
// edge. dist, cosines and sines give each pixel's distance to the centre and the direction from
// it, indexed by column.
void ZoomRow(const Raster24& s, const ZoomRays& rays, const Raster24& d, int y, int first, int end,
             double factor, const double* dist, const double* cosines, const double* sines) {
    const double cx = s.width * 0.5, cy = s.height * 0.5;
    for (int x = first; x < end; ++x) {
        const double r = dist[x], ca = cosines[x], sa = sines[x];
        const double steps = r * factor * 0.1;
        const int n = steps > 0 ? static_cast<int>(std::min(steps, 1e6)) : 0;
        const BYTE* own = s.At(x, y);
        int sum[3] = {own[0], own[1], own[2]};
        const auto inside = [&](int k) {
            return s.Inside(static_cast<int>(cx + (r - k) * ca),
                            static_cast<int>(cy + (r - k) * sa));
        };
        // Both coordinates move one way along the path, so when its two ends lie inside the
        // picture every step between does too.
        const int last = n > 1 && inside(1) && inside(n - 1) ? n : 1;
        if (last - 1 <= r) {
            rays.Add(r, ca, sa, last - 1, sum);
        } else {
            for (int k = 1; k < last; ++k) {
                const BYTE* p =
                    s.At(static_cast<int>(cx + (r - k) * ca), static_cast<int>(cy + (r - k) * sa));
                sum[0] += p[0];
                sum[1] += p[1];
                sum[2] += p[2];
            }
        }
        int count = last;
        if (last == 1) {
            for (int k = 1; k < n; ++k) {
                const int sx = static_cast<int>(cx + (r - k) * ca);
                const int sy = static_cast<int>(cy + (r - k) * sa);
                if (!s.Inside(sx, sy)) {
                    break;
                }
                const BYTE* p = s.At(sx, sy);
                sum[0] += p[0];
                sum[1] += p[1];
                sum[2] += p[2];
                ++count;
            }
        }
        BYTE* out = d.At(x, y);
        for (int ch = 0; ch < 3; ++ch) {
            out[ch] = static_cast<BYTE>(sum[ch] / count);
        }
    }
}

// The windows of side a + 1 of one row of window origins (wy): for each origin wx the sum of
// the three channels' ranges and each channel's sum. Only origins whose window lies inside the
// picture are kept: wx from 0 to width - a - 1.
struct KuwaharaWindows {
    int row = -1;
    std::vector<int> score;
    std::vector<int> sum;
};

void MeasureWindows(const Raster24& s, int a, int wy, KuwaharaWindows& out,
                    std::vector<int>& columns) {
    const size_t width = static_cast<size_t>(s.width);
    const size_t origins = static_cast<size_t>(s.width - a);
    out.row = wy;
    out.score.assign(origins, 0);
    out.sum.resize(3 * origins);
    // One channel at a time: each column's minimum, maximum and sum over the window's rows, then
    // across a + 1 columns, in passes over whole rows that the compiler can vectorise.
    columns.resize(3 * width + 3 * origins);
    int* lo = columns.data();
    int* hi = lo + width;
    int* total = hi + width;
    int* windowLo = total + width;
    int* windowHi = windowLo + origins;
    int* windowTotal = windowHi + origins;
    for (int ch = 0; ch < 3; ++ch) {
        std::fill(lo, lo + width, 255);
        std::fill(hi, hi + width, 0);
        std::fill(total, total + width, 0);
        for (int j = wy; j <= wy + a; ++j) {
            const BYTE* p = s.At(0, j) + ch;
            for (size_t x = 0; x < width; ++x) {
                const int v = p[3 * x];
                lo[x] = std::min(lo[x], v);
                hi[x] = std::max(hi[x], v);
                total[x] += v;
            }
        }
        std::copy(lo, lo + origins, windowLo);
        std::copy(hi, hi + origins, windowHi);
        std::copy(total, total + origins, windowTotal);
        for (int k = 1; k <= a; ++k) {
            for (size_t wx = 0; wx < origins; ++wx) {
                windowLo[wx] = std::min(windowLo[wx], lo[wx + static_cast<size_t>(k)]);
                windowHi[wx] = std::max(windowHi[wx], hi[wx + static_cast<size_t>(k)]);
                windowTotal[wx] += total[wx + static_cast<size_t>(k)];
            }
        }
        for (size_t wx = 0; wx < origins; ++wx) {
            out.score[wx] += windowHi[wx] - windowLo[wx];
            out.sum[3 * wx + static_cast<size_t>(ch)] = windowTotal[wx];
        }
    }
}

// Rows first to end - 1 of the Kuwahara filter: each pixel takes the mean of the quadrant
// window (of the four that end at it) whose colours vary least, the first on a tie; a window
// reaching outside the picture counts as varying most.
void KuwaharaRows(const Raster24& s, const Raster24& d, int a, int first, int end) {
    constexpr int kOutside = 1000;
    const int ox[4] = {-a, 0, 0, -a}, oy[4] = {-a, -a, 0, 0};
    const int origins = s.width - a;
    const int originRows = s.height - a;
    const int area = (a + 1) * (a + 1);
    // Window rows y - a and y are the ones a pixel row needs; a ring of a + 1 rows keeps each
    // row measured once.
    std::vector<KuwaharaWindows> ring(static_cast<size_t>(a + 1));
    std::vector<int> columns;
    const auto windows = [&](int wy) -> const KuwaharaWindows* {
        if (wy < 0 || wy >= originRows || origins <= 0) {
            return nullptr;
        }
        KuwaharaWindows& slot = ring[static_cast<size_t>(wy % (a + 1))];
        if (slot.row != wy) {
            MeasureWindows(s, a, wy, slot, columns);
        }
        return &slot;
    };
    for (int y = first; y < end; ++y) {
        const KuwaharaWindows* rows[4];
        rows[0] = rows[1] = windows(y - a);
        rows[2] = rows[3] = windows(y);
        for (int x = 0; x < s.width; ++x) {
            int best = 0, bestScore = 0;
            for (int q = 0; q < 4; ++q) {
                const int wx = x + ox[q];
                const int score = rows[q] != nullptr && wx >= 0 && wx < origins
                                      ? rows[q]->score[static_cast<size_t>(wx)]
                                      : kOutside;
                if (q == 0 || score < bestScore) {
                    best = q;
                    bestScore = score;
                }
            }
            BYTE* out = d.At(x, y);
            if (bestScore != kOutside) {
                const int* sum = &rows[best]->sum[3 * static_cast<size_t>(x + ox[best])];
                for (int ch = 0; ch < 3; ++ch) {
                    out[ch] = static_cast<BYTE>(sum[ch] / area);
                }
                continue;
            }
            // A picture smaller than a quadrant averages what part of the first quadrant lies
            // inside it.
            const int x0 = x + ox[0], y0 = y + oy[0];
            int sum[3] = {0, 0, 0}, count = 0;
            for (int j = y0; j <= y0 + a; ++j) {
                for (int i = x0; i <= x0 + a; ++i) {
                    if (s.Inside(i, j)) {
                        for (int ch = 0; ch < 3; ++ch) {
                            sum[ch] += s.At(i, j)[ch];
                        }
                        ++count;
                    }
                }
            }
            for (int ch = 0; ch < 3; ++ch) {
                out[ch] = static_cast<BYTE>(sum[ch] / count);
            }
        }
    }
}

// Rows first to end - 1 of the oil paint filter: each channel takes the most frequent of 16
// levels in the 5 x 5 window (the lowest level on a tie), or its own level when no level is
// found twice. The window's counts slide along the row.
void OilPaintRows(const Raster24& s, const Raster24& d, int first, int end) {
    for (int y = first; y < end; ++y) {
        const int top = std::max(y - 2, 0), bottom = std::min(y + 2, s.height - 1);
        int bins[3][16] = {};
        const auto count = [&](int column, int change) {
            for (int j = top; j <= bottom; ++j) {
                const BYTE* p = s.At(column, j);
                for (int ch = 0; ch < 3; ++ch) {
                    bins[ch][p[ch] / 16] += change;
                }
            }
        };
        for (int i = 0; i <= std::min(2, s.width - 1); ++i) {
            count(i, 1);
        }
        for (int x = 0; x < s.width; ++x) {
            for (int ch = 0; ch < 3; ++ch) {
                const int* b = bins[ch];
                int best = 0;
                for (int k = 1; k < 16; ++k) {
                    if (b[k] > b[best]) {
                        best = k;
                    }
                }
                // Near the corners no bin may reach two; the pixel keeps its own bin.
                if (b[best] < 2) {
                    best = s.At(x, y)[ch] / 16;
                }
                d.At(x, y)[ch] = static_cast<BYTE>(16 * best);
            }
            if (x - 2 >= 0) {
                count(x - 2, -1);
            }
            if (x + 3 < s.width) {
                count(x + 3, 1);
            }
        }
    }
}

} // namespace

FilterWorkScope::FilterWorkScope() {
    SpareBlock::Instance().Enter();
}

FilterWorkScope::FilterWorkScope(const CDIB* picture) : FilterWorkScope() {
    if (picture != nullptr && picture->GetBitCount() == 24 && picture->GetHandle() != nullptr) {
        SpareBlock::Instance().Prepare(picture->GetByteSize());
    }
}

FilterWorkScope::~FilterWorkScope() {
    SpareBlock::Instance().Leave();
}

std::function<void(const std::stop_token&)> FilterWorkScope::s_beforeMappingPiece;

std::size_t FilterWorkScope::KeptBlockSize() {
    return SpareBlock::Instance().KeptSize();
}

unsigned (*CDIB::s_randomSeed)() = [] { return static_cast<unsigned>(std::time(nullptr)); };

int CDIB::ReplaceByFilter(const std::function<void(const Raster24&, const Raster24&)>& body) {
    const CDIB* source = std::exchange(m_firstPassSource, nullptr);
    if (source != nullptr) {
        return ReplaceFrom(*source, body);
    }
    if (m_nBitCount != 24) {
        return 0;
    }
    HGLOBAL result = nullptr;
    if (!WriteNewBlock(m_hDib, nullptr, result, body)) {
        return 0;
    }
    // The new block takes the old one's place and mask; the old one is kept for the next pass.
    DibMaskBlock mask;
    HGLOBAL old = Detach(&mask);
    if (Attach(result, &mask) != kDibOk) {
        GlobalFree(result);
        GlobalFree(mask.hMask);
    }
    SpareBlock::Instance().Keep(old);
    return 1;
}

int CDIB::ReplaceFrom(const CDIB& from,
                      const std::function<void(const Raster24&, const Raster24&)>& body) {
    // This picture becomes from's pixels filtered, with a copy of its mask, as if it had been
    // copied from it first; what it held before is let go, its block written over when it fits.
    HGLOBAL own = Detach();
    Free();
    DibMaskBlock mask;
    CopyMaskBlock(mask, from.m_mask);
    if (from.m_nBitCount != 24 ||
        (from.m_mask.hMask != nullptr && from.m_mask.size != 0 && mask.hMask == nullptr)) {
        GlobalFree(own);
        GlobalFree(mask.hMask);
        return 0;
    }
    HGLOBAL result = nullptr;
    if (!WriteNewBlock(from.m_hDib, own, result, body)) {
        GlobalFree(mask.hMask);
        return 0;
    }
    if (Attach(result, &mask) != kDibOk) {
        GlobalFree(result);
        GlobalFree(mask.hMask);
        return 0;
    }
    m_bMaskOff = from.m_bMaskOff;
    return 1;
}

bool CDIB::FilterFrom(const CDIB& source, const ImageAdjustSettings& s) {
    // The effects whose first pass is a ReplaceByFilter of the whole picture and whose values
    // depend on nothing of this picture (the lens takes its radius from the picture's size).
    constexpr int kPale = 1, kOilPaint = 2, kWatercolour = 3, kZoom = 8, kEmboss = 9;
    const int kind = s.filterKind;
    if (&source == this || source.m_nBitCount != 24 ||
        (kind != kPale && kind != kOilPaint && kind != kWatercolour && kind != kZoom &&
         kind != kEmboss)) {
        return false;
    }
    m_firstPassSource = &source;
    ApplyFilter(s);
    m_firstPassSource = nullptr;
    return m_hDib != nullptr;
}

int CDIB::ApplyLutFilter(const std::function<BYTE(int channel, int value)>& entry) {
    if (m_nBitCount != 24) {
        return 0;
    }
    BYTE lut[768];
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < 256; ++i) {
            lut[256 * c + i] = entry(c, i);
        }
    }
    return ApplyLut(lut);
}

int CDIB::ApplyFilter(const ImageAdjustSettings& s) {
    // The passes of one effect share their work block.
    const FilterWorkScope work;
    switch (s.filterKind) {
    case 1:
        return Pale();
    case 2:
        return OilPaint();
    case 3:
        return Watercolor();
    case 4:
        return Blur(s.filterLevel);
    case 5:
        return Bleed(s.filterLevel);
    case 6:
        return ColorWash(s.filterColour, s.filterTransparency);
    case 7:
        return Lens(s.filterColour, s.filterTransparency,
                    static_cast<int>(static_cast<std::int64_t>(std::min(m_nWidth, m_nHeight)) *
                                     s.filterLevel / 200));
    case 8:
        return Zoom(s.filterLevel / 100.0);
    case 9:
        return Emboss();
    case 10:
        return MosaicFilter(0, s.filterMosaicSize, 1);
    case 11:
        return Negative();
    case 12:
        return Posterize(s.filterLevel);
    case 13:
        return FrostedGlass(s.filterLevel, s.filterTransparency);
    case 14:
        return Sharpen(0);
    case 15:
        return Outline();
    case 16:
        return Solarize(2);
    default:
        return 0;
    }
}

int CDIB::Negative() {
    if (m_nBitCount != 8 && m_nBitCount != 24) {
        return 0;
    }
    BYTE lut[768];
    for (int i = 0; i < 768; ++i) {
        lut[i] = static_cast<BYTE>(255 - i % 256);
    }
    return ApplyLut(lut);
}

int CDIB::Posterize(int levels) {
    const int n = std::clamp(levels, 2, 128);
    return ApplyLutFilter([n](int, int i) {
        return ClampByteFromDouble(255.0 / (n - 1) * std::trunc(i / (256.0 / n)));
    });
}

int CDIB::Solarize(int type) {
    if (type != 2) {
        return 0;
    }
    return ApplyLutFilter([](int, int i) {
        const int j = i < 128 ? i : 255 - i;
        return ClampByteFromDouble(j * 255.0 / 127 + 0.5);
    });
}

int CDIB::ColorWash(COLORREF colour, int transparency) {
    const double c = std::clamp(transparency, 0, 100) / 100.0;
    // Tables run red, green, blue.
    const int k[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    return ApplyLutFilter(
        [&](int ch, int i) { return ClampByteFromDouble(i * c + k[ch] * (1 - c)); });
}

int CDIB::Pale() {
    return ReplaceByFilter([](const Raster24& s, const Raster24& d) {
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const BYTE* p = s.At(x, y);
                const int l = (p[0] + p[1] + p[2]) / 3;
                BYTE* q = d.At(x, y);
                for (int ch = 0; ch < 3; ++ch) {
                    q[ch] = static_cast<BYTE>((p[ch] + l) / 2);
                }
            }
        }
    });
}

int CDIB::OilPaint() {
    return ReplaceByFilter([](const Raster24& s, const Raster24& d) {
        ForEachRowBand(s.height, kBandRows,
                       [&](int first, int end) { OilPaintRows(s, d, first, end); });
    });
}

int CDIB::Emboss() {
    return ReplaceByFilter([](const Raster24& s, const Raster24& d) {
        Convolve3(s, d, [](const Neighbours& n) { return n.c - n.dr + 127; });
    });
}

int CDIB::Sharpen(int type) {
    auto basic = [](const Neighbours& n) { return 5 * n.c - n.l - n.r - n.u - n.d; };
    if (type == 3 || type == 4) {
        if (m_nBitCount != 24) {
            return 0;
        }
        CDIB edges;
        if (!edges.CopyFrom(*this) || !edges.EdgeDetect(type == 3 ? 0 : 3)) {
            return 0;
        }
        DibLock edgeLock(edges.m_hDib);
        const Raster24 e(edgeLock.header());
        return ReplaceByFilter([&](const Raster24& s, const Raster24& d) {
            s.CopyBorderTo(d);
            for (int y = 1; y < s.height - 1; ++y) {
                for (int x = 1; x < s.width - 1; ++x) {
                    for (int ch = 0; ch < 3; ++ch) {
                        d.At(x, y)[ch] = e.At(x, y)[ch] > 200
                                             ? ClampByte(basic(Around(s, x, y, ch)))
                                             : s.At(x, y)[ch];
                    }
                }
            }
        });
    }
    return ReplaceByFilter([&](const Raster24& s, const Raster24& d) {
        Convolve3(s, d, [&](const Neighbours& n) {
            switch (type) {
            case 1:
                return 9 * n.c - n.l - n.r - n.u - n.d - n.ul - n.ur - n.dl - n.dr;
            case 2:
                return n.ul + n.ur + n.dl + n.dr + 5 * n.c - 2 * (n.l + n.r + n.u + n.d);
            default:
                return basic(n);
            }
        });
    });
}

int CDIB::Bleed(int radius) {
    const unsigned seed = s_randomSeed();
    crt::srand(seed);
    // Every pixel takes two numbers of the generator in row order; a band starts its own
    // generator where the sequence stands at its first row, and the offset of each number is
    // looked up.
    std::vector<int> offsets(crt::RandomGenerator::kMax + 1);
    for (int r = 0; r <= crt::RandomGenerator::kMax; ++r) {
        offsets[static_cast<size_t>(r)] = static_cast<int>((r * 2.01 / 32767 - 1) * radius);
    }
    const int done = ReplaceByFilter([&](const Raster24& s, const Raster24& d) {
        ForEachRowBand(s.height, kBandRows, [&](int first, int end) {
            crt::RandomGenerator generator(
                AdvanceGenerator(seed, 2 * static_cast<std::uint64_t>(s.width) * first));
            for (int y = first; y < end; ++y) {
                for (int x = 0; x < s.width; ++x) {
                    const int dx = offsets[static_cast<size_t>(generator.Next())];
                    const int dy = offsets[static_cast<size_t>(generator.Next())];
                    const int sx = (x + dx >= 0 && x + dx < s.width) ? x + dx : x;
                    const int sy = (y + dy >= 0 && y + dy < s.height) ? y + dy : y;
                    // Three single bytes: a copy of three would be a library call for each pixel.
                    const BYTE* from = s.At(sx, sy);
                    BYTE* to = d.At(x, y);
                    to[0] = from[0];
                    to[1] = from[1];
                    to[2] = from[2];
                }
            }
        });
    });
    if (done != 0) {
        crt::srand(AdvanceGenerator(seed, 2 * static_cast<std::uint64_t>(m_nWidth) *
                                              static_cast<std::uint64_t>(m_nHeight)));
    }
    return done;
}

int CDIB::Lens(COLORREF colour, int transparency, int radius) {
    const double c = std::clamp(transparency, 0, 100) / 100.0;
    // Blue, green, red as the pixels hold them.
    const double k[3] = {GetBValue(colour) / 255.0, GetGValue(colour) / 255.0,
                         GetRValue(colour) / 255.0};
    return ReplaceByFilter([&](const Raster24& s, const Raster24& d) {
        const double cx = s.width * 0.5, cy = s.height * 0.5;
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const double dist = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
                for (int ch = 0; ch < 3; ++ch) {
                    const int v = s.At(x, y)[ch];
                    const BYTE tint = ClampByteFromDouble(v * (c + (1 - c) * k[ch]));
                    // A lens of no radius has no clear centre: the whole picture is tinted.
                    if (radius <= 0 || dist > radius) {
                        d.At(x, y)[ch] = tint;
                    } else {
                        const double t = std::pow(dist / radius, 5);
                        d.At(x, y)[ch] = ClampByteFromDouble(tint * t + v * (1 - t));
                    }
                }
            }
        }
    });
}

int CDIB::Zoom(double factor) {
    return ReplaceByFilter([factor](const Raster24& s, const Raster24& d) {
        const double cx = s.width * 0.5, cy = s.height * 0.5;
        const ZoomRays rays(s);
        // Rows y and height - y lie at opposite offsets from the centre: the angles of one are
        // the other's negated, and as the arc tangent and sine are odd and the cosine even,
        // the mirrored row takes the same distances and cosines and negated sines.
        ForEachRowBand(s.height / 2 + 1, kBandRows, [&](int first, int end) {
            std::vector<double> dist(static_cast<size_t>(s.width));
            std::vector<double> cosines(dist.size());
            std::vector<double> sines(dist.size());
            std::vector<double> mirrored(dist.size());
            // A band goes across in strips of columns: the rays of a strip's pixels read
            // the same few hundred lines of the picture from row to row, which stay in the
            // core's cache, where whole rows would push them out before the next row.
            for (int left = 0; left < s.width; left += kZoomStripColumns) {
                const int right = std::min(left + kZoomStripColumns, s.width);
                for (int y = first; y < end; ++y) {
                    for (int x = left; x < right; ++x) {
                        const size_t i = static_cast<size_t>(x);
                        dist[i] = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
                        const double a = std::atan2(y - cy, x - cx);
                        cosines[i] = std::cos(a);
                        sines[i] = std::sin(a);
                        mirrored[i] = -sines[i];
                    }
                    ZoomRow(s, rays, d, y, left, right, factor, dist.data(), cosines.data(),
                            sines.data());
                    const int mirror = s.height - y;
                    if (mirror != y && mirror < s.height) {
                        ZoomRow(s, rays, d, mirror, left, right, factor, dist.data(),
                                cosines.data(), mirrored.data());
                    }
                }
            }
        });
    });
}

int CDIB::MosaicFilter(int /*unused*/, int size, int mode) {
    if (m_nBitCount != 24) {
        return 0;
    }
    size = std::min(size, 32);
    if (size <= 1) {
        return 1;
    }
    return MosaicBlocks(size, mode == 1);
}

int CDIB::MosaicBlocks(int size, bool average) {
    DibLock lock(m_hDib);
    if (!lock) {
        return 0;
    }
    const Raster24 r(lock.header());
    std::vector<BYTE> values;
    for (int by = 0; by < r.height; by += size) {
        for (int bx = 0; bx < r.width; bx += size) {
            const int ex = std::min(bx + size, r.width), ey = std::min(by + size, r.height);
            const int count = (ex - bx) * (ey - by);
            for (int ch = 0; ch < 3; ++ch) {
                int value = 0;
                if (average) {
                    int sum = 0;
                    for (int y = by; y < ey; ++y) {
                        for (int x = bx; x < ex; ++x) {
                            sum += r.At(x, y)[ch];
                        }
                    }
                    value = sum / count;
                } else {
                    values.clear();
                    for (int y = by; y < ey; ++y) {
                        for (int x = bx; x < ex; ++x) {
                            values.push_back(r.At(x, y)[ch]);
                        }
                    }
                    std::sort(values.begin(), values.end());
                    value = values[values.size() / 2];
                }
                for (int y = by; y < ey; ++y) {
                    for (int x = bx; x < ex; ++x) {
                        r.At(x, y)[ch] = static_cast<BYTE>(value);
                    }
                }
            }
        }
    }
    return 1;
}

int CDIB::Blur(int strength) {
    if (m_nBitCount != 24) {
        return 0;
    }
    // Levels come from documents unchecked: no radius is wider than a useful picture needs,
    // and a strength of 0 would divide by zero.
    if (strength < 1) {
        return 1;
    }
    const int s = std::min(strength, 1000);
    const int reach = 3 * s;
    std::vector<double> w(static_cast<size_t>(reach) + 1);
    for (int k = 0; k <= reach; ++k) {
        w[static_cast<size_t>(k)] = std::exp(static_cast<double>((k * k) / (-2 * s * s)));
    }
    HGLOBAL across = nullptr;
    const bool ok =
        WriteNewBlock(m_hDib, nullptr, across, [&](const Raster24& src, const Raster24& dst) {
            ForEachRowBand(src.height, kBandRows, [&](int first, int end) {
                for (int y = first; y < end; ++y) {
                    for (int x = 0; x < src.width; ++x) {
                        double sum[3] = {0, 0, 0}, weight = 0;
                        for (int k = std::max(-reach, -x); k <= reach && x + k < src.width; ++k) {
                            const double wk = w[static_cast<size_t>(std::abs(k))];
                            const BYTE* p = src.At(x + k, y);
                            for (int ch = 0; ch < 3; ++ch) {
                                sum[ch] += wk * p[ch];
                            }
                            weight += wk;
                        }
                        for (int ch = 0; ch < 3; ++ch) {
                            dst.At(x, y)[ch] = ClampByteFromDouble(sum[ch] / weight);
                        }
                    }
                }
            });
        });
    if (!ok) {
        return 0;
    }
    {
        DibLock from(across);
        DibLock to(m_hDib);
        const Raster24 src(from.header()), dst(to.header());
        // Down the columns a whole row at a time: each value still adds its terms in the
        // order of k, and a row's weight is the same for every column.
        ForEachRowBand(src.height, kBandRows, [&](int first, int end) {
            std::vector<double> sums(3 * static_cast<size_t>(src.width));
            for (int y = first; y < end; ++y) {
                std::fill(sums.begin(), sums.end(), 0.0);
                double weight = 0;
                for (int k = std::max(-reach, -y); k <= reach && y + k < src.height; ++k) {
                    const double wk = w[static_cast<size_t>(std::abs(k))];
                    const BYTE* p = src.At(0, y + k);
                    for (size_t i = 0; i < sums.size(); ++i) {
                        sums[i] += wk * p[i];
                    }
                    weight += wk;
                }
                BYTE* q = dst.At(0, y);
                for (size_t i = 0; i < sums.size(); ++i) {
                    q[i] = ClampByteFromDouble(sums[i] / weight);
                }
            }
        });
    }
    SpareBlock::Instance().Keep(across);
    return 1;
}

int CDIB::FrostedGlass(int strength, int transparency) {
    if (!Blur(strength)) {
        return 0;
    }
    return ColorWash(0xF4F4F4, transparency);
}

int CDIB::Watercolor() {
    if (!Kuwahara(3)) {
        return 0;
    }
    return Bleed(2);
}

int CDIB::Kuwahara(int a) {
    a = std::clamp(a, 0, 64);
    return ReplaceByFilter([a](const Raster24& s, const Raster24& d) {
        ForEachRowBand(s.height, kBandRows,
                       [&](int first, int end) { KuwaharaRows(s, d, a, first, end); });
    });
}

int CDIB::EdgeDetect(int type) {
    return ReplaceByFilter([type](const Raster24& s, const Raster24& d) {
        Convolve3(s, d, [type](const Neighbours& n) -> int {
            switch (type) {
            case 1: {
                const int h = (n.ur + 2 * n.r + n.dr) - (n.ul + 2 * n.l + n.dl);
                const int v = (n.ul + 2 * n.u + n.ur) - (n.dl + 2 * n.d + n.dr);
                return ClampByte(h) | ClampByte(-h) | ClampByte(v) | ClampByte(-v);
            }
            case 2:
                return n.l + n.r + n.u + n.d - 4 * n.c;
            case 3:
                return n.l + n.r + n.u + n.d + n.ul + n.ur + n.dl + n.dr - 8 * n.c;
            case 4: {
                const int v = n.ul + 2 * n.u + n.ur - n.dl - 2 * n.d - n.dr;
                const int h = 2 * n.r + n.ur + n.dr - 2 * n.l - n.dl - n.ul;
                return ClampByteFromDouble(std::sqrt(static_cast<double>(h * h + v * v)));
            }
            default: {
                const int h = (n.ur + n.r + n.dr) - (n.ul + n.l + n.dl);
                const int v = (n.ul + n.u + n.ur) - (n.dl + n.d + n.dr);
                return ClampByte(h) | ClampByte(-h) | ClampByte(v) | ClampByte(-v);
            }
            }
        });
    });
}

int CDIB::InvertedLaplacian() {
    return ReplaceByFilter([](const Raster24& s, const Raster24& d) {
        Convolve3(s, d, [](const Neighbours& n) {
            return 8 * n.c - (n.l + n.r + n.u + n.d + n.ul + n.ur + n.dl + n.dr) + 255;
        });
    });
}

int CDIB::Outline() {
    if (m_nBitCount != 24) {
        return 0;
    }
    std::unique_ptr<CDIB> grey(Clone());
    if (!grey) {
        return 0;
    }
    grey->Colorize(0, 0, 0);
    grey->InvertedLaplacian();
    Colorize(0, 0, 0);
    EdgeDetect(4);
    Negative();
    {
        DibLock mine(m_hDib);
        DibLock theirs(grey->m_hDib);
        if (mine && theirs) {
            const Raster24 p(mine.header()), q(theirs.header());
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < p.width; ++x) {
                    for (int ch = 0; ch < 3; ++ch) {
                        const double v = p.At(x, y)[ch] * static_cast<double>(q.At(x, y)[ch]);
                        p.At(x, y)[ch] = ClampByteFromDouble(255 - std::sqrt(v));
                    }
                }
            }
        }
    }
    grey.reset();
    return Negative();
}
