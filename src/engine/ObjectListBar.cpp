/*
 * Keeps the installed object list bar as a plain, unowned pointer.
 */
#include "engine/ObjectListBar.h"

namespace {

ObjectListBar* g_bar = nullptr;

} // namespace

ObjectListBar* GetObjectListBar() {
    return g_bar;
}

void SetObjectListBar(ObjectListBar* bar) {
    g_bar = bar;
}
