// The folder tree over temporary folders standing for volumes: roots, lazy children, folder
// changes that refresh a watched volume (and file writes that do not), volumes that come and
// go, and a changed medium that fails once.
#include "browser/FolderTree.h"

#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/ui/MessageBox.h"
#include "resources/BrowserIds.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

namespace fs = std::filesystem;

namespace {

// The tests change the two public members while a host is open, which stands for mounting,
// unmounting or swapping a medium. Nothing is announced by that, so a test that needs the tree to
// notice calls OnVolumeChanged itself.
class FakeVolumes : public VolumeSource {
public:
    std::vector<MountedVolume> List() override { return volumes; }
    // A root without an entry counts as a medium that cannot be read: the result is false and the
    // caller's string stays as it was. Erasing an entry is thus how a test takes the medium out.
    bool ReadSerial(const CString& root, CString& serial) override {
        const auto it = serials.find(root);
        if (it == serials.end()) {
            return false;
        }
        serial = it->second;
        return true;
    }
    std::vector<MountedVolume> volumes;
    std::map<CString, CString> serials;
};

// The page's part: the tree's window, its notifications and the watchers' messages.
class TreeHost : public CWnd {
public:
    TreeHost(FakeVolumes& volumes) {
        // The host window has to exist before the tree control can be created as its child, and
        // FolderTree comes last because it is given both.
        Create(nullptr, "host", WS_POPUP, CRect(0, 0, 300, 400), nullptr, 0);
        tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 300, 400), this,
                    IDC_FOLDER_TREE);
        folders = std::make_unique<FolderTree>(tree, *this, WM_VOLUME_CHANGED, volumes);
        folders->showFolders = [this](const std::vector<CString>& list) { shown = list; };
    }
    ~TreeHost() override {
        // FolderTree works on the tree control and this window, so it is released while both still
        // exist.
        folders.reset();
        DestroyWindow();
    }
    CTreeCtrl tree;
    std::unique_ptr<FolderTree> folders;
    std::vector<CString> shown;
    std::vector<WPARAM> posted;

protected:
    // Expanding and selection-changing notifications carry FolderTree's answer back through
    // result, which lets it refuse the action. The notification code is read first, and codes
    // other than these three are left unhandled with FALSE.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(lParam);
        switch (nm->hdr.code) {
        case TVN_ITEMEXPANDING:
            *result = folders->OnItemExpanding(nm);
            return TRUE;
        case TVN_SELCHANGING:
            *result = folders->OnSelChanging(nm);
            return TRUE;
        case TVN_SELCHANGED:
            folders->OnSelChanged(nm);
            return TRUE;
        default:
            return FALSE;
        }
    }
    LRESULT OnVolumeChanged(WPARAM wParam, LPARAM) {
        // Records only what arrives as a window message. Tests that call
        // FolderTree::OnVolumeChanged directly leave this list untouched, so its content shows
        // that a watcher reported something.
        posted.push_back(wParam);
        folders->OnVolumeChanged(wParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TreeHost, CWnd)
ON_MESSAGE(WM_VOLUME_CHANGED, OnVolumeChanged)
END_MESSAGE_MAP()

// Lets the watchers' signals and the posted messages through for a while.
void Pump(int ms) {
    // Runs for the full time even when messages arrive early. The check that a written file posts
    // nothing needs this, as it can only be made after waiting long enough.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

CString Native(const std::string& path) {
    return PathFromNative(path);
}

// Reads one level only, in the order in which the tree shows it. With TVI_ROOT it gives the roots.
// Folders below an item that was never expanded do not appear here.
std::vector<CString> Children(CTreeCtrl& tree, HTREEITEM item) {
    std::vector<CString> names;
    for (HTREEITEM c = tree.GetChildItem(item); c; c = tree.GetNextSiblingItem(c)) {
        names.push_back(tree.GetItemText(c));
    }
    return names;
}

class FolderTreeTest : public ::testing::Test {
protected:
    // "designs" has a sub-folder and "empty" has none, which the expand button test needs. Only
    // the removable volume gets a serial, so asking for the serial of "disk" would fail.
    void SetUp() override {
        fs::create_directories(dir / "disk/designs/old");
        fs::create_directories(dir / "disk/empty");
        fs::create_directories(dir / "usb/photos");
        fs::create_directories(dir / "home/Desktop");
        fs::create_directories(dir / "home/Documents/letters");
        volumes.volumes = {{Native(dir / "disk"), VolumeKind::fixed},
                           {Native(dir / "usb"), VolumeKind::removable}};
        volumes.serials[Native(dir / "usb")] = "1111-AAAA";
        // Every message box is noted and answered with Cancel, so no test waits for a user. The
        // answerer points to this fixture, and TearDown must therefore put the old one back.
        m_old = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            messages.push_back(r.text);
            return IDCANCEL;
        });
    }
    void TearDown() override {
        AfxSetMessageBoxAnswerer(m_old);
        // Runs the deletions Qt has put off until the event loop, so that no widget of this test
        // is left over for the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The special folders are set before Build because they become the first roots. Volumes and
    // serials come from SetUp, so a test that changes them afterwards acts on a tree that is
    // already built.
    std::unique_ptr<TreeHost> MakeHost() {
        auto host = std::make_unique<TreeHost>(volumes);
        host->folders->SetSpecialFolders(Native(dir / "home/Desktop"),
                                         Native(dir / "home/Documents"));
        host->folders->CreateImageList();
        host->folders->Build();
        return host;
    }

    TempDir dir;
    FakeVolumes volumes;
    std::vector<CString> messages;
    MessageBoxAnswerer m_old;
};

} // namespace

TEST_F(FolderTreeTest, RootsAreTheSpecialFoldersThenTheVolumes) {
    auto host = MakeHost();
    CTreeCtrl& tree = host->tree;
    const std::vector<CString> roots = Children(tree, TVI_ROOT);
    ASSERT_EQ(roots.size(), 4u);
    EXPECT_EQ(roots[0], CString("Desktop"));
    EXPECT_EQ(roots[1], CString("Documents"));
    // A volume is shown with its whole path, unlike the special folders above.
    EXPECT_EQ(roots[2], Native(dir / "disk"));
    EXPECT_EQ(roots[3], Native(dir / "usb"));
    int image = -1;
    int selected = -1;
    tree.GetItemImage(host->folders->FindRootItem(Native(dir / "usb")), image, selected);
    EXPECT_EQ(image, FolderTree::kRemovable);

    // Children come when an item is expanded; a folder without sub-folders has no button.
    HTREEITEM disk = host->folders->FindRootItem(Native(dir / "disk"));
    // Expanding sends TVN_ITEMEXPANDING to the host, which passes it to FolderTree, and the
    // children are filled in on the way. Without the host's OnNotify the volume would stay empty.
    ASSERT_TRUE(tree.Expand(disk, TVE_EXPAND));
    EXPECT_EQ(Children(tree, disk), (std::vector<CString>{"designs", "empty"}));
    HTREEITEM designs = tree.GetChildItem(disk);
    HTREEITEM empty = tree.GetNextSiblingItem(designs);
    EXPECT_TRUE(tree.ItemHasChildren(designs));
    EXPECT_FALSE(tree.ItemHasChildren(empty));
    EXPECT_EQ(host->folders->GetItemPath(designs), Native(dir / "disk/designs"));

    // "designs" has not been expanded yet, so SelectPath has to load the levels on the way down to
    // "old". The selection then reaches showFolders once, with a list of that single folder.
    ASSERT_TRUE(host->folders->SelectPath(Native(dir / "disk/designs/old"), true));
    ASSERT_EQ(host->shown.size(), 1u);
    EXPECT_EQ(host->shown[0], Native(dir / "disk/designs/old"));
    // A path whose last folder does not exist gives false, although its volume is in the tree.
    EXPECT_FALSE(host->folders->SelectPath(Native(dir / "disk/missing"), true));
}

TEST_F(FolderTreeTest, NewFolderRefreshesTheVolumeAndAWrittenFileDoesNot) {
    auto host = MakeHost();
    CTreeCtrl& tree = host->tree;
    HTREEITEM disk = host->folders->FindRootItem(Native(dir / "disk"));
    ASSERT_TRUE(tree.Expand(disk, TVE_EXPAND));
    EXPECT_TRUE(host->folders->IsWatching(Native(dir / "disk/designs")));
    EXPECT_FALSE(host->folders->IsWatching(Native(dir / "usb"))) << "removable media are checked";

    // The stream is a temporary and closes at the end of this statement, so the file is completely
    // written before the wait begins.
    std::ofstream(dir / "disk/design.zn5") << "written";
    Pump(300);
    EXPECT_TRUE(host->posted.empty()) << "a file leaves the folder names alone";

    fs::create_directory(dir / "disk/new");
    Pump(300);
    ASSERT_FALSE(host->posted.empty());
    // The message carries the index of the root that changed, which tells the handler which volume
    // to refresh.
    EXPECT_EQ(host->posted.front(),
              static_cast<WPARAM>(host->folders->RootIndexOf(Native(dir / "disk"))));
    // The item handle of the volume is still valid after the refresh, and the new folder appears
    // without expanding the volume again.
    EXPECT_EQ(Children(tree, disk), (std::vector<CString>{"designs", "empty", "new"}));

    // Dropping the earlier messages makes the next check depend on the removal alone.
    host->posted.clear();
    fs::remove(dir / "disk/new");
    Pump(300);
    EXPECT_FALSE(host->posted.empty());
    EXPECT_EQ(Children(tree, disk), (std::vector<CString>{"designs", "empty"}));

    host->folders->StopWatchers();
    EXPECT_FALSE(host->folders->IsWatching(Native(dir / "disk/designs")));
}

TEST_F(FolderTreeTest, VolumesMountedWhileOpenComeAndGo) {
    auto host = MakeHost();
    fs::create_directories(dir / "net/share");
    volumes.volumes.push_back({Native(dir / "net"), VolumeKind::network});
    // The mount table code takes the place of a root index. It is passed directly, so the test
    // does not depend on a real mount.
    host->folders->OnVolumeChanged(FolderTree::kMountTableChanged);
    HTREEITEM net = host->folders->FindRootItem(Native(dir / "net"));
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(Children(host->tree, TVI_ROOT).back(), Native(dir / "net")) << "added at the end";

    // The folder itself stays on disk. Only its absence from the volume list makes the root
    // disappear.
    volumes.volumes.pop_back();
    host->folders->OnVolumeChanged(FolderTree::kMountTableChanged);
    EXPECT_EQ(host->folders->FindRootItem(Native(dir / "net")), nullptr);
    EXPECT_EQ(Children(host->tree, TVI_ROOT).size(), 4u);
}

TEST_F(FolderTreeTest, ChangedMediumFailsOnceThenPasses) {
    auto host = MakeHost();
    const CString usb = Native(dir / "usb");
    EXPECT_TRUE(host->folders->IsMediumUnchanged(usb + "/photos"));
    volumes.serials[usb] = "2222-BBBB";
    // The path lies below the volume, but the serial is looked up by the volume's root. The
    // mismatch is reported once and the new serial then counts as the known one, so the same
    // question passes on the next line.
    EXPECT_FALSE(host->folders->IsMediumUnchanged(usb + "/photos"));
    EXPECT_TRUE(host->folders->IsMediumUnchanged(usb + "/photos"));
    // The fake has no serial for "disk" and would report a failure, so this passes only because a
    // fixed volume is not judged by its serial.
    EXPECT_TRUE(host->folders->IsMediumUnchanged(Native(dir / "disk"))) << "fixed volumes pass";

    // An unreadable medium on selection: the message, then Cancel collapses the volume.
    volumes.serials.erase(usb);
    HTREEITEM item = host->folders->FindRootItem(usb);
    host->tree.SelectItem(item);
    // Exactly one message shows that Cancel ends the attempt instead of asking again.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Find(SJ("ﾃﾞﾊﾞｲｽの準備ができていません。")), -1);
    // The failed selection must not hand any folder to the page.
    EXPECT_TRUE(host->shown.empty());
    EXPECT_TRUE(host->tree.ItemHasChildren(item)) << "an expand button for the next try";
}
