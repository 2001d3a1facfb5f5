// The pages a material browser sheet shows: the album page, the picture folder page and the
// favourites page, each made by the subsystem that builds it. The application installs the one
// implementation; without it a browser sheet has no pages and refuses to run.
#pragma once

#include <memory>

class CViewerPropertyPage;

class ViewerPageKinds {
public:
    virtual ~ViewerPageKinds() = default;
    virtual std::unique_ptr<CViewerPropertyPage> CreateAlbumPage() = 0;
    virtual std::unique_ptr<CViewerPropertyPage> CreateFolderPage() = 0;
    virtual std::unique_ptr<CViewerPropertyPage> CreateFavoritesPage() = 0;
};

// Null when none is installed.
ViewerPageKinds* GetViewerPageKinds();
void SetViewerPageKinds(ViewerPageKinds* kinds);
