// The pages of the material browser that the browser itself builds: the album page, the
// picture folder page and the favourites page. Installs itself as the page kinds while it
// lives.
#pragma once

#include "browser/ViewerPageKinds.h"

class MaterialPageKinds : public ViewerPageKinds {
public:
    MaterialPageKinds();
    ~MaterialPageKinds() override;
    MaterialPageKinds(const MaterialPageKinds&) = delete;
    MaterialPageKinds& operator=(const MaterialPageKinds&) = delete;

    std::unique_ptr<CViewerPropertyPage> CreateAlbumPage() override;
    std::unique_ptr<CViewerPropertyPage> CreateFolderPage() override;
    std::unique_ptr<CViewerPropertyPage> CreateFavoritesPage() override;
};
