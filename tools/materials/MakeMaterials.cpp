// Helps scripts/make_materials.py write the shipped materials through the program's own code:
//   make_materials package <Thumbs.hv3>   reads lines "<picture path>\t<stored name>" (UTF-8)
//       from standard input and writes the package of their thumbnails, each made as the
//       picture folder page makes one (the picture loaded and shrunk to 120 pixels); an empty
//       picture path stores an entry without data.
//   make_materials jpeg <in.bmp> <out.jpg>   writes the bitmap as a JPEG.
#include "PackageWriter.h"
#include "browser/AlbumObj.h"
#include "images/DIB.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/libs/ImageCodecs.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <QtGui/QGuiApplication>

namespace {

int Package(const char* out) {
    std::vector<PackageEntry> entries;
    std::string line;
    while (std::getline(std::cin, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        PackageEntry entry;
        entry.name = cp932::FromUtf8(line.substr(tab + 1));
        const std::string source = line.substr(0, tab);
        if (source.empty()) {
            entry.hasData = false;
        } else {
            CNewAlbumObj item;
            if (item.LoadFromFile(PathFromNative(source)) != CNewAlbumObj::kTaken ||
                item.ShrinkThumbnail(120, 120) != 0) {
                std::fprintf(stderr, "make_materials: %s does not load\n", source.c_str());
                return 1;
            }
            const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(item.GetThumbnail()));
            entry.dib.assign(bytes, bytes + item.GetThumbnailSize());
            GlobalUnlock(item.GetThumbnail());
        }
        entries.push_back(std::move(entry));
    }
    const std::vector<std::uint8_t> bytes = PackageBytes(entries);
    FILE* f = std::fopen(out, "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::fprintf(stderr, "make_materials: cannot write %s\n", out);
        return 1;
    }
    return std::fclose(f) == 0 ? 0 : 1;
}

int Jpeg(const char* in, const char* out) {
    CDIB picture;
    if (picture.LoadBmpFile(PathFromNative(in)) != kDibOk) {
        std::fprintf(stderr, "make_materials: %s does not load\n", in);
        return 1;
    }
    HGLOBAL dib = picture.Detach();
    const int code = SaveJPEG(PathFromNative(out), dib, 85, 0, 0);
    GlobalFree(dib);
    return code == kCodecOk ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Metafiles are drawn at the screen's resolution, which needs the application's screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "package" && argc == 3) {
        return Package(argv[2]);
    }
    if (mode == "jpeg" && argc == 4) {
        return Jpeg(argv[2], argv[3]);
    }
    std::fprintf(stderr, "usage: make_materials package <out.hv3> | jpeg <in.bmp> <out.jpg>\n");
    return 2;
}
