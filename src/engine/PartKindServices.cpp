/*
 * Keeps the installed services as an unowned pointer and supplies the default of having no image
 * frame kind.
 */
#include "engine/PartKindServices.h"

#include "engine/VxParts.h"

namespace {

PartKindServices* g_services = nullptr;

} // namespace

PartKindServices* GetPartKindServices() {
    return g_services;
}

void SetPartKindServices(PartKindServices* services) {
    g_services = services;
}

std::unique_ptr<CVxParts> PartKindServices::CreateImageFrame() {
    return nullptr;
}
