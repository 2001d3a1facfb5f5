/*
 * Stores and loads palette shapes as archive records, the loading side reading the fields in
 * exactly the order the storing side wrote them. Reading checks the magic and version, then the
 * shape count, then loads each record into a temporary list. A bad record raises an archive
 * exception, which ReadFigurePartFile turns into false.
 */
#include "shapes/FigurePartShape.h"

#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"

#include <cstdint>

namespace {

const char kMagic[] = "TavoParts";
constexpr std::int32_t kVersion = 1;

// Both edges count as inside, so 0 and 256 are valid coordinates.
bool InBox(const POINT& p) {
    return p.x >= 0 && p.x <= kFigurePartBox && p.y >= 0 && p.y <= kFigurePartBox;
}

} // namespace

void FigurePartShape::Store(CArchive& ar) const {
    ar.WriteCString(name);
    // The casts fix every number at 32 bits in the file, whatever the width of size_t.
    ar << static_cast<std::int32_t>(bezier) << static_cast<std::int32_t>(closed)
       << static_cast<std::int32_t>(points.size());
    for (const POINT& p : points) {
        ar << static_cast<std::int32_t>(p.x) << static_cast<std::int32_t>(p.y);
    }
}

void FigurePartShape::Load(CArchive& ar) {
    std::int32_t count = 0;
    ar.ReadCString(name);
    ar >> bezier >> closed >> count;
    // Cleared before the count is tested, so a record without points also empties a reused shape.
    points.clear();
    if (count <= 0) {
        return;
    }
    // The count is the file's word: it must fit both the most a shape may have and the bytes
    // the file holds before anything is set aside for it.
    const CFile* file = ar.GetFile();
    const ULONGLONG bytes = file != nullptr ? file->GetLength() : 0;
    // A point takes 8 bytes, so 100 points need a file of at least 800. Widening before the
    // multiplication keeps a large count from overflowing. Without a file, bytes is 0 and every
    // positive count is refused.
    if (count > kMaxFigurePartPoints || static_cast<ULONGLONG>(count) * 8 > bytes) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    points.reserve(static_cast<size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        POINT p{};
        ar >> p.x >> p.y;
        if (!InBox(p)) {
            AfxThrowArchiveException(CArchiveException::genericException);
        }
        points.push_back(p);
    }
}

bool ReadFigurePartFile(const CString& path, std::vector<FigurePartShape>& shapes) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        return false;
    }
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        CString magic;
        std::int32_t version = 0;
        std::uint32_t count = 0;
        ar.ReadCString(magic);
        ar >> version;
        if (magic != kMagic || version != kVersion) {
            return false;
        }
        ar >> count;
        // The count is unsigned, so a negative number in the file reads as a huge one and is
        // refused here.
        if (count < 1 || count > kMaxFigurePartShapes) {
            return false;
        }
        std::vector<FigurePartShape> read(count);
        for (FigurePartShape& shape : read) {
            shape.Load(ar);
        }
        ar.Close();
        shapes = std::move(read);
        return true;
    } catch (const CException&) {
        return false;
    }
}

void StoreFigurePartFile(CArchive& ar, const std::vector<FigurePartShape>& shapes) {
    ar.WriteCString(kMagic);
    ar << kVersion << static_cast<std::uint32_t>(shapes.size());
    for (const FigurePartShape& shape : shapes) {
        shape.Store(ar);
    }
}
