#include "engine/PartKindServices.h"

namespace {

PartKindServices* g_services = nullptr;

} // namespace

PartKindServices* GetPartKindServices() {
    return g_services;
}

void SetPartKindServices(PartKindServices* services) {
    g_services = services;
}
