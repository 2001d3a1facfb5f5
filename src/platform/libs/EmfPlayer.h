// Plays the records of an enhanced metafile through a playback.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <cstddef>

#include <QtCore/QRectF>

class MetafilePlayback;
class MetafileRecord;

struct EmfHeader {
    // The frame in the reference device's pixels; empty when the header's frame is.
    QRectF frame;
    // The reference device's pixels per millimetre.
    double xPerMm = 96.0 / 25.4;
    double yPerMm = 96.0 / 25.4;
    size_t handles = 0;
    // The stated byte count bounded by the bytes given.
    size_t usable = 0;
};

class EmfPlayer {
public:
    // False when the bytes do not start with an enhanced metafile header.
    static bool ReadHeader(const BYTE* data, size_t size, EmfHeader& out);

    explicit EmfPlayer(MetafilePlayback& playback) : m_playback(playback) {}
    void Play(const BYTE* data, size_t size);

private:
    void PlayRecord(unsigned type, const MetafileRecord& r);
    bool State(unsigned type, const MetafileRecord& r);
    bool Objects(unsigned type, const MetafileRecord& r);
    bool Clipping(unsigned type, const MetafileRecord& r);
    bool Paths(unsigned type, const MetafileRecord& r);
    bool Lines(unsigned type, const MetafileRecord& r);
    bool Shapes(unsigned type, const MetafileRecord& r);
    bool Bitmaps(unsigned type, const MetafileRecord& r);
    bool Text(unsigned type, const MetafileRecord& r);
    HGDIOBJ Object(unsigned index) const;

    MetafilePlayback& m_playback;
};
