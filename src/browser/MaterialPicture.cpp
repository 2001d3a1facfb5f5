/*
 * Loads picture files by the last four characters of their paths and lists the places to look on
 * mounted CDs. LoadPicture yields a bitmap with an optional mask and LoadMetafilePicture a
 * metafile; both return null on failure. IsMetafilePath tells the metafile endings apart.
 */
#include "browser/MaterialPicture.h"

#include "browser/AlbumIndex.h"
#include "browser/VolumeSource.h"
#include "images/DIB.h"
#include "images/DIBEX2.h"
#include "images/WMF.h"
#include "platform/libs/ImageCodecs.h"

namespace {

CString UpperEnding(const CString& path) {
    CString ending = path.GetLength() >= 4 ? path.Right(4) : path;
    ending.MakeUpper();
    return ending;
}

} // namespace

bool IsMetafilePath(const CString& path) {
    const CString ending = UpperEnding(path);
    return ending == ".WMF" || ending == ".EMF";
}

std::unique_ptr<CDIB> LoadPicture(const CString& path) {
    const CString ending = UpperEnding(path);
    if (ending == ".WMF" || ending == ".EMF" || ending == ".PCD") {
        // Metafiles are shown as metafiles; Photo CD pictures have no reader yet.
        return nullptr;
    }
    auto picture = std::make_unique<CDIB>();
    HGLOBAL dib = nullptr;
    HGLOBAL alpha = nullptr;
    int transparentIndex = -1;
    int code = kCodecBadData;
    if (ending == ".JPG") {
        code = LoadJPEG(path, &dib);
    } else if (ending == ".PNG") {
        code = LoadPNG(path, &dib, &alpha);
    } else if (ending == ".TIF") {
        code = LoadTIFF(path, &dib);
    } else if (ending == ".GIF") {
        code = LoadGIF(path, &dib, &transparentIndex);
    } else {
        return picture->LoadBmpFile(path) == kDibOk ? std::move(picture) : nullptr;
    }
    if (code != kCodecOk) {
        return nullptr;
    }
    DibMaskBlock mask;
    // Index 0 is a valid transparent colour, so -1 stands for none; a mask is made only for a PNG
    // with alpha or a GIF with a transparent index.
    if (alpha || transparentIndex >= 0) {
        CDIBEX2().MakeMask(mask, dib, alpha, transparentIndex);
    }
    GlobalFree(alpha);
    // Attach takes over dib and the mask only when it succeeds, so a failure must free both here.
    if (picture->Attach(dib, mask.hMask ? &mask : nullptr) != kDibOk) {
        GlobalFree(dib);
        GlobalFree(mask.hMask);
        return nullptr;
    }
    return picture;
}

std::unique_ptr<CWMF> LoadMetafilePicture(const CString& path) {
    auto metafile = std::make_unique<CWMF>();
    return metafile->LoadFile(path) == kWmfOk ? std::move(metafile) : nullptr;
}

std::vector<CString> CdRoots(VolumeSource& volumes) {
    std::vector<CString> roots;
    for (const MountedVolume& volume : volumes.List()) {
        if (volume.kind == VolumeKind::cdrom) {
            roots.push_back(volume.root);
        }
    }
    return roots;
}

std::vector<CString> CdCandidates(VolumeSource& volumes, const CString& relative) {
    std::vector<CString> paths;
    // One candidate per CD-ROM in listing order, with no check here that the file exists; no
    // mounted CD gives an empty list.
    for (const CString& root : CdRoots(volumes)) {
        paths.push_back(JoinMaterialPath(root, relative, false));
    }
    return paths;
}
