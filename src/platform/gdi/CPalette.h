// Palettes do nothing on true-colour devices; the class exists so that code selecting and
// realizing one runs unchanged.
#pragma once

#include "platform/gdi/CGdiObject.h"

class CPalette : public CGdiObject {
public:
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
    static CPalette* FromHandle(HPALETTE h) {
        return static_cast<CPalette*>(CGdiObject::FromHandle(h));
    }
    BOOL CreatePalette(const LOGPALETTE* logPalette) { return Attach(::CreatePalette(logPalette)); }
    int GetEntryCount() const {
        return static_cast<int>(::GetPaletteEntries(*this, 0, 0, nullptr));
    }
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* out) const {
        return ::GetPaletteEntries(*this, start, count, out);
    }
};
