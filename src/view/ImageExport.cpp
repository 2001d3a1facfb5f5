/*
 * Asks for a file and a resolution, has the caller's drawing rendered into a bitmap and encodes it
 * as BMP or JPEG. SaveRenderedImage settles the kind from the name, then gives RenderPicture a
 * writer: 24-bit JPEGs are encoded row by row from the bitmap, and everything else becomes a
 * packed DIB that WriteImageFile consumes. The resolution is kept in the user profile, which
 * AskImageExport updates before it fills in the caller's choice.
 */
#include "view/ImageExport.h"

#include "document/PackedDibRender.h"
#include "engine/VxEventDefine.h"
#include "images/DIB.h"
#include "images/DibUtil.h"
#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiFunctions.h"
#include "platform/libs/ImageCodecs.h"
#include "platform/ui/MessageBox.h"
#include "print/SaveImageDialog.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr const char* kConfig = "Config";
constexpr const char* kResolutionKey = "ImageSaveDPI";
constexpr int kJpegQuality = 75;

// One key serves both axes; the screen's value counts only while nothing is stored.
int StoredResolution(int screenDpi) {
    return GetUserProfile().GetProfileInt(kConfig, kResolutionKey, screenDpi);
}

// A sheet-sized picture is encoded row by row straight from the bitmap it was drawn into: a
// packed copy of it and an RGB copy of that would each cost as much again in fresh memory.
bool WriteJpegFromBitmap(const CString& path, CDC& memory, CBitmap& bitmap) {
    BITMAP size{};
    bitmap.GetBitmap(&size);
    const int width = size.bmWidth;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -size.bmHeight; // top-down: scan y is row y
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // One buffer is reused for every row. GetDIBits pads rows to four bytes, so 5 pixels need 16
    // bytes rather than 15.
    std::vector<BYTE> bgr(static_cast<size_t>(DibRowBytes(24, width)));
    const auto read = [&](std::uint32_t y, BYTE* rgb) {
        if (GetDIBits(memory.GetSafeHdc(), bitmap, y, 1, bgr.data(), &info, DIB_RGB_COLORS) != 1) {
            return false;
        }
        // GDI delivers blue, green, red; the encoder's buffer takes red, green, blue.
        for (int x = 0; x < width; ++x) {
            rgb[3 * x] = bgr[3 * x + 2];
            rgb[3 * x + 1] = bgr[3 * x + 1];
            rgb[3 * x + 2] = bgr[3 * x];
        }
        return true;
    };
    return SaveJPEGRows(path.c_str(), static_cast<std::uint32_t>(width),
                        static_cast<std::uint32_t>(size.bmHeight), kJpegQuality, read) == 0;
}

} // namespace

HandlesSuppressed::HandlesSuppressed(CVxEventDefine& environment) : m_environment(environment) {
    m_environment.handlesSuppressed = 1;
}

HandlesSuppressed::~HandlesSuppressed() {
    m_environment.handlesSuppressed = 0;
}

int ReadImageSaveResolution(CDC* screen) {
    // The two differ only while nothing is stored, and then the larger screen value is taken. A
    // stored 30 is replaced by 50 in the profile too, so later reads agree.
    const int resolution = std::max(StoredResolution(screen->GetDeviceCaps(LOGPIXELSX)),
                                    StoredResolution(screen->GetDeviceCaps(LOGPIXELSY)));
    if (resolution < CSaveImageDialog::kMinResolution) {
        GetUserProfile().WriteProfileInt(kConfig, kResolutionKey, CSaveImageDialog::kMinResolution);
        return CSaveImageDialog::kMinResolution;
    }
    return resolution;
}

bool AskImageExport(CWnd* parent, CDC* screen, const CString& documentsFolder,
                    ImageExportChoice& choice) {
    CSaveImageDialog dialog(FALSE, "bmp", nullptr,
                            OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                                OFN_PATHMUSTEXIST,
                            SJ("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|JPEG (*.JPG)|*.jpg||"), parent);
    dialog.m_ofn.strTitle = SJ("他形式で保存");
    dialog.m_ofn.strInitialDir = documentsFolder;
    const int resolution = ReadImageSaveResolution(screen);
    dialog.resolutionText.Format("%d", resolution);
    dialog.resolution = resolution;
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    choice.path = dialog.GetPathName();
    // Only a changed value is written, so an untouched default stays unstored and goes on
    // following the screen.
    if (dialog.resolution != resolution) {
        GetUserProfile().WriteProfileInt(kConfig, kResolutionKey, dialog.resolution);
    }
    // Read again after the write, so both axes get a new resolution. With nothing stored each
    // keeps its own: a 96 by 120 screen shows 120 in the dialog but yields 96 and 120.
    choice.resolutionX = StoredResolution(screen->GetDeviceCaps(LOGPIXELSX));
    choice.resolutionY = StoredResolution(screen->GetDeviceCaps(LOGPIXELSY));
    return true;
}

ImageFileKind ImageFileKindOf(const CString& path) {
    if (path.GetLength() < 4) {
        return ImageFileKind::refused;
    }
    // No trail byte of a double-byte character is a '.', so the four bytes are four characters.
    const CString extension = path.Right(4);
    // The dot is part of the comparison, so "a.JPG" is accepted while "a.jpeg", ending in "jpeg",
    // is refused.
    if (extension.CompareNoCase(".bmp") == 0) {
        return ImageFileKind::bitmap;
    }
    if (extension.CompareNoCase(".jpg") == 0) {
        return ImageFileKind::jpeg;
    }
    return ImageFileKind::refused;
}

void ShowImageKindRefused() {
    AfxMessageBox(SJ("ファイルの拡張子は'bmp'か'jpg'で指定してください。"), MB_OK);
}

void ShowImageExportFailure() {
    AfxMessageBox(SJ("他形式ファイルの保存に失敗しました。\n保存の解像度が大きすぎる可能性が"
                     "あります。小さくしてお試しください。"),
                  MB_OK);
}

// Takes over packedDib on every path, success or failure, so the caller must not use or free it
// afterwards.
bool WriteImageFile(const CString& path, ImageFileKind kind, HGLOBAL packedDib) {
    if (kind == ImageFileKind::jpeg) {
        const int code = SaveJPEG(path.c_str(), packedDib, kJpegQuality, 0, 0);
        GlobalFree(packedDib);
        return code == 0;
    }
    CDIB image;
    // The image owns the block once it took it.
    if (image.Attach(packedDib) != 0) {
        GlobalFree(packedDib);
        return false;
    }
    return image.SaveBmpFile(path.c_str()) == 0;
}

int SaveRenderedImage(const CString& path, CDC* screen, int cx, int cy, int windowWidth,
                      int windowHeight, const std::function<void(CDC&)>& draw) {
    // The name is checked before rendering, so a refused one costs no drawing.
    const ImageFileKind kind = ImageFileKindOf(path);
    if (kind == ImageFileKind::refused) {
        ShowImageKindRefused();
        return 1;
    }
    const auto write = [&](CDC& memory, CBitmap& bitmap, int bits) {
        // Pictures of fewer colours go through their packed form, which maps them to its table.
        if (kind == ImageFileKind::jpeg && bits == 24) {
            return WriteJpegFromBitmap(path, memory, bitmap);
        }
        // A null block counts as a failed write. Otherwise WriteImageFile frees the block, so
        // nothing is released here.
        HGLOBAL block = ReadPackedDib(memory, bitmap, bits);
        return block != nullptr && WriteImageFile(path, kind, block);
    };
    return RenderPicture(screen, cx, cy, windowWidth, windowHeight, draw, write) ? 1 : 0;
}
