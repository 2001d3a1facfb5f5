/*
 * Runs the material browser as a modal dialog for one kind of picture and turns its result code
 * into a newly built part. Browse copies what the dialog leaves behind into a Browsed record, and
 * the Pick functions switch on its code. Building then goes either by path, through the Load
 * functions, or by a packed global memory block, through the FromBlock functions. Such a block
 * changes hands along the way: BlockOf supplies it, Hand offers it to the new object and frees it
 * if refused. New parts grow in a local unique_ptr and reach the caller's pointer once complete.
 * The two Edit functions open a settings sheet on an existing part, and go through the browser
 * when there is none.
 */
#include "app/MaterialPicker.h"

#include "browser/ViewerAlbumPage.h"
#include "browser/ViewerSheet.h"
#include "engine/GlobalBlockCopy.h"
#include "engine/PartParams.h"
#include "engine/ProgramFolders.h"
#include "imageadjust/BackGroundSheet.h"
#include "imageadjust/DibSheet.h"
#include "images/DIB.h"
#include "images/Twain.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "images/VxImageParts.h"
#include "images/VxWmfParts.h"
#include "images/WMF.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "resources/BrowserIds.h"
#include "shapes/VxBackGround.h"
#include "view/EditingPartKinds.h"

namespace {

// The browser of one kind with its album page pointed at the kind's material folders.
struct Material {
    CViewerSheet::Kind kind;
    UINT caption;
    const char* word; // null: no album page
    const char* index;
};

constexpr Material kFrames{CViewerSheet::kFrame, IDS_VIEWER_FRAME, "Frame", "Frame.idx"};
constexpr Material kStamps{CViewerSheet::kStamp, IDS_VIEWER_STAMP, "Stamp", "Stamp.idx"};
constexpr Material kIllustrations{CViewerSheet::kIllust, IDS_VIEWER_ILLUST, "illust", "Illust.idx"};
constexpr Material kBackgrounds{CViewerSheet::kBackground, IDS_VIEWER_BACKGROUND, "bg", "BG.idx"};
// Same kind and folders as kBackgrounds; the caption alone differs, for choosing a fill rather
// than a background part.
constexpr Material kFillBackgrounds{CViewerSheet::kBackground, IDS_VIEWER_ILLUST, "bg", "BG.idx"};
constexpr Material kPhotos{CViewerSheet::kPhoto, IDS_VIEWER_PHOTO, nullptr, nullptr};

// The browsers offer their scan button while the scanner access is there.
int TwainPresent() {
    return CTwain::IsAvailable() ? 1 : 0;
}

// The code of a browser closed without OK.
constexpr int kNotChosen = -1;

// The browser's outcome: the result code when it ended with OK, the path and the handed-over
// picture, which is deleted with the outcome whether or not a part was built from it.
struct Browsed {
    int code = kNotChosen;
    CString path;
    std::unique_ptr<CDIB> chosen;
};

Browsed Browse(const Material& material, int showNone, int showDetails, int twain,
               int showMultiSelect) {
    CViewerSheet sheet(material.caption, material.kind);
    sheet.m_nShowNone = showNone;
    sheet.m_nShowDetails = showDetails;
    sheet.m_nTwainEnabled = twain;
    sheet.m_nShowMultiSelect = showMultiSelect;
    if (material.word != nullptr) {
        // The folders have to be in place before DoModal. For kStamps the page gets the Stamp
        // folder under the program folder, "Stamp" as CD folder and "Stamp.idx" as index. If the
        // sheet's page is of another class the cast gives null and the browser runs without them.
        if (auto* album = dynamic_cast<CViewerAlbumPage*>(sheet.GetAlbumPage())) {
            album->m_strLocalFolder = PathInFolder(GetProgramFolder(), material.word);
            // The album page looks for the folder on the CDs it finds; with no CD it has none.
            album->m_strCDFolder = material.word;
            album->m_strIndexName = material.index;
        }
    }
    const bool ok = sheet.DoModal() == IDOK;
    Browsed browsed;
    // The sheet's own result counts only after OK. Path and picture are copied even after a
    // cancel, so a caller has to test the code before it uses either.
    browsed.code = ok ? sheet.m_nResult : kNotChosen;
    browsed.path = sheet.m_strResultPath;
    // Ownership moves here, after a cancel too, so the picture is deleted with the outcome.
    // Clearing the sheet's pointer leaves one owner; otherwise the sheet would go on pointing at a
    // picture that Browsed deletes.
    browsed.chosen.reset(sheet.m_pChosenDib);
    sheet.m_pChosenDib = nullptr;
    return browsed;
}

// A copy of the handed-over picture's block, or null.
HGLOBAL CopyOfChosen(const Browsed& browsed) {
    // A duplicate, because the new part takes over the block it is given while the CDIB stays with
    // browsed and is deleted with it.
    return browsed.chosen != nullptr ? DuplicateGlobalBlock(browsed.chosen->GetHandle()) : nullptr;
}

// The handed-over picture's mask (its transparent parts, from its alpha or its transparent
// colour), or null; the pixel block alone would show them opaque.
const DibMaskBlock* MaskOfChosen(const Browsed& browsed) {
    // The mask is lent, not copied: browsed has to stay alive until the part has been built.
    return browsed.chosen != nullptr ? &browsed.chosen->GetMask() : nullptr;
}

// The picture block a result code brings: a copy of the handed-over picture, a scan or the
// clipboard's picture; the caller owns it.
HGLOBAL BlockOf(const Browsed& browsed) {
    // Scanning and reading the clipboard happen here, after the browser has closed. Any other code
    // gives null, which Hand turns into an ordinary failure, so callers pass the result on
    // unchecked.
    switch (browsed.code) {
    case CViewerSheet::kResultImage:
        return CopyOfChosen(browsed);
    case CViewerSheet::kResultTwain:
        return MaterialPicker::AcquireTwainDib();
    case CViewerSheet::kResultClipboard:
        return MaterialPicker::ReadClipboardDib();
    default:
        return nullptr;
    }
}

// Gives the block to the object; a refused block is freed.
template <class Take>
bool Hand(HGLOBAL block, Take take) {
    // Null stops here, so take is never called without a block.
    if (block == nullptr) {
        return false;
    }
    // The take callable must return false only if it has not kept the block, since the block is
    // freed right after. On true the object owns it and the caller must not touch it again.
    if (!take(block)) {
        GlobalFree(block);
        return false;
    }
    return true;
}

// As Hand, giving the object a copy of the mask too; the copy is freed with a refused block.
template <class Take>
bool HandWithMask(HGLOBAL block, const DibMaskBlock* mask, Take take) {
    DibMaskBlock maskCopy;
    if (mask != nullptr) {
        CDIB::CopyMaskBlock(maskCopy, *mask);
    }
    // Hand knows just the block, so the lambda adds the mask. Without a mask the object gets a
    // null pointer rather than the address of an empty copy.
    if (!Hand(block, [&](HGLOBAL b) { return take(b, mask != nullptr ? &maskCopy : nullptr); })) {
        // The mask was copied before Hand looked at the block, so this also covers a null block,
        // where take was never called.
        if (maskCopy.hMask != nullptr) {
            GlobalFree(maskCopy.hMask);
        }
        return false;
    }
    return true;
}

// A frame part made from an image part's picture, keeping its adjustments.
std::unique_ptr<CVxImageFrameParts> FrameOf(const CVxImageParts& image) {
    auto frame = std::make_unique<CVxImageFrameParts>();
    if (!frame->CopyImageFrom(image)) {
        return nullptr;
    }
    // Called once the picture is in. A caller that sets other values on the frame afterwards has
    // to call it again, as PickFrameOnce does.
    frame->KeepAdjustSettings();
    return frame;
}

bool IsMetafilePath(const CString& path) {
    // Four characters are the dot and the extension, so a shorter path cannot match. "a.Emf" gives
    // the tail ".Emf", which matches because case is ignored.
    if (path.GetLength() < 4) {
        return false;
    }
    const CString tail = path.Right(4);
    return tail.CompareNoCase(".WMF") == 0 || tail.CompareNoCase(".EMF") == 0;
}

// The picture of a frame file: an image, or a metafile rendered into one.
BOOL FrameImageFromFile(const CString& path, std::unique_ptr<CVxImageParts>& image) {
    if (!IsMetafilePath(path)) {
        return MaterialPicker::LoadImagePart(path, image);
    }
    // A frame is built from an image part, so a metafile has to become pixels first.
    // CreatePartFromFile, by contrast, keeps a metafile as a metafile part.
    CWMF metafile;
    HGLOBAL dib = nullptr;
    // The order matters: rendering is tried only after a successful load, and dib is used only
    // when both steps report success.
    if (metafile.LoadFile(path.c_str()) != kWmfOk ||
        metafile.RenderToDib(nullptr, &dib) != kWmfRendered) {
        return FALSE;
    }
    return MaterialPicker::ImagePartFromBlock(dib, image);
}

// Carries adjustments, fill and the print flag from a frame being replaced to its successor. The
// picture itself is not among the copied values.
void CopyFrameValues(CVxImageParts& to, CVxImageParts& from) {
    ImageAdjustSettings settings;
    from.GetParam(kParamImageAdjust, &settings, 0);
    to.SetParam(kParamImageAdjust, &settings, 0);
    ImageFillParam fill;
    from.GetParam(kParamImageFill, &fill, 0);
    if (fill.picture != nullptr) {
        // The other part lends its picture; this one gets a copy of its own.
        fill.picture = fill.picture->Clone();
    }
    to.SetParam(kParamImageFill, &fill, 0);
    to.noPrint = from.noPrint;
    // Comes last so that it follows every value set above.
    to.KeepAdjustSettings();
}

} // namespace

BOOL MaterialPicker::ImagePartFromBlock(HGLOBAL block, std::unique_ptr<CVxImageParts>& out,
                                        bool photo, const DibMaskBlock* mask) {
    std::unique_ptr<CVxImageParts> part;
    // Both classes are held through the image part pointer, so everything after this choice is the
    // same for either.
    if (photo) {
        part = std::make_unique<CVexaPhotoParts>();
    } else {
        part = std::make_unique<CVxImageParts>();
    }
    if (!HandWithMask(block, mask,
                      [&](HGLOBAL b, const DibMaskBlock* m) { return part->SetDib(b, m) != 0; })) {
        return FALSE;
    }
    // The caller's pointer changes only on success; after a refusal it still holds whatever it
    // held before.
    out = std::move(part);
    return TRUE;
}

BOOL MaterialPicker::ImageItemFromBlock(HGLOBAL block, std::unique_ptr<CVxImageItem>& out) {
    auto item = std::make_unique<CVxImageItem>();
    // AttachDib takes the pixel block alone, so plain Hand is enough and there is no mask copy to
    // free.
    if (!Hand(block, [&](HGLOBAL b) { return item->AttachDib(b) != FALSE; })) {
        return FALSE;
    }
    out = std::move(item);
    return TRUE;
}

BOOL MaterialPicker::BackgroundFromBlock(HGLOBAL block, std::unique_ptr<CVxBackGround>& out,
                                         const DibMaskBlock* mask) {
    auto part = std::make_unique<CVxBackGround>();
    if (!HandWithMask(block, mask, [&](HGLOBAL b, const DibMaskBlock* m) {
            return part->SetImageFromSelection(b, m) != 0;
        })) {
        return FALSE;
    }
    out = std::move(part);
    return TRUE;
}

PhotoCdCodes MaterialPicker::GetPhotoCdOptions(const CString& path) {
    PhotoCdCodes codes;
    // Any other file keeps the struct's defaults, 3 and 11, and the profile is not read.
    if (path.GetLength() < 4 || path.Right(4).CompareNoCase(".PCD") != 0) {
        return codes;
    }
    CProfile& profile = GetUserProfile();
    // The code is the stored value plus one: 0 gives 1, 2 gives 3, 3 gives 4. A stored 1 takes the
    // default branch and gives 2, as does any value outside 0 to 3. A missing entry reads as 2 and
    // so gives 3, the same as the struct's default.
    switch (profile.GetProfileInt("Config", "PcdImageSize", 2)) {
    case 0:
        codes.resolution = 1;
        break;
    case 2:
        codes.resolution = 3;
        break;
    case 3:
        codes.resolution = 4;
        break;
    default:
        codes.resolution = 2;
        break;
    }
    // A missing entry reads as 1 and gives 11, again the struct's default. Everything except 1 and
    // 2, including 0, gives 13.
    switch (profile.GetProfileInt("Config", "PcdColor", 1)) {
    case 1:
        codes.colour = 11;
        break;
    case 2:
        codes.colour = 10;
        break;
    default:
        codes.colour = 13;
        break;
    }
    return codes;
}

BOOL MaterialPicker::LoadImagePart(const CString& path, std::unique_ptr<CVxImageParts>& out,
                                   const ImageAdjustSettings* settings) {
    auto part = std::make_unique<CVxImageParts>();
    // The settings go in before the file is read, so they are already in the part when LoadFile
    // runs.
    if (settings != nullptr) {
        part->m_settings = *settings;
    }
    const PhotoCdCodes codes = GetPhotoCdOptions(path);
    if (!part->LoadFile(path.c_str(), &codes.resolution, &codes.colour)) {
        return FALSE;
    }
    out = std::move(part);
    return TRUE;
}

BOOL MaterialPicker::LoadBackgroundPart(const CString& path, std::unique_ptr<CVxBackGround>& out) {
    auto part = std::make_unique<CVxBackGround>();
    PhotoCdCodes codes = GetPhotoCdOptions(path);
    if (!part->LoadImageFile(path.c_str(), &codes.resolution, &codes.colour)) {
        return FALSE;
    }
    out = std::move(part);
    return TRUE;
}

BOOL MaterialPicker::LoadImageItem(const CString& path, std::unique_ptr<CVxImageItem>& out) {
    auto item = std::make_unique<CVxImageItem>();
    const PhotoCdCodes codes = GetPhotoCdOptions(path);
    if (!item->LoadFile(path.c_str(), &codes.resolution, &codes.colour)) {
        return FALSE;
    }
    out = std::move(item);
    return TRUE;
}

BOOL MaterialPicker::CreatePartFromFile(const CString& path, std::unique_ptr<CVxParts>& out,
                                        const ImageAdjustSettings* settings) {
    // The extension decides, not the content. The settings apply to image parts alone; a metafile
    // is loaded without them.
    if (IsMetafilePath(path)) {
        auto metafile = std::make_unique<CVxWmfParts>();
        if (!metafile->LoadFile(path.c_str())) {
            return FALSE;
        }
        out = std::move(metafile);
        return TRUE;
    }
    // A separate pointer is needed because LoadImagePart takes a reference to a unique_ptr of the
    // image class, and a unique_ptr of the base class cannot bind to it.
    std::unique_ptr<CVxImageParts> image;
    if (!LoadImagePart(path, image, settings)) {
        return FALSE;
    }
    out = std::move(image);
    return TRUE;
}

HGLOBAL MaterialPicker::ReadClipboardDib() {
    if (!OpenClipboard(nullptr)) {
        return nullptr;
    }
    HGLOBAL copy = nullptr;
    if (!IsClipboardFormatAvailable(CF_DIB)) {
        AfxMessageBox(SJ("クリップボードに読み込めるデータがありません"), MB_OK);
    } else {
        // The handle from GetClipboardData belongs to the clipboard, so it has to be duplicated
        // before CloseClipboard, and the caller gets a block it may free.
        copy = DuplicateGlobalBlock(static_cast<HGLOBAL>(GetClipboardData(CF_DIB)));
    }
    CloseClipboard();
    return copy;
}

HGLOBAL MaterialPicker::AcquireTwainDib() {
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (kinds == nullptr) {
        return nullptr;
    }
    CWnd* main = AfxGetMainWnd();
    // Keeps the user from starting other commands in the main window while the scan runs.
    if (main != nullptr) {
        main->EnableWindow(FALSE);
    }
    HGLOBAL dib = kinds->AcquireScannedPicture();
    if (main != nullptr) {
        main->SetForegroundWindow();
        if (auto* frame = dynamic_cast<CFrameWnd*>(main)) {
            frame->ActivateFrame();
        }
        // Reached whatever the scan returned, null included. A return added between the two
        // EnableWindow calls would leave the main window dead to input.
        main->EnableWindow(TRUE);
    }
    return dib;
}

int MaterialPicker::PickFrame(std::unique_ptr<CVxImageFrameParts>& out, BOOL showDetails) {
    // "枠選択" in the frame settings sheet sends the user back to the browser.
    for (;;) {
        // Each pass opens a fresh browser. kFrameAgain stays inside this loop, so callers see only
        // FrameResult values.
        const int result = PickFrameOnce(out, showDetails);
        if (result != kFrameAgain) {
            return result;
        }
    }
}

int MaterialPicker::PickFrameOnce(std::unique_ptr<CVxImageFrameParts>& out, BOOL showDetails) {
    // Scanning is switched off for frames, and the switch below has no case for a scanned or
    // clipboard picture. A cancel leaves out as it was; only choosing no frame empties it.
    Browsed browsed = Browse(kFrames, 1, showDetails, 0, 1);
    switch (browsed.code) {
    case CViewerSheet::kResultNone:
        out.reset();
        return kFrameNone;
    case CViewerSheet::kResultFile: {
        std::unique_ptr<CVxImageParts> image;
        if (!FrameImageFromFile(browsed.path, image)) {
            return kFrameCancelled;
        }
        std::unique_ptr<CVxImageFrameParts> frame = FrameOf(*image);
        if (frame == nullptr) {
            return kFrameCancelled;
        }
        out = std::move(frame);
        return kFrameFromFile;
    }
    case CViewerSheet::kResultDetails: {
        if (browsed.chosen == nullptr) {
            return kFrameCancelled;
        }
        // A new frame supplies the sheet's starting values. It is declared before the sheet
        // because it lends the sheet its fill picture and so has to outlive it.
        CVxImageFrameParts temporary;
        CDibSheet sheet(SJ("枠の詳細設定"), 6);
        temporary.GetParam(kParamImageAdjust, &sheet.workSettings, 0);
        ImageFillParam fill;
        temporary.GetParam(kParamImageFill, &fill, 0);
        sheet.fillRecord = fill.block;
        sheet.fillPicture = fill.picture;
        // Lent as well: browsed keeps the picture, and the part built after OK gets its own copy.
        sheet.sourceImage = browsed.chosen.get();
        if (sheet.DoModal() != IDOK) {
            return kFrameCancelled;
        }
        // Going back to the browser or choosing no frame ends here, before a part is built, so the
        // settings made in this sheet are dropped.
        if (sheet.frameChoice == 1) {
            return kFrameAgain;
        }
        if (sheet.frameChoice == 2) {
            out.reset();
            return kFrameNone;
        }
        std::unique_ptr<CVxImageParts> image;
        if (!ImagePartFromBlock(CopyOfChosen(browsed), image, false, MaskOfChosen(browsed))) {
            return kFrameCancelled;
        }
        std::unique_ptr<CVxImageFrameParts> frame = FrameOf(*image);
        if (frame == nullptr) {
            return kFrameCancelled;
        }
        frame->SetParam(kParamImageAdjust, &sheet.workSettings, 0);
        ImageFillParam edited;
        edited.block = sheet.fillRecord;
        // release gives the frame the picture the user chose, or null if there was none; the sheet
        // would otherwise delete it at the end of this block. The picture lent by temporary is not
        // passed on, because it goes away with temporary.
        edited.picture = sheet.chosenFillPicture.release();
        frame->SetParam(kParamImageFill, &edited, 0);
        frame->noPrint = sheet.noPrint;
        // FrameOf has already done this once, but for the values before the sheet's were set.
        frame->KeepAdjustSettings();
        out = std::move(frame);
        return kFrameEdited;
    }
    default:
        return kFrameCancelled;
    }
}

BOOL MaterialPicker::EditFrameDetails(std::unique_ptr<CVxImageFrameParts>& frame) {
    // With no frame to edit, the browser comes first. FALSE means the user cancelled or nothing
    // could be built, and frame stays null.
    if (frame == nullptr) {
        std::unique_ptr<CVxImageFrameParts> picked;
        switch (PickFrame(picked, TRUE)) {
        case kFrameNone:
            frame.reset();
            return TRUE;
        case kFrameFromFile:
        // An edited frame has already been through the settings sheet in PickFrameOnce, so it is
        // taken as it is and no second sheet opens.
        case kFrameEdited:
            frame = std::move(picked);
            return TRUE;
        default:
            return FALSE;
        }
    }
    CDibSheet sheet(SJ("枠の詳細設定"), 6);
    frame->GetParam(kParamImageAdjust, &sheet.workSettings, 0);
    ImageFillParam fill;
    frame->GetParam(kParamImageFill, &fill, 0);
    sheet.fillRecord = fill.block;
    sheet.fillPicture = fill.picture;
    sheet.sourceImage = frame->GetDib();
    sheet.noPrint = frame->noPrint;
    // The frame receives its new values only after OK, so returning here skips every write-back.
    if (sheet.DoModal() != IDOK) {
        return FALSE;
    }
    // The values go into the current frame even if the user asked for another one, because
    // CopyFrameValues reads them from there later.
    frame->SetParam(kParamImageAdjust, &sheet.workSettings, 0);
    // The part's own fill picture goes back as it is, unless the user chose another.
    fill.block = sheet.fillRecord;
    if (sheet.chosenFillPicture != nullptr) {
        fill.picture = sheet.chosenFillPicture.release();
    }
    frame->SetParam(kParamImageFill, &fill, 0);
    frame->noPrint = sheet.noPrint;
    frame->KeepAdjustSettings();
    if (sheet.frameChoice == 1) {
        std::unique_ptr<CVxImageFrameParts> picked;
        // The details choice is off because the sheet has just been shown. If this browser is
        // cancelled, the old frame stays with its new settings and the result is still TRUE.
        const int result = PickFrame(picked, FALSE);
        if (result == kFrameNone) {
            frame.reset();
        } else if (result == kFrameFromFile) {
            // Has to come before the move, which deletes the old frame the values are read from.
            CopyFrameValues(*picked, *frame);
            frame = std::move(picked);
        }
    } else if (sheet.frameChoice == 2) {
        frame.reset();
    }
    return TRUE;
}

BOOL MaterialPicker::PickStamp(std::unique_ptr<CVxImageParts>& out) {
    // Emptied up front, so out is null after any failure or cancel; PickFrame, in contrast, leaves
    // the caller's part alone on a cancel.
    out.reset();
    Browsed browsed = Browse(kStamps, 0, 0, 0, 0);
    if (browsed.code != CViewerSheet::kResultFile) {
        return FALSE;
    }
    return LoadImagePart(browsed.path, out);
}

BOOL MaterialPicker::PickIllustration(std::unique_ptr<CVxParts>& out) {
    out.reset();
    Browsed browsed = Browse(kIllustrations, 0, 0, TwainPresent(), 1);
    switch (browsed.code) {
    case CViewerSheet::kResultFile:
        return CreatePartFromFile(browsed.path, out);
    case CViewerSheet::kResultImage:
    case CViewerSheet::kResultTwain:
    case CViewerSheet::kResultClipboard: {
        std::unique_ptr<CVxImageParts> image;
        // Only a handed-over picture has a mask that belongs to the block. A scan or a clipboard
        // picture comes from elsewhere, so chosen says nothing about it.
        const DibMaskBlock* mask =
            browsed.code == CViewerSheet::kResultImage ? MaskOfChosen(browsed) : nullptr;
        if (!ImagePartFromBlock(BlockOf(browsed), image, false, mask)) {
            return FALSE;
        }
        out = std::move(image);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

int MaterialPicker::PickBackground(std::unique_ptr<CVxBackGround>& out, BOOL showDetails) {
    out.reset();
    Browsed browsed = Browse(kBackgrounds, 1, showDetails, TwainPresent(), 1);
    switch (browsed.code) {
    case CViewerSheet::kResultNone:
        // Tells a deliberate choice of no background from kBackgroundNothing, which stands for a
        // cancel or a failure. out is null in both cases, so the code is the only difference.
        return kBackgroundNone;
    case CViewerSheet::kResultFile:
        return LoadBackgroundPart(browsed.path, out) ? kBackgroundBuilt : kBackgroundNothing;
    case CViewerSheet::kResultDetailsNoPicture:
        // The settings sheet needs a part to work on. With no path, or a file that fails to load,
        // an empty background stands in and the result is still kBackgroundDetails.
        if (browsed.path.IsEmpty() || !LoadBackgroundPart(browsed.path, out)) {
            out = std::make_unique<CVxBackGround>();
        }
        return kBackgroundDetails;
    case CViewerSheet::kResultImage:
        return BackgroundFromBlock(BlockOf(browsed), out, MaskOfChosen(browsed))
                   ? kBackgroundBuilt
                   : kBackgroundNothing;
    case CViewerSheet::kResultDetails:
        if (browsed.chosen == nullptr) {
            return kBackgroundNothing;
        }
        // CopyOfChosen is called directly because BlockOf gives null for the details code.
        return BackgroundFromBlock(CopyOfChosen(browsed), out, MaskOfChosen(browsed))
                   ? kBackgroundDetails
                   : kBackgroundNothing;
    case CViewerSheet::kResultTwain:
    case CViewerSheet::kResultClipboard:
        return BackgroundFromBlock(BlockOf(browsed), out) ? kBackgroundBuilt : kBackgroundNothing;
    default:
        return kBackgroundNothing;
    }
}

BOOL MaterialPicker::EditBackgroundDetails(std::unique_ptr<CVxBackGround>& background) {
    std::unique_ptr<CVxBackGround> edited;
    if (background != nullptr) {
        // The sheet works on a clone, so a cancel leaves the caller's background untouched. The
        // cast relies on a background's clone being a background too.
        edited.reset(static_cast<CVxBackGround*>(background->Clone()));
    } else {
        switch (PickBackground(edited, TRUE)) {
        case kBackgroundNone:
            background.reset();
            return TRUE;
        case kBackgroundBuilt:
            background = std::move(edited);
            return TRUE;
        // Leaves the switch and goes on to the sheet. edited is set at this point, since
        // PickBackground returns this code only with a part in out.
        case kBackgroundDetails:
            break;
        default:
            return FALSE;
        }
    }
    CBackGroundSheet sheet(SJ("背景の詳細設定"), labelShapeKind);
    // Lent to the sheet; edited keeps ownership and carries the user's changes to the caller after
    // OK.
    sheet.backgroundPart = edited.get();
    if (sheet.DoModal() != IDOK) {
        return FALSE;
    }
    // The edited clone is dropped along with the old background when the user asks for none.
    if (sheet.noBackground != 0) {
        background.reset();
    } else {
        background = std::move(edited);
    }
    return TRUE;
}

BOOL MaterialPicker::PickFillImage(std::unique_ptr<CVxImageItem>& out, BOOL background) {
    out.reset();
    // The flag selects just the material set; both browsers give the same result codes, which are
    // handled alike below. The outcome is a picture item for a fill, not a part.
    Browsed browsed =
        Browse(background ? kFillBackgrounds : kIllustrations, 0, 0, TwainPresent(), 1);
    switch (browsed.code) {
    case CViewerSheet::kResultFile:
        return LoadImageItem(browsed.path, out);
    case CViewerSheet::kResultImage:
    case CViewerSheet::kResultTwain:
    case CViewerSheet::kResultClipboard:
        return ImageItemFromBlock(BlockOf(browsed), out);
    default:
        return FALSE;
    }
}

BOOL MaterialPicker::PickPhoto(std::unique_ptr<CVxParts>& out, BOOL showNone) {
    out.reset();
    // kPhotos has no folder word, so Browse leaves the album page as the sheet made it.
    Browsed browsed = Browse(kPhotos, showNone, 0, TwainPresent(), 1);
    switch (browsed.code) {
    case CViewerSheet::kResultNone:
        return TRUE;
    case CViewerSheet::kResultFile: {
        std::unique_ptr<CVxImageParts> image;
        // Files are loaded directly as image parts, without the metafile branch of
        // CreatePartFromFile.
        if (!LoadImagePart(browsed.path, image)) {
            return FALSE;
        }
        out = std::move(image);
        return TRUE;
    }
    case CViewerSheet::kResultImage: {
        std::unique_ptr<CVxImageParts> image;
        if (!ImagePartFromBlock(CopyOfChosen(browsed), image)) {
            return FALSE;
        }
        out = std::move(image);
        return TRUE;
    }
    case CViewerSheet::kResultTwain:
    case CViewerSheet::kResultClipboard: {
        std::unique_ptr<CVxImageParts> photo;
        // Setting photo makes this a CVexaPhotoParts, whereas a file or a handed-over picture
        // becomes a plain image part. The caller receives both as CVxParts.
        if (!ImagePartFromBlock(BlockOf(browsed), photo, true)) {
            return FALSE;
        }
        out = std::move(photo);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
