// The illustration sheet's tests over a copy of the shipped illustrations: a profile and a
// settings folder in the test's temporary folder, the copy on its "disk", and the album page
// pointed at it; all undone when the test ends.
#pragma once

#include "browser/ViewerAlbumPage.h"
#include "browser/ViewerSheet.h"
#include "engine/ProgramFolders.h"
#include "platform/base/FilePath.h"
#include "platform/base/Profile.h"
#include "support/TempDir.h"

#include <filesystem>

#include <QtCore/QCoreApplication>

class CopiedIllustrations {
public:
    explicit CopiedIllustrations(const TempDir& dir) : m_dir(dir) {
        namespace fs = std::filesystem;
        GetUserProfile().SetPath(dir / "profile.ini");
        SetProgramFolders("", PathFromNative(dir.path().string()));
        fs::create_directories(dir / "disk");
        fs::copy(fs::path(VX_DATA_DIR) / "illust", dir / "disk/illust",
                 fs::copy_options::recursive);
    }
    ~CopiedIllustrations() {
        GetUserProfile().SetPath("");
        SetProgramFolders("", "");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CopiedIllustrations(const CopiedIllustrations&) = delete;
    CopiedIllustrations& operator=(const CopiedIllustrations&) = delete;

    // Points the sheet's album page at the copy, with thumbnails of 50 pixels.
    void Prepare(CViewerSheet& sheet) const {
        auto* page = dynamic_cast<CViewerAlbumPage*>(sheet.GetAlbumPage());
        if (page != nullptr) {
            page->m_strLocalFolder = PathFromNative(m_dir / "disk/illust");
            page->m_strCDFolder = "illust";
            page->m_strIndexName = "Illust.idx";
        }
        sheet.m_nThumbWidth = 50;
        sheet.m_nThumbHeight = 50;
    }

private:
    const TempDir& m_dir;
};
