// Plays the records of a Windows metafile (from its 18-byte header on) through a playback.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <cstddef>

#include <QtCore/QRectF>

class MetafilePlayback;
class MetafileRecord;

class WmfPlayer {
public:
    // The header's object count and the bytes the records may use: the stated size bounded by
    // size. False when the bytes do not start with a Windows metafile header.
    static bool ReadHeader(const BYTE* data, size_t size, size_t& objectCount, size_t& usable);
    // The picture's frame: its first window origin and extent; false when it sets no extent.
    static bool FindFrame(const BYTE* data, size_t size, QRectF& frame);

    explicit WmfPlayer(MetafilePlayback& playback) : m_playback(playback) {}
    void Play(const BYTE* data, size_t size);

private:
    void PlayRecord(unsigned function, const MetafileRecord& r);
    bool Mapping(unsigned function, const MetafileRecord& r);
    bool Objects(unsigned function, const MetafileRecord& r);
    bool Shapes(unsigned function, const MetafileRecord& r);
    bool Bitmaps(unsigned function, const MetafileRecord& r);
    bool Text(unsigned function, const MetafileRecord& r);
    bool Clipping(unsigned function, const MetafileRecord& r);
    void Create(HGDIOBJ obj);
    BYTE CurrentCharSet() const;

    MetafilePlayback& m_playback;
};
