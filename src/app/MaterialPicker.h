// The material picker: the entry points through which commands and pages get a picture-based
// part from the material browser (a frame, a stamp, an illustration, a background, a photo or
// a picture for a fill), and the two that edit an existing frame or background and may send
// the user back to the browser. Each opens the browser for one kind, runs it and turns its
// result into a new part the caller owns, or into none. Every failure deletes what was half
// built, frees a block nobody took and deletes the picture the browser handed over.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/GlobalMemory.h"

#include <memory>

struct DibMaskBlock;
struct ImageAdjustSettings;
class CViewerSheet;
class CVxBackGround;
class CVxImageFrameParts;
class CVxImageItem;
class CVxImageParts;
class CVxParts;

// The Photo CD codes a file is loaded with: the profile's for a ".PCD" file, else the defaults.
struct PhotoCdCodes {
    int resolution = 3;
    int colour = 11;
};

class MaterialPicker {
public:
    enum FrameResult { kFrameCancelled = 0, kFrameNone = 1, kFrameFromFile = 2, kFrameEdited = 3 };
    enum BackgroundResult {
        kBackgroundNothing = 0,
        kBackgroundNone = 1,
        kBackgroundBuilt = 2,
        kBackgroundDetails = 3,
    };

    // The outline kind of the cell whose background is edited; -1 for a plain page.
    int labelShapeKind = -1;

    static PhotoCdCodes GetPhotoCdOptions(const CString& path);

    // --- Parts from files: TRUE when loaded into out ---
    static BOOL LoadImagePart(const CString& path, std::unique_ptr<CVxImageParts>& out,
                              const ImageAdjustSettings* settings = nullptr);
    static BOOL LoadBackgroundPart(const CString& path, std::unique_ptr<CVxBackGround>& out);
    static BOOL LoadImageItem(const CString& path, std::unique_ptr<CVxImageItem>& out);
    // A metafile part for ".WMF" and ".EMF", an image part otherwise.
    static BOOL CreatePartFromFile(const CString& path, std::unique_ptr<CVxParts>& out,
                                   const ImageAdjustSettings* settings = nullptr);
    // A copy of the clipboard's packed picture, or null (with a message when it holds none).
    static HGLOBAL ReadClipboardDib();
    // A scanned picture (the main window disabled meanwhile and brought back to the front
    // after), or null when nothing was scanned.
    static HGLOBAL AcquireTwainDib();

    // --- Parts from a packed picture block (handed over, scanned or from the clipboard): TRUE
    // when the new object took the block; a refused block is freed, a null one refused ---
    // A photo part when photo is set, else a plain image part. Here and for a background, the
    // mask, when given, is copied for the part.
    static BOOL ImagePartFromBlock(HGLOBAL block, std::unique_ptr<CVxImageParts>& out,
                                   bool photo = false, const DibMaskBlock* mask = nullptr);
    static BOOL BackgroundFromBlock(HGLOBAL block, std::unique_ptr<CVxBackGround>& out,
                                    const DibMaskBlock* mask = nullptr);
    static BOOL ImageItemFromBlock(HGLOBAL block, std::unique_ptr<CVxImageItem>& out);

    // --- Entry points ---
    int PickFrame(std::unique_ptr<CVxImageFrameParts>& out, BOOL showDetails);
    BOOL EditFrameDetails(std::unique_ptr<CVxImageFrameParts>& frame);
    BOOL PickStamp(std::unique_ptr<CVxImageParts>& out);
    BOOL PickIllustration(std::unique_ptr<CVxParts>& out);
    int PickBackground(std::unique_ptr<CVxBackGround>& out, BOOL showDetails);
    BOOL EditBackgroundDetails(std::unique_ptr<CVxBackGround>& background);
    BOOL PickFillImage(std::unique_ptr<CVxImageItem>& out, BOOL background);
    // TRUE also when the user chose none: out then stays null.
    BOOL PickPhoto(std::unique_ptr<CVxParts>& out, BOOL showNone);

private:
    static constexpr int kFrameAgain = -1;
    // One pass of the frame browser; kFrameAgain asks for the browser again.
    int PickFrameOnce(std::unique_ptr<CVxImageFrameParts>& out, BOOL showDetails);
};
