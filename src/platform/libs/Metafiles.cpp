/*
 * Stores metafiles as checked copies of their bytes and plays them into a device context. Both
 * kinds of handle point to the same MetafileData, whose enhanced flag picks the player. The Set
 * functions read the header first and copy the part it reports as usable. The Play functions work
 * out a base transform and a starting mapping, build a MetafilePlayback from them and hand it to
 * EmfPlayer or WmfPlayer. A handle owns its copy until one of the Delete functions is called.
 */
#include "platform/libs/Metafiles.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/libs/EmfPlayer.h"
#include "platform/libs/MetafilePlayback.h"
#include "platform/libs/WmfPlayer.h"

#include <new>
#include <vector>

// header is filled for enhanced metafiles, hasFrame and frame for Windows ones. objects becomes
// the size of the playback's object table.
struct MetafileData {
    bool enhanced = false;
    std::vector<BYTE> bytes;
    size_t objects = 0;
    EmfHeader header;
    // A Windows metafile played as an enhanced one maps its first window onto the rectangle.
    bool hasFrame = false;
    QRectF frame;
};

namespace {

MetafileData* NewMetafile(const BYTE* data, size_t size) {
    auto* mf = new (std::nothrow) MetafileData;
    if (mf == nullptr) {
        return nullptr;
    }
    // Running out of memory, for the object or for its bytes, ends in a null handle and not in an
    // exception.
    try {
        mf->bytes.assign(data, data + size);
    } catch (const std::bad_alloc&) {
        delete mf;
        return nullptr;
    }
    return mf;
}

MetafileData* MakeWindowsMetafile(UINT size, const BYTE* data) {
    size_t objects = 0;
    size_t usable = 0;
    // The size limit is tested before the header is read, and nothing is allocated for data that
    // fails either test.
    if (size > kMaxMetafileBytes || !WmfPlayer::ReadHeader(data, size, objects, usable)) {
        return nullptr;
    }
    MetafileData* mf = NewMetafile(data, usable);
    if (mf != nullptr) {
        mf->objects = objects;
        mf->hasFrame = WmfPlayer::FindFrame(mf->bytes.data(), mf->bytes.size(), mf->frame);
    }
    return mf;
}

QTransform FromXform(const XFORM& x) {
    return QTransform(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
}

} // namespace

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data) {
    EmfHeader header;
    if (size > kMaxMetafileBytes || !EmfPlayer::ReadHeader(data, size, header)) {
        return nullptr;
    }
    MetafileData* mf = NewMetafile(data, header.usable);
    if (mf != nullptr) {
        mf->enhanced = true;
        mf->header = header;
        mf->objects = header.handles;
    }
    return mf;
}

HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* data, HDC /*reference*/,
                                const void* /*picture*/) {
    // The handle keeps enhanced false, so PlayEnhMetaFile runs it through WmfPlayer, fitted to its
    // rectangle. The reference context and the picture description have no effect.
    return MakeWindowsMetafile(size, data);
}

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect) {
    if (dc == nullptr || metafile == nullptr || rect == nullptr) {
        return FALSE;
    }
    // Subtracting in doubles cannot overflow. A rectangle with right less than left gives a
    // negative width, which mirrors the picture.
    const double width = static_cast<double>(rect->right) - rect->left;
    const double height = static_cast<double>(rect->bottom) - rect->top;
    QRectF frame = metafile->enhanced ? metafile->header.frame : metafile->frame;
    if (!metafile->enhanced && !metafile->hasFrame) {
        // Without a window of its own the picture's units are the rectangle's.
        frame = QRectF(rect->left, rect->top, width, height);
    }
    // An empty frame or rectangle leaves nothing to draw and counts as success; going on would
    // divide by zero or collapse the picture.
    if (frame.width() == 0 || frame.height() == 0 || width == 0 || height == 0) {
        return TRUE;
    }
    // With a frame from 100, 200 wide, and a rectangle from 10, 50 wide, x = 200 becomes 100, then
    // 25, then 35.
    const QTransform fit = QTransform::fromTranslate(-frame.left(), -frame.top()) *
                           QTransform::fromScale(width / frame.width(), height / frame.height()) *
                           QTransform::fromTranslate(rect->left, rect->top);
    // The caller's mapping has to be read here, because the MetafilePlayback constructor resets
    // it.
    const QTransform base = fit * dc->state.mapping.ToDevice();
    MetafileMapping start;
    if (!metafile->enhanced) {
        // Window and viewport start out equal, so the page mapping changes nothing until a record
        // alters it.
        start.mode = MM_ANISOTROPIC;
        start.windowOrg = start.viewportOrg = frame.topLeft();
        start.windowExt = start.viewportExt = frame.size();
    }
    MetafilePlayback playback(dc, base, start, metafile->objects, !metafile->enhanced);
    const BYTE* bytes = metafile->bytes.data();
    if (metafile->enhanced) {
        playback.SetReferenceResolution(metafile->header.xPerMm, metafile->header.yPerMm);
        EmfPlayer(playback).Play(bytes, metafile->bytes.size());
    } else {
        WmfPlayer(playback).Play(bytes, metafile->bytes.size());
    }
    return TRUE;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) {
    if (metafile == nullptr) {
        return FALSE;
    }
    delete metafile;
    return TRUE;
}

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data) {
    return MakeWindowsMetafile(size, data);
}

BOOL PlayMetaFile(HDC dc, HMETAFILE metafile) {
    if (dc == nullptr || metafile == nullptr || metafile->enhanced) {
        return FALSE;
    }
    const Mapping& mapping = dc->state.mapping;
    MetafileMapping start;
    // The picture is played in the caller's own mapping, which becomes the starting one, so the
    // base transform below is the identity.
    start.mode = mapping.MapMode();
    start.windowOrg = QPointF(mapping.WindowOrg().x, mapping.WindowOrg().y);
    start.windowExt = QSizeF(mapping.WindowExt().cx, mapping.WindowExt().cy);
    start.viewportOrg = QPointF(mapping.ViewportOrg().x, mapping.ViewportOrg().y);
    start.viewportExt = QSizeF(mapping.ViewportExt().cx, mapping.ViewportExt().cy);
    if (mapping.GraphicsMode() == GM_ADVANCED) {
        start.world = FromXform(mapping.WorldTransform());
    }
    // The playback scales by the extents even in MM_TEXT, so extents of any other ratio would
    // stretch the picture.
    if (start.mode == MM_TEXT) {
        start.windowExt = start.viewportExt = QSizeF(1, 1);
    }
    MetafilePlayback playback(dc, QTransform(), start, metafile->objects, true);
    WmfPlayer(playback).Play(metafile->bytes.data(), metafile->bytes.size());
    return TRUE;
}

BOOL DeleteMetaFile(HMETAFILE metafile) {
    return DeleteEnhMetaFile(metafile);
}
