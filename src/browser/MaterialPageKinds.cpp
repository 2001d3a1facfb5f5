/*
 * Registers the object as the viewer page kinds while it lives and builds each page as a new
 * object owned by the caller.
 */
#include "browser/MaterialPageKinds.h"

#include "browser/ViewerAlbumPage.h"
#include "browser/ViewerFavoritesPage.h"
#include "browser/ViewerFolderPage.h"

MaterialPageKinds::MaterialPageKinds() {
    SetViewerPageKinds(this);
}

MaterialPageKinds::~MaterialPageKinds() {
    // Clears the registration only if it is still this object, so one installed later stays.
    if (GetViewerPageKinds() == this) {
        SetViewerPageKinds(nullptr);
    }
}

std::unique_ptr<CViewerPropertyPage> MaterialPageKinds::CreateAlbumPage() {
    return std::make_unique<CViewerAlbumPage>();
}

std::unique_ptr<CViewerPropertyPage> MaterialPageKinds::CreateFolderPage() {
    return std::make_unique<CViewerFolderPage>();
}

std::unique_ptr<CViewerPropertyPage> MaterialPageKinds::CreateFavoritesPage() {
    return std::make_unique<CViewerFavoritesPage>();
}
