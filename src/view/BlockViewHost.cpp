/*
 * Keeps one shared host pointer, null until set, without owning it.
 */
#include "view/BlockViewHost.h"

namespace {
BlockViewHost* g_host = nullptr;
}

BlockViewHost* GetBlockViewHost() {
    return g_host;
}

void SetBlockViewHost(BlockViewHost* host) {
    g_host = host;
}
