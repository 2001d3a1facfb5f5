// What the metafile file targets share: the input as a file of the name the reader chooses its
// kind by, loaded, and played into a small memory context, where every record meets the
// player's checks.
#pragma once

#include "FuzzFile.h"
#include "images/WMF.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

#include <cstdint>
#include <string>

#include <QtGui/QGuiApplication>

inline int FuzzMetafileFile(const std::uint8_t* data, size_t size, const std::string& suffix) {
    // Loading shows the wait cursor, which needs the application object the program has.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    const std::string path = WriteFuzzFile(data, size, suffix);
    if (path.empty()) {
        return 0;
    }
    CWMF metafile;
    if (metafile.LoadFile(path.c_str()) != kWmfOk) {
        return 0;
    }
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 32, 32);
    CBitmap* old = dc.SelectObject(&bitmap);
    metafile.Play(&dc, RECT{0, 0, 32, 32});
    metafile.Play(&dc, RECT{30, 2, -4, 20});
    dc.SelectObject(old);
    return 0;
}
