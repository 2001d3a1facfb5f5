// The user's folders under a temporary XDG home: made on the first run, with their fallbacks
// when a folder cannot be made.
#include "engine/UserFolders.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(UserFolders, BasesFollowTheXdgVariablesAndUserDirs) {
    TempDir home;
    ScopedEnv h("HOME", home.path().c_str());
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    // Neither variable is set and no user-dirs file exists yet, so both folders are the defaults
    // below the home folder.
    FolderBases bases = XdgFolderBases();
    EXPECT_EQ(bases.appData, CString(home / ".local/share"));
    EXPECT_EQ(bases.documents, CString(home / "Documents"));

    fs::create_directories(home.path() / ".config");
    home.Write(".config/user-dirs.dirs",
               "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    // Set on top of the earlier guard for the same variable. Guards are destroyed in reverse
    // order, so this one ends first.
    ScopedEnv relative("XDG_DATA_HOME", "not/absolute");
    bases = XdgFolderBases();
    EXPECT_EQ(bases.appData, CString(home / ".local/share")) << "a relative value is ignored";
    // The comment line in the file is skipped and $HOME is replaced by the temporary home.
    EXPECT_EQ(bases.documents, CString(home / "Dokumente"));

    // A documents entry that names the home folder itself does not put designs there.
    home.Write(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
    // The slash at the end does not hide that the entry is the home folder, so the default is
    // used.
    EXPECT_EQ(XdgFolderBases().documents, CString(home / "Documents"));
}

TEST(UserFolders, FirstRunMakesTheMakerAndTitleFolders) {
    TempDir root;
    // Neither base folder exists yet, so the call has to make the whole chain of parents.
    const FolderBases bases{CString(root / "share"), CString(root / "docs")};
    const UserFolders folders = CreateUserFolders(bases, "Vexarin", "/opt/vexarin");
    EXPECT_EQ(folders.settings, CString(root / "share/HALVEK/Vexarin"));
    EXPECT_EQ(folders.documents, CString(root / "docs/HALVEK/Vexarin"));
    EXPECT_EQ(folders.border, CString(root / "docs/HALVEK/Vexarin/Border"));
    // Two paths are enough: the Border folder can only exist if the title's documents folder does.
    for (const char* made : {"share/HALVEK/Vexarin", "docs/HALVEK/Vexarin/Border"}) {
        EXPECT_TRUE(fs::is_directory(root.path() / made)) << made;
    }
}

TEST(UserFolders, FolderThatCannotBeMadeFallsBack) {
    TempDir root;
    // Files standing where folders should go make those folders impossible.
    fs::create_directories(root.path() / "share");
    // A file in the place of the maker's folder blocks everything below it, so the settings fall
    // back to the program folder, the last argument.
    root.Write("share/HALVEK", "");
    fs::create_directories(root.path() / "docs/HALVEK");
    // Here only the title folder is blocked. The documents step up one level to the maker's
    // folder, and Border is then made there.
    root.Write("docs/HALVEK/Vexarin", "");
    UserFolders folders =
        CreateUserFolders({CString(root / "share"), CString(root / "docs")}, "Vexarin", "/prog");
    EXPECT_EQ(folders.settings, CString("/prog"));
    EXPECT_EQ(folders.documents, CString(root / "docs/HALVEK"));
    EXPECT_EQ(folders.border, CString(root / "docs/HALVEK/Border"));

    // Without the maker's folder either, the documents folder itself, and its Border folder
    // when that cannot be made either.
    TempDir other;
    fs::create_directories(other.path() / "docs");
    other.Write("docs/HALVEK", "");
    other.Write("docs/Border", "");
    folders =
        CreateUserFolders({CString(other / "share"), CString(other / "docs")}, "Vexarin", "/p");
    EXPECT_EQ(folders.documents, CString(other / "docs"));
    // Border has nowhere of its own to go, so it is the same folder as the documents.
    EXPECT_EQ(folders.border, CString(other / "docs"));
}

TEST(UserFolders, CopyLeavesAnExistingFileAlone) {
    TempDir dir;
    const CString source(dir.Write("source.sft", "shipped"));
    const CString target(dir / "user.sft");
    EXPECT_TRUE(CopyFileIfMissing(source, target));
    EXPECT_EQ(TempDir::Read(dir / "user.sft"), "shipped");
    dir.Write("user.sft", "edited by the user");
    // True although nothing is copied: the result says that the target is there, not that it was
    // written.
    EXPECT_TRUE(CopyFileIfMissing(source, target));
    EXPECT_EQ(TempDir::Read(dir / "user.sft"), "edited by the user");
    EXPECT_FALSE(CopyFileIfMissing(CString(dir / "missing"), CString(dir / "other")));
    EXPECT_FALSE(fs::exists(dir.path() / "other"));
    // A failed copy must leave neither the target nor a partial file under this working name.
    EXPECT_FALSE(fs::exists(dir.path() / "other.~copy"));
}
