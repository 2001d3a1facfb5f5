// The folder tree of the file pages: the desktop and documents folders, then one item per
// volume, grown as the user expands items. It follows the disk: folders created, removed or
// renamed on fixed and RAM volumes refresh that volume's expanded items, volumes mounted or
// unmounted come and go, and a removable medium that was changed is noticed on the next
// expansion or selection. A selected item becomes the folder list the page shows.
#pragma once

#include "browser/VolumeSource.h"
#include "platform/base/CString.h"
#include "platform/ui/FolderNameWatcher.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MountTableWatcher.h"
#include "platform/ui/TreeCtrl.h"

#include <functional>
#include <memory>
#include <vector>

class FolderTree {
public:
    enum Image {
        kFixed = 0,
        kRemovable = 1,
        kCdrom = 2,
        kNetwork = 3,
        kRamDisk = 4,
        kFolder = 5,
        kOpenFolder = 6,
        kDesktop = 11,
        kDocuments = 12
    };
    // The index of the message that says the mount table changed.
    static constexpr WPARAM kMountTableChanged = static_cast<WPARAM>(-1);

    // The tree stays the page's; changes are posted to the page as message (wParam the root's
    // index, or kMountTableChanged).
    FolderTree(CTreeCtrl& tree, CWnd& page, UINT message, VolumeSource& volumes);
    ~FolderTree();
    FolderTree(const FolderTree&) = delete;
    FolderTree& operator=(const FolderTree&) = delete;

    // The folders the page shows for the selected item.
    std::function<void(const std::vector<CString>&)> showFolders;
    void SetSpecialFolders(const CString& desktop, const CString& documents);

    void CreateImageList();
    // Deletes every item and builds the roots again; the watchers start over.
    void Build();
    void StopWatchers();
    bool IsBusy() const { return m_bBusy; }
    // Refuses the next selection change the program makes (the tree's own choice of its first
    // item when it gets the focus).
    void ArmSelectionGuard() { m_bGuard = true; }
    void DisarmSelectionGuard() { m_bGuard = false; }

    // Notifications of the tree; each returns the notification's result.
    LRESULT OnSelChanging(NMTREEVIEW* nm);
    void OnSelChanged(NMTREEVIEW* nm);
    LRESULT OnItemExpanding(NMTREEVIEW* nm);
    // The page's message: a watched volume's folders or the mount table changed.
    void OnVolumeChanged(WPARAM index);

    // The item of the folder, expanded on the way, then selected (or toggled); false when a
    // component is missing.
    bool SelectPath(const CString& path, bool select);
    CString GetItemPath(HTREEITEM item) const;
    // Removable media and CD-ROMs: false once after the medium changed or when it cannot be
    // read; other volumes always pass.
    bool IsMediumUnchanged(const CString& path);

    // What tests look at.
    HTREEITEM FindRootItem(const CString& root) const;
    int RootIndexOf(const CString& root) const;
    bool IsWatching(const CString& folder) const { return m_watcher.IsWatching(folder); }

private:
    struct Root {
        CString path;
        VolumeKind kind = VolumeKind::fixed;
        HTREEITEM item = nullptr;
        bool present = false;
        bool hasSerial = false;
        CString serial;
        int image = kFixed;
    };

    bool Watched(const Root& root) const;
    void AddRootItem(int index);
    void RemoveRootItem(int index);
    void AddExpandButton(HTREEITEM item);
    void DeleteChildren(HTREEITEM item);
    void UpdateExpandButton(HTREEITEM item, const CString& path);
    void RefreshExpandButton(HTREEITEM item, const CString& path);
    int FillChildren(HTREEITEM item, const CString& path);
    HTREEITEM InsertFolder(HTREEITEM parent, const CString& name, const CString& path);
    void RefreshSubtree(HTREEITEM item, const CString& path);
    void CollapseToButton(HTREEITEM rootItem);
    // The root whose folder holds the path (the longest one), or -1.
    int RootOfPath(const CString& path) const;
    int RootOfItem(HTREEITEM item) const;
    void WatchFolder(HTREEITEM item, const CString& path);
    bool IsRootItem(HTREEITEM item) const;
    HTREEITEM FindChild(HTREEITEM parent, const CString& text) const;

    CTreeCtrl& m_tree;
    CWnd& m_page;
    UINT m_message;
    VolumeSource& m_volumes;
    CImageList m_images;
    FolderNameWatcher m_watcher;
    std::unique_ptr<MountTableWatcher> m_mounts;
    std::vector<Root> m_roots; // desktop, documents, then the volumes in the order they came
    bool m_bBusy = false;
    bool m_bGuard = false;
};

// Paths of the tree: the folder and a name joined with one '/'.
CString JoinFolder(const CString& folder, const CString& name);
bool IsFolder(const CString& path);
// Whether the folder holds a folder (hidden ones count); stops at the first.
bool HasSubfolders(const CString& path);
