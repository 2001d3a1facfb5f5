/*
 * Stores each picture as one file, a fixed header followed by the raw pixels, and reads it back
 * into an image the caller has already allocated. Reader and writer go through the same Fits test
 * and the same PicturePath, so a picture that one side refuses is never looked for by the other.
 * The folder is shared by the whole process, and while it is empty both calls return at once.
 */
#include "platform/ui/PictureCache.h"

#include "platform/ui/QtText.h"
#include "platform/ui/ResourceTables.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>

namespace {

constexpr char kMagic[4] = {'V', 'X', 'P', 'C'};

// Written to disk as it lies in memory. The reserved field fills the gap before the 8-byte hash,
// so the layout has no hidden padding.
struct Header {
    char magic[4];
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t reserved;
    // The pixels' hash: a file cut short or left unwritten by a crash is drawn again.
    std::uint64_t pixels;
};
static_assert(sizeof(Header) == 24);

QString& Folder() {
    static QString folder;
    return folder;
}

// Passing an earlier result as hash continues it, which is how PicturePath chains version, drawing
// and size into one value.
std::uint64_t Mix(std::uint64_t hash, std::string_view bytes) {
    // FNV-1a.
    for (const char c : bytes) {
        // Where char is signed, a byte above 0x7f would otherwise be sign-extended and flip the
        // upper bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// What every picture's drawing depends on besides its own text: the library that draws it.
std::uint64_t Surroundings() {
    static const std::uint64_t hash = Mix(0xcbf29ce484222325ULL, qVersion());
    return hash;
}

// Needs a resource whose svg is not null; both callers run Fits first.
QString PicturePath(const BitmapResource& resource) {
    std::uint64_t hash = Mix(Surroundings(), resource.svg);
    const std::uint32_t size[2] = {static_cast<std::uint32_t>(resource.width),
                                   static_cast<std::uint32_t>(resource.height)};
    hash = Mix(hash, std::string_view(reinterpret_cast<const char*>(size), sizeof size));
    // Padding gives every name 16 digits: a hash of 0x1f becomes 000000000000001f.pic.
    return Folder() + '/' + QString::number(hash, 16).rightJustified(16, '0') + ".pic";
}

// The image's pixels, row after row without padding.
qsizetype PixelBytes(const QImage& image) {
    return static_cast<qsizetype>(image.width()) * image.height() * 4;
}

std::uint64_t PixelsHash(const QImage& image) {
    return Mix(0xcbf29ce484222325ULL,
               std::string_view(reinterpret_cast<const char*>(image.constBits()),
                                static_cast<size_t>(PixelBytes(image))));
}

// The null test must precede strstr. Rows have to be exactly width * 4 bytes, since the pixels are
// hashed, read and written as one block.
bool Fits(const BitmapResource& resource, const QImage& image) {
    return resource.svg && !std::strstr(resource.svg, "<text") && image.depth() == 32 &&
           image.width() == resource.width && image.height() == resource.height &&
           image.bytesPerLine() == image.width() * 4;
}

} // namespace

void SetPictureCacheFolder(const CString& folder) {
    Folder() = folder.IsEmpty() ? QString() : ToQString(folder);
}

bool ReadKeptPicture(const BitmapResource& resource, QImage& image) {
    if (Folder().isEmpty() || !Fits(resource, image)) {
        return false;
    }
    QFile file(PicturePath(resource));
    // A 16 x 16 picture must be exactly 24 + 1024 = 1048 bytes long.
    if (!file.open(QIODevice::ReadOnly) ||
        file.size() != static_cast<qint64>(sizeof(Header)) + PixelBytes(image)) {
        return false;
    }
    Header header{};
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header ||
        std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 ||
        header.width != static_cast<std::uint32_t>(image.width()) ||
        header.height != static_cast<std::uint32_t>(image.height())) {
        return false;
    }
    // The pixels go straight into the caller's image, so a wrong hash is noticed only after the
    // old content is overwritten.
    if (file.read(reinterpret_cast<char*>(image.bits()), PixelBytes(image)) != PixelBytes(image) ||
        PixelsHash(image) != header.pixels) {
        return false;
    }
    return true;
}

void KeepPicture(const BitmapResource& resource, const QImage& image) {
    // mkpath comes last, so a picture that is not kept creates no folder.
    if (Folder().isEmpty() || !Fits(resource, image) || !QDir().mkpath(Folder())) {
        return;
    }
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.width = static_cast<std::uint32_t>(image.width());
    header.height = static_cast<std::uint32_t>(image.height());
    header.pixels = PixelsHash(image);
    // Written whole under a name of this run and then renamed: another run reading meanwhile
    // finds the old file or none, never half of one. Not synced to the disk: a picture lost
    // is drawn again.
    const QString path = PicturePath(resource);
    const QString part = path + '.' + QString::number(QCoreApplication::applicationPid());
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    const bool written =
        file.write(reinterpret_cast<const char*>(&header), sizeof header) == sizeof header &&
        file.write(reinterpret_cast<const char*>(image.constBits()), PixelBytes(image)) ==
            PixelBytes(image);
    // Closing flushes what QFile still buffers before the file takes its final name.
    file.close();
    // A failed write skips the rename; either failure removes the partial file.
    if (!written || std::rename(QFile::encodeName(part).constData(),
                                QFile::encodeName(path).constData()) != 0) {
        QFile::remove(part);
    }
}
