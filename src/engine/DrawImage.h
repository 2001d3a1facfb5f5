// The render cache every part carries: the part as last rendered through an offscreen image,
// with snapshots of everything it was rendered with. A part that was only moved since is drawn
// again from the cache instead of being rendered anew.
#pragma once

#include "engine/StockParam.h"

#include <functional>
#include <memory>
#include <vector>

class CScreen;
class CVxParts;

class CDrawImage {
public:
    CDrawImage();
    virtual ~CDrawImage();
    CDrawImage(const CDrawImage&) = delete;
    CDrawImage& operator=(const CDrawImage&) = delete;

    void ClearRenderCache();

    CScreen* GetImage() const { return m_image.get(); }
    const std::vector<std::unique_ptr<CStockParam>>& GetSnapshots() const { return m_snapshots; }

    // Whether a render is kept: always for a printing context, otherwise only while no print
    // job is running, so that a repaint during printing keeps the print render.
    static bool ShouldStore(bool dcPrinting, bool printJobInProgress) {
        return dcPrinting || !printJobInProgress;
    }

    // Keeps a copy of rendered with the part's snapshots and, when given, the kind's own
    // record behind them. False (and an empty cache) when the copy cannot be made.
    bool StoreRender(const CScreen& rendered, CVxParts& part, int width, int height,
                     std::unique_ptr<CStockParam> kindRecord);
    // Whether the cached render still shows the part at that render size. kindMatches judges
    // the kind's own record (the third snapshot, or null when there is none); without it only
    // the engine's snapshots are compared.
    bool Matches(CVxParts& part, int width, int height,
                 const std::function<bool(const CStockParam*)>& kindMatches = {}) const;

private:
    std::unique_ptr<CScreen> m_image;
    std::vector<std::unique_ptr<CStockParam>> m_snapshots;
};
