#include "platform/base/HeldFileVersion.h"

namespace {
// Only the user-interface thread reads documents.
int heldVersion = kCurrentFileVersion;
} // namespace

int GetHeldFileVersion() {
    return heldVersion;
}

void SetHeldFileVersion(int version) {
    heldVersion = version;
}
