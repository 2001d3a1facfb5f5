/*
 * Encodes m_data with zint into a square grid of cells and paints that grid on a device context.
 * Encode leaves the version, side, cells and result in the object, and IsDark reads them. DrawToDC
 * encodes again on each call before it paints, so it follows the current settings.
 */
#include "platform/libs/QRmakerPro.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/DeviceContext.h"

#include <memory>
#include <zint.h>

#include <QPainterPath>

namespace {

constexpr short kTooLong = -1;
constexpr short kBadModel = -4;
constexpr short kParameter = -8;

} // namespace

// Model 2 gives a QR code and model 3 a Micro QR code. The old grid is dropped first, so after a
// failure IsDark answers false everywhere.
short CQRmakerPro::Encode() {
    m_side = 0;
    m_cells.clear();
    if (m_model == 1 || (m_model != 2 && m_model != 3)) {
        return m_result = kBadModel;
    }
    const bool micro = m_model == 3;
    if (m_data.empty() || m_errorCorrection < 0 || m_errorCorrection > 3 ||
        (micro && m_errorCorrection == 3)) {
        return m_result = kParameter;
    }
    if (m_cellSize < 1) {
        m_cellSize = 1;
    }
    const int largest = micro ? 4 : 40;
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) {
        return m_result = kParameter;
    }
    // Tries versions upward from m_version and takes the first that holds the data.
    for (int version = std::max<int>(1, m_version); version <= largest; ++version) {
        ZBarcode_Clear(symbol.get());
        symbol->symbology = micro ? BARCODE_MICROQR : BARCODE_QRCODE;
        symbol->input_mode = DATA_MODE;
        // Our levels start at 0, zint's at 1.
        symbol->option_1 = static_cast<int>(m_errorCorrection) + 1;
        symbol->option_2 = version;
        const int rc =
            ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(m_data.data()),
                            static_cast<int>(m_data.size()));
        // Version 2 has 25 cells a side, Micro version 4 has 17. Another size means zint did not
        // use the requested version, so the next is tried.
        const int side = micro ? 2 * version + 9 : 4 * version + 17;
        if (rc >= ZINT_ERROR || symbol->width != side || symbol->rows != side) {
            continue;
        }
        m_version = static_cast<short>(version);
        m_side = side;
        m_cells.resize(static_cast<size_t>(side) * side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Cells are packed eight to a byte, lowest bit first: x = 10 is bit 2 of byte 1.
                m_cells[static_cast<size_t>(y) * side + x] =
                    ((symbol->encoded_data[y][x >> 3] >> (x & 7)) & 1) != 0;
            }
        }
        return m_result = 0;
    }
    return m_result = kTooLong;
}

bool CQRmakerPro::IsDark(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_side || y >= m_side) {
        return false;
    }
    return m_cells[static_cast<size_t>(y) * m_side + x];
}

short CQRmakerPro::DrawToDC(HDC hdc, long x, long y) {
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc) {
        return m_result = kParameter;
    }
    if (Encode() != 0) {
        return m_result;
    }
    const int margin = std::max<int>(0, m_marginCells);
    const int cells = m_side + 2 * margin;
    const int dots = cells * m_cellSize;
    // In this mode the window is fitted to the symbol with its margin, which makes it fill the
    // viewport; the new window stays set afterwards.
    if (dc->GetMapMode() == MM_ANISOTROPIC) {
        dc->SetWindowOrg(0, 0);
        dc->SetWindowExt(dots, dots);
    }
    QPainterPath dark;
    // Brings negative counts into 0 to 3: -1 becomes 3.
    const int turns = static_cast<int>(((m_rotation % 4) + 4) % 4);
    for (int row = 0; row < m_side; ++row) {
        for (int col = 0; col < m_side; ++col) {
            if (!IsDark(col, row)) {
                continue;
            }
            // Each quarter turn goes clockwise on the page.
            int cx = col;
            int cy = row;
            for (int t = 0; t < turns; ++t) {
                // At 21 cells a side, the top left cell (0, 0) moves to (20, 0), then to (20, 20).
                const int nx = m_side - 1 - cy;
                cy = cx;
                cx = nx;
            }
            dark.addRect(x + (margin + cx) * m_cellSize, y + (margin + cy) * m_cellSize, m_cellSize,
                         m_cellSize);
        }
    }
    const QTransform toDevice = dc->DeviceTransform();
    QPainterPath background;
    background.addRect(x, y, dots, dots);
    const QPainterPath white = toDevice.map(background);
    const QPainterPath black = toDevice.map(dark);
    hdc->PaintWithRop(R2_COPYPEN, [&](QPainter& p) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        // Without a margin no background is painted, and light cells show what was there before.
        if (margin > 0) {
            p.fillPath(white, Qt::white);
        }
        p.fillPath(black, Qt::black);
        p.restore();
    });
    // Success returns 1 here, while m_result keeps the 0 from Encode.
    return 1;
}
