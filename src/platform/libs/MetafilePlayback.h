// What playing one metafile keeps: the context played into, the metafile's own mapping and world
// transform composed with the placement of the picture and the context's mapping, its object
// table, its saved states and its clip, which never reaches beyond the caller's clip. The context
// is put back as it was when the playback ends, and the objects the metafile made are deleted.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <vector>

#include <QtCore/QPointF>
#include <QtCore/QSizeF>
#include <QtGui/QRegion>
#include <QtGui/QTransform>

class CDC;
class MetafileRecord;
struct DeviceContext;

struct MetafileMapping {
    int mode = MM_TEXT;
    QPointF windowOrg;
    QSizeF windowExt{1, 1};
    QPointF viewportOrg;
    QSizeF viewportExt{1, 1};
    QTransform world;

    // A new extent; one of zero along either axis is refused, as a device context refuses it.
    static void SetExtent(QSizeF& ext, double x, double y) {
        if (x != 0 && y != 0) {
            ext = QSizeF(x, y);
        }
    }
    // The extent scaled by num / denom on each axis; false, and the extent kept, when any of
    // them is zero.
    static bool ScaleExtent(QSizeF& ext, double xNum, double xDenom, double yNum, double yDenom) {
        if (xNum == 0 || xDenom == 0 || yNum == 0 || yDenom == 0) {
            return false;
        }
        ext = QSizeF(ext.width() * xNum / xDenom, ext.height() * yNum / yDenom);
        return true;
    }
};

class MetafilePlayback {
public:
    // base maps the picture's reference space (the space its page mapping ends in) onto the
    // context's device pixels. A Windows metafile always maps its window onto its viewport.
    MetafilePlayback(HDC dc, const QTransform& base, const MetafileMapping& start,
                     size_t objectCount, bool windowsMetafile);
    ~MetafilePlayback();
    MetafilePlayback(const MetafilePlayback&) = delete;
    MetafilePlayback& operator=(const MetafilePlayback&) = delete;

    CDC& Dc() { return *m_cdc; }
    DeviceContext& Context() { return *m_dc; }
    // The reference device's pixels per millimetre, for the metric mapping modes.
    void SetReferenceResolution(double xPerMm, double yPerMm);

    // --- mapping ---
    MetafileMapping& Map() { return m_map; }
    // Puts the composed transform into the context after a change of Map().
    void Remap();
    // False while the composed transform collapses the picture (nothing can be drawn).
    bool Drawable() const { return m_drawable; }
    const QTransform& Base() const { return m_base; }

    // --- objects ---
    size_t ObjectCount() const { return m_objects.size(); }
    // The lowest free slot, or -1 when the table is full.
    long FreeSlot() const;
    // Stores obj in slot index, replacing what was there; an object that cannot be stored is
    // deleted.
    void Put(size_t index, HGDIOBJ obj);
    // Marks slot index taken by an object that could not be made: selecting it does nothing.
    void Reserve(size_t index);
    // The object in slot index; null for a free or reserved slot.
    HGDIOBJ Get(size_t index) const;
    void Select(HGDIOBJ obj);
    void Delete(size_t index);

    // --- states ---
    void Save();
    // saved < 0 counts back from the latest save, else counts from the first one.
    void Restore(int saved);

    // --- clipping (regions in device pixels) ---
    void CombineClip(const QRegion& region, int mode);
    void ResetClip();
    // The logical rectangle through the composed transform.
    QRegion LogicalRectRegion(double l, double t, double r, double b) const;
    // Rectangles of a region record (RGNDATA or the rectangles a Windows metafile region holds)
    // through transform; a turned rectangle is worked out only over the area within, where a
    // region of the device can matter.
    static QRegion MapRects(const QTransform& transform, const std::vector<QRectF>& rects,
                            const QRect& within);
    // The device with a border of its own size around it: the area a region of the playback
    // can matter in, with room for a frame drawn around it.
    QRect RegionArea() const;
    // Keeps the context's clip inside the caller's after the context changed it.
    void KeepInsideCallerClip();

private:
    QTransform PageTransform() const;
    static HGDIOBJ Placeholder();

    HDC m_dc;
    CDC* m_cdc;
    int m_savedDepth;
    QTransform m_base;
    MetafileMapping m_map;
    bool m_windowsMetafile;
    bool m_drawable = true;
    double m_xPerMm = 96.0 / 25.4;
    double m_yPerMm = 96.0 / 25.4;
    bool m_callerHasClip;
    QRegion m_callerClip;
    std::vector<HGDIOBJ> m_objects;
    // Objects are deleted only when the playback ends: a saved state may still select them.
    std::vector<HGDIOBJ> m_retired;
    std::vector<MetafileMapping> m_savedMaps;
};
