#include "platform/ui/Clipboard.h"

#include "platform/base/PictureLimits.h"
#include "platform/gdi/DibConvert.h"
#include "platform/ui/OwnClipboardData.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

namespace {

// Larger blocks are refused: nothing the system puts on the clipboard comes near it.
constexpr qsizetype kMaxBlock = 256 * 1024 * 1024;

struct ClipboardState {
    std::map<std::string, UINT> idsByName;
    std::vector<std::string> names; // index = id - 0xC000
    bool open = false;
    HWND owner = nullptr;
    // What the clipboard will hold when closed, once something was set or emptied.
    std::unique_ptr<OwnClipboardData> pending;
    // Blocks handed out by GetClipboardData and pictures taken by SetClipboardData, kept until
    // the clipboard is opened again; the blocks go with the state at the end of the program.
    std::vector<HeldBlockRef> handedOut;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

QString MimeType(UINT format) {
    const auto& names = State().names;
    if (format < 0xC000 || format - 0xC000 >= names.size()) {
        return QString();
    }
    // The format other programs register for PNG files is the desktop's PNG picture, with
    // its transparency.
    if (names[format - 0xC000] == "PNG") {
        return QStringLiteral("image/png");
    }
    // The name in hex keeps any byte of it out of the MIME syntax.
    return "application/x-vexarin-format." +
           QString::fromLatin1(QByteArray::fromStdString(names[format - 0xC000]).toHex());
}

const QMimeData* Current() {
    ClipboardState& s = State();
    if (s.pending) {
        return s.pending.get();
    }
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

OwnClipboardData& Pending() {
    ClipboardState& s = State();
    if (!s.pending) {
        auto pending = std::make_unique<OwnClipboardData>();
        if (const QMimeData* now = Current()) {
            pending->CarryOver(*now);
        }
        s.pending = std::move(pending);
    }
    return *s.pending;
}

// The clipboard's own block of a format this program set; null when it is held otherwise.
HeldBlockRef OwnBlock(const QMimeData& data, const QString& type) {
    const auto* own = dynamic_cast<const OwnClipboardData*>(&data);
    return own != nullptr ? own->Block(type) : nullptr;
}

HGLOBAL BlockOf(const void* data, size_t size) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!h) {
        return nullptr;
    }
    if (size > 0) {
        std::memcpy(GlobalLock(h), data, size);
        GlobalUnlock(h);
    }
    return h;
}

// A packed DIB block as an image; null when the block is not a DIB the layer reads.
QImage DibToImage(HGLOBAL h) {
    const size_t size = GlobalSize(h);
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(h));
    QImage image;
    DibLayout layout;
    if (bytes && size >= sizeof(BITMAPINFOHEADER)) {
        const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes);
        const DWORD headerSize = info->bmiHeader.biSize;
        const bool bitfields = info->bmiHeader.biCompression == BI_BITFIELDS;
        // The layout reads the three colour masks from the 12 bytes after the first 40, behind
        // a 40-byte header or inside a larger one: they must be in the block.
        const size_t masksEnd = sizeof(BITMAPINFOHEADER) + 12;
        if (headerSize >= sizeof(BITMAPINFOHEADER) && headerSize <= size &&
            (!bitfields || masksEnd <= size) && ReadDibLayout(info, layout)) {
            const bool masks = bitfields && headerSize == sizeof(BITMAPINFOHEADER);
            const size_t offset = headerSize + (masks ? 12 : 0) +
                                  static_cast<size_t>(layout.colorCount) * sizeof(RGBQUAD);
            const size_t need = offset + static_cast<size_t>(layout.stride) * layout.height;
            if (need <= size) {
                image = DibRowsToImage(layout, bytes + offset, layout.height);
            }
        }
    }
    GlobalUnlock(h);
    return image;
}

HGLOBAL ImageToDib(const QImage& image) {
    if (image.isNull() || !PictureSizeAllowed(image.width(), image.height(), 24)) {
        return nullptr;
    }
    const int stride = DibStride(image.width(), 24);
    const size_t size = sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * image.height();
    HGLOBAL h = GlobalAlloc(GHND, size);
    if (!h) {
        return nullptr;
    }
    auto* info = static_cast<BITMAPINFO*>(GlobalLock(h));
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = image.width();
    info->bmiHeader.biHeight = image.height();
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 24;
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biSizeImage = static_cast<DWORD>(size - sizeof(BITMAPINFOHEADER));
    ImageToDibRows(image.convertToFormat(QImage::Format_RGB32), 0, image.height(), info,
                   reinterpret_cast<unsigned char*>(info) + sizeof(BITMAPINFOHEADER));
    GlobalUnlock(h);
    return h;
}

} // namespace

UINT RegisterClipboardFormat(LPCSTR lpszFormat) {
    if (!lpszFormat || !*lpszFormat) {
        return 0;
    }
    ClipboardState& s = State();
    const auto [it, added] =
        s.idsByName.try_emplace(lpszFormat, static_cast<UINT>(0xC000 + s.names.size()));
    if (added) {
        s.names.emplace_back(lpszFormat);
    }
    return it->second;
}

BOOL OpenClipboard(HWND hWndNewOwner) {
    ClipboardState& s = State();
    if (s.open || !QGuiApplication::clipboard()) {
        return FALSE;
    }
    s.open = true;
    s.owner = hWndNewOwner;
    s.pending.reset();
    s.handedOut.clear();
    return TRUE;
}

BOOL CloseClipboard() {
    ClipboardState& s = State();
    if (!s.open) {
        return FALSE;
    }
    s.open = false;
    if (s.pending) {
        QGuiApplication::clipboard()->setMimeData(s.pending.release());
    }
    return TRUE;
}

BOOL EmptyClipboard() {
    ClipboardState& s = State();
    if (!s.open) {
        return FALSE;
    }
    s.pending = std::make_unique<OwnClipboardData>();
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
    ClipboardState& s = State();
    if (!s.open || !hMem) {
        return nullptr;
    }
    if (uFormat == CF_DIB) {
        const QImage image = DibToImage(hMem);
        if (image.isNull()) {
            return nullptr;
        }
        Pending().setImageData(image);
        s.handedOut.push_back(std::make_shared<const HeldBlock>(hMem));
        return hMem;
    }
    const QString type = MimeType(uFormat);
    if (type.isEmpty() || GlobalSize(hMem) > static_cast<size_t>(kMaxBlock)) {
        return nullptr;
    }
    Pending().SetBlock(type, std::make_shared<const HeldBlock>(hMem));
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat) {
    ClipboardState& s = State();
    const QMimeData* data = s.open ? Current() : nullptr;
    if (!data) {
        return nullptr;
    }
    HGLOBAL h = nullptr;
    if (uFormat == CF_DIB) {
        if (data->hasImage()) {
            h = ImageToDib(qvariant_cast<QImage>(data->imageData()));
        }
    } else {
        const QString type = MimeType(uFormat);
        if (type.isEmpty()) {
            return nullptr;
        }
        if (HeldBlockRef own = OwnBlock(*data, type)) {
            s.handedOut.push_back(std::move(own));
            return s.handedOut.back()->Handle();
        }
        if (data->hasFormat(type)) {
            const QByteArray bytes = data->data(type);
            if (bytes.size() <= kMaxBlock) {
                h = BlockOf(bytes.constData(), static_cast<size_t>(bytes.size()));
            }
        }
    }
    if (h) {
        s.handedOut.push_back(std::make_shared<const HeldBlock>(h));
    }
    return h;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    const QMimeData* data = Current();
    if (!data) {
        return FALSE;
    }
    if (format == CF_DIB) {
        return data->hasImage();
    }
    const QString type = MimeType(format);
    return !type.isEmpty() && data->hasFormat(type);
}
