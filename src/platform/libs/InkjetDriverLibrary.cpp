/*
 * Holds one loader for the whole process, empty until one is installed; a request is passed to it,
 * or answered with null while it is empty.
 */
#include "platform/libs/InkjetDriverLibrary.h"

#include <utility>

namespace {

// Built on first use, so static initialisers may call it.
InkjetDriverLoader& Loader() {
    static InkjetDriverLoader loader;
    return loader;
}

} // namespace

std::unique_ptr<InkjetDriverLibrary> AfxLoadInkjetDriverLibrary(const CString& printer,
                                                                InkjetLibraryWay way) {
    return Loader() ? Loader()(printer, way) : nullptr;
}

InkjetDriverLoader AfxSetInkjetDriverLoader(InkjetDriverLoader loader) {
    return std::exchange(Loader(), std::move(loader));
}
