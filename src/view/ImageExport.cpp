#include "view/ImageExport.h"

#include "document/PackedDibRender.h"
#include "engine/VxEventDefine.h"
#include "images/DIB.h"
#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "platform/libs/ImageCodecs.h"
#include "platform/ui/MessageBox.h"
#include "print/SaveImageDialog.h"

#include <algorithm>

namespace {

constexpr const char* kConfig = "Config";
constexpr const char* kResolutionKey = "ImageSaveDPI";
constexpr int kJpegQuality = 75;

int StoredResolution(int screenDpi) {
    return GetUserProfile().GetProfileInt(kConfig, kResolutionKey, screenDpi);
}

} // namespace

HandlesSuppressed::HandlesSuppressed(CVxEventDefine& environment) : m_environment(environment) {
    m_environment.handlesSuppressed = 1;
}

HandlesSuppressed::~HandlesSuppressed() {
    m_environment.handlesSuppressed = 0;
}

int ReadImageSaveResolution(CDC* screen) {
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
    if (dialog.resolution != resolution) {
        GetUserProfile().WriteProfileInt(kConfig, kResolutionKey, dialog.resolution);
    }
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
    const ImageFileKind kind = ImageFileKindOf(path);
    if (kind == ImageFileKind::refused) {
        ShowImageKindRefused();
        return 1;
    }
    HGLOBAL block = RenderPackedDib(screen, cx, cy, windowWidth, windowHeight, draw);
    if (block == nullptr) {
        return 0;
    }
    return WriteImageFile(path, kind, block) ? 1 : 0;
}
