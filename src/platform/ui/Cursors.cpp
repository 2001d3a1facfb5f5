/*
 * Makes cursor handles and reads the QCursor inside them. LoadCursor looks up standard ids in a
 * shape table when no instance is given, and otherwise leaves the id to AfxLoadCursor, which
 * renders the resource's SVG. Both store the handle in a map that owns it, so a repeated id gives
 * the same pointer and callers must not delete it. Icon handles lead to the same struct, so the
 * icon functions read from it too.
 */
#include "platform/ui/Cursors.h"

#include "platform/gdi/CDC.h"
#include "platform/ui/ResourceTables.h"

#include <map>
#include <memory>

#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtSvg/QSvgRenderer>

struct HCURSOR__ {
    QCursor cursor;
};

namespace {

struct StandardShape {
    UINT id;
    Qt::CursorShape shape;
};

constexpr StandardShape kShapes[] = {
    {32512, Qt::ArrowCursor},     {32513, Qt::IBeamCursor},     {32514, Qt::WaitCursor},
    {32515, Qt::CrossCursor},     {32516, Qt::UpArrowCursor},   {32642, Qt::SizeFDiagCursor},
    {32643, Qt::SizeBDiagCursor}, {32644, Qt::SizeHorCursor},   {32645, Qt::SizeVerCursor},
    {32646, Qt::SizeAllCursor},   {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
    {32650, Qt::BusyCursor},
};

// Cursors live as long as the process, as the system's handles do.
std::map<UINT, std::unique_ptr<HCURSOR__>>& StandardCursors() {
    static std::map<UINT, std::unique_ptr<HCURSOR__>> cursors;
    return cursors;
}
// Kept apart from the standard cursors because one number may stand for a different cursor in
// each.
std::map<UINT, std::unique_ptr<HCURSOR__>>& ResourceCursors() {
    static std::map<UINT, std::unique_ptr<HCURSOR__>> cursors;
    return cursors;
}

} // namespace

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName) {
    // Only numeric ids are supported; a cursor named by a string gives null.
    if (!IS_INTRESOURCE(lpCursorName)) {
        return nullptr;
    }
    const UINT id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpCursorName));
    if (hInstance) {
        return AfxLoadCursor(id);
    }
    auto& cursors = StandardCursors();
    if (auto it = cursors.find(id); it != cursors.end()) {
        return it->second.get();
    }
    for (const StandardShape& s : kShapes) {
        if (s.id == id) {
            auto h = std::make_unique<HCURSOR__>(HCURSOR__{QCursor(s.shape)});
            return cursors.emplace(id, std::move(h)).first->second.get();
        }
    }
    return nullptr;
}

HCURSOR AfxLoadCursor(UINT nIDResource) {
    auto& cursors = ResourceCursors();
    if (auto it = cursors.find(nIDResource); it != cursors.end()) {
        return it->second.get();
    }
    const CursorResource* res = FindCursorResource(nIDResource);
    // Failures are not stored, so a later call for the id tries again.
    if (!res) {
        return nullptr;
    }
    QSvgRenderer renderer(QByteArray(res->svg));
    if (!renderer.isValid()) {
        return nullptr;
    }
    QPixmap pixmap(32, 32);
    // A new QPixmap has undefined contents; what the SVG leaves unpainted must be transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    // Painting must end before the pixmap is copied into the cursor. The SVG is scaled to the 32
    // by 32 pixmap, so the hot spot counts in those pixels.
    painter.end();
    auto h = std::make_unique<HCURSOR__>(HCURSOR__{QCursor(pixmap, res->hotX, res->hotY)});
    return cursors.emplace(nIDResource, std::move(h)).first->second.get();
}

QCursor AfxCursorToQt(HCURSOR hCursor) {
    // A null handle gives the arrow, not a hidden cursor.
    return hCursor ? hCursor->cursor : QCursor(Qt::ArrowCursor);
}

BOOL GetIconInfo(HICON hIcon, ICONINFO* info) {
    if (!hIcon || !info) {
        return FALSE;
    }
    const QPoint hot = hIcon->cursor.hotSpot();
    info->fIcon = TRUE;
    info->xHotspot = static_cast<DWORD>(hot.x());
    info->yHotspot = static_cast<DWORD>(hot.y());
    return TRUE;
}

BOOL AfxDrawIcon(CDC* dc, int x, int y, HICON hIcon) {
    if (!dc || !hIcon) {
        return FALSE;
    }
    const QImage image = hIcon->cursor.pixmap().toImage();
    return dc->DrawIcon(x, y, &image);
}
