// The QR code control the QR code part and page draw and test through: it keeps the symbol
// properties (model, error correction, version, cell size in dots, resolution, quiet zone,
// rotation, data), makes the symbol with zint and draws it into a device context. Model 1
// symbols are not made (-4); model 2 is QR Code, model 3 Micro QR. A version too small for the
// data is raised until the data fits (up to 40, M4 for Micro QR), as the control reports back
// through its version property; beyond that the result is -1. Text goes in as it is given, in
// byte mode without ECI, as Japanese phones read Shift-JIS.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <string>
#include <vector>

class CQRmakerPro {
public:
    CQRmakerPro() = default;

    void SetData(const std::string& text) { m_data = text; }
    void SetByteData(const std::vector<BYTE>& bytes) { m_data.assign(bytes.begin(), bytes.end()); }
    void SetModel(long model) { m_model = model; }
    void SetCellSize(short dots) { m_cellSize = dots; }
    short GetCellSize() const { return m_cellSize; }
    void SetResolution(short dpi) { m_resolution = dpi; }
    short GetResolution() const { return m_resolution; }
    // 0 after a symbol was made, else the negative error code of the last output.
    short GetResult() const { return m_result; }
    void SetProperty10(short value) { m_property10 = value; }
    void SetErrorCorrection(long level) { m_errorCorrection = level; }
    void SetMarginCells(short cells) { m_marginCells = cells; }
    void SetRotation(long quarterTurns) { m_rotation = quarterTurns; }
    long GetRotation() const { return m_rotation; }
    void SetProperty1A(long value) { m_property1A = value; }
    void SetVersion(short version) { m_version = version; }
    short GetVersion() const { return m_version; }

    // Makes the symbol of the current properties in memory; answers the result.
    short Encode();
    // Draws the symbol into dc at (x, y) logical units with (cells + 2 margins) x cell size
    // logical units a side, after setting the window extent to that size when the context is
    // in an anisotropic mapping, so that the symbol fills the viewport the caller prepared.
    // Answers 1 when drawn, the negative result when the symbol could not be made.
    short DrawToDC(HDC dc, long x, long y);

    // The symbol last made: its side in cells (quiet zone excluded) and its dark cells, row by
    // row, before rotation.
    int GetSymbolSide() const { return m_side; }
    bool IsDark(int x, int y) const;

private:
    std::string m_data;
    long m_model = 2;
    short m_cellSize = 1;
    short m_resolution = 254;
    short m_result = 0;
    short m_property10 = 0;
    long m_errorCorrection = 1;
    short m_marginCells = 0;
    long m_rotation = 0;
    long m_property1A = 0;
    short m_version = 1;
    int m_side = 0;
    std::vector<bool> m_cells;
};
