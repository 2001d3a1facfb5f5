/*
 * Holds the program's resource tables in maps and draws bitmaps from their SVG text. The Register
 * functions fill the maps and the Find functions read them; the maps hold pointers and spans into
 * the caller's tables, not copies. Registering an id or name again replaces the earlier entry.
 * AfxLoadBitmapResource asks for a kept picture first and renders only when there is none.
 */
#include "platform/ui/ResourceTables.h"

#include "platform/gdi/CBitmap.h"
#include "platform/ui/PictureCache.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

namespace {

// Each type T has its own map, so a menu and a dialog may share an id. The map is built on first
// use, which lets static initialisers elsewhere register in whatever order they run.
template <typename T>
std::unordered_map<UINT, T>& Registry() {
    static std::unordered_map<UINT, T> map;
    return map;
}

// A missing id gives T{}, an empty span or a null pointer. Using find instead of operator[] keeps
// a lookup from adding an entry.
template <typename T>
T FindIn(UINT id) {
    const auto& map = Registry<T>();
    const auto it = map.find(id);
    return it == map.end() ? T{} : it->second;
}

std::string UpperName(const char* name) {
    std::string key(name);
    // std::toupper is undefined for negative values other than EOF, hence the unsigned char for
    // bytes above 0x7F.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return key;
}

std::unordered_map<std::string, const BitmapResource*>& NamedBitmaps() {
    static std::unordered_map<std::string, const BitmapResource*> map;
    return map;
}

} // namespace

void RegisterMenuResource(UINT id, std::span<const MenuResource> entries) {
    Registry<std::span<const MenuResource>>()[id] = entries;
}

void RegisterAcceleratorResource(UINT id, std::span<const ACCEL> entries) {
    Registry<std::span<const ACCEL>>()[id] = entries;
}

void RegisterDialogTemplate(const DialogTemplate& dialog) {
    Registry<const DialogTemplate*>()[dialog.id] = &dialog;
}

void RegisterCursorResource(const CursorResource& cursor) {
    Registry<const CursorResource*>()[cursor.id] = &cursor;
}

void RegisterBitmapResource(const BitmapResource& bitmap) {
    // A named bitmap goes into the name map alone, so a lookup by its id does not find it.
    if (bitmap.name) {
        NamedBitmaps()[UpperName(bitmap.name)] = &bitmap;
    } else {
        Registry<const BitmapResource*>()[bitmap.id] = &bitmap;
    }
}

std::span<const MenuResource> FindMenuResource(UINT id) {
    return FindIn<std::span<const MenuResource>>(id);
}

std::span<const ACCEL> FindAcceleratorResource(UINT id) {
    return FindIn<std::span<const ACCEL>>(id);
}

const DialogTemplate* FindDialogTemplate(UINT id) {
    return FindIn<const DialogTemplate*>(id);
}

std::vector<const DialogTemplate*> RegisteredDialogTemplates() {
    std::vector<const DialogTemplate*> templates;
    for (const auto& [id, dialog] : Registry<const DialogTemplate*>()) {
        templates.push_back(dialog);
    }
    // An unordered map iterates in no fixed order; the sort makes the result repeatable.
    std::sort(templates.begin(), templates.end(),
              [](const DialogTemplate* a, const DialogTemplate* b) { return a->id < b->id; });
    return templates;
}

const CursorResource* FindCursorResource(UINT id) {
    return FindIn<const CursorResource*>(id);
}

const BitmapResource* FindBitmapResource(UINT id) {
    return FindIn<const BitmapResource*>(id);
}

const BitmapResource* FindBitmapResource(const char* name) {
    if (!name) {
        return nullptr;
    }
    const auto it = NamedBitmaps().find(UpperName(name));
    return it == NamedBitmaps().end() ? nullptr : it->second;
}

BOOL AfxLoadBitmapResource(CBitmap& bitmap, const BitmapResource* resource) {
    // Control pictures are small: a larger one is a broken resource.
    constexpr int kMaxSide = 1024;
    bitmap.DeleteObject();
    if (!resource || resource->width <= 0 || resource->height <= 0 || resource->width > kMaxSide ||
        resource->height > kMaxSide) {
        return FALSE;
    }
    if (!resource->svg || !bitmap.CreateBitmap(resource->width, resource->height, 1, 32, nullptr)) {
        return FALSE;
    }
    QImage* image = bitmap.Image();
    if (ReadKeptPicture(*resource, *image)) {
        return TRUE;
    }
    QSvgRenderer renderer(QByteArray(resource->svg));
    if (!renderer.isValid()) {
        bitmap.DeleteObject();
        return FALSE;
    }
    // Parts the SVG leaves transparent show this white.
    image->fill(Qt::white);
    {
        // The block ends the painter before KeepPicture reads the image.
        QPainter painter(image);
        renderer.render(&painter);
    }
    KeepPicture(*resource, *image);
    return TRUE;
}
