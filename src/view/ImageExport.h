// The export of what an editing view shows as a picture file: the save dialog with its
// resolution, the file's kind by its extension and the writers. The views say what the picture
// shows; the rendering and writing are shared.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WinTypes.h"

#include <functional>

class CDC;
class CVxEventDefine;
class CWnd;

// Parts draw without their handles while the picture is drawn, also when a painter throws.
class HandlesSuppressed {
public:
    explicit HandlesSuppressed(CVxEventDefine& environment);
    ~HandlesSuppressed();
    HandlesSuppressed(const HandlesSuppressed&) = delete;
    HandlesSuppressed& operator=(const HandlesSuppressed&) = delete;

private:
    CVxEventDefine& m_environment;
};

// "他形式で保存(&T)..." of both editing views.
enum : UINT { ID_EXPORT_IMAGE = 33057 };

enum class ImageFileKind { refused, bitmap, jpeg };

// What the user chose: the file and the resolution in dots per inch across and down.
struct ImageExportChoice {
    CString path;
    int resolutionX = 0;
    int resolutionY = 0;
};

// The profile's resolution ("Config"/"ImageSaveDPI", by default the screen's), never below 50:
// a smaller value is written back as 50.
int ReadImageSaveResolution(CDC* screen);

// The save dialog over the parent, starting at the documents folder with the stored
// resolution. False when the user cancelled; a resolution the user changed is stored.
bool AskImageExport(CWnd* parent, CDC* screen, const CString& documentsFolder,
                    ImageExportChoice& choice);

// By the last four characters, in any case: ".bmp" or ".jpg".
ImageFileKind ImageFileKindOf(const CString& path);
// The message for a name of another kind.
void ShowImageKindRefused();
// The message for a picture that could not be made or written.
void ShowImageExportFailure();

// Writes the packed bitmap as the kind says (JPEG at quality 75) and frees it; true when the
// file was written.
bool WriteImageFile(const CString& path, ImageFileKind kind, HGLOBAL packedDib);

// Writes what draw paints, rendered at cx x cy from windowWidth x windowHeight logical units
// centred on the origin, into the picture file path names. 1 when written or when the name's
// kind was refused (its message shown), 0 when the picture could not be made or written.
int SaveRenderedImage(const CString& path, CDC* screen, int cx, int cy, int windowWidth,
                      int windowHeight, const std::function<void(CDC&)>& draw);
