// Where the program finds its data and keeps the user's files. The program folder is the one
// holding the program file (the shipped data files lie in it); the user's folders follow the
// XDG base directories: settings under the data home, designs and paper forms under the
// documents folder, each below "HALVEK/<application title>".
#pragma once

#include "platform/base/CString.h"

// The folder of a program file path: the text before the last '/', or "/" for a file in the
// root folder.
CString ProgramFolderFromModulePath(const CString& modulePath);

// The folder and the name joined with one '/' between them.
CString JoinPath(const CString& folder, const CString& name);

// The two folders the user's folders are made under: the application-data folder
// ($XDG_DATA_HOME, else ~/.local/share) and the documents folder (XDG_DOCUMENTS_DIR of
// $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Documents).
struct FolderBases {
    CString appData;
    CString documents;
};
FolderBases XdgFolderBases();
// The desktop folder: XDG_DESKTOP_DIR of user-dirs.dirs, else ~/Desktop.
CString XdgDesktopFolder();

struct UserFolders {
    CString settings;  // palette file, the user's text styles, caches
    CString documents; // the user's paper forms and the sample design
    CString border;    // border presets
};

// Makes the user folders below the bases, falling back where one cannot be made: settings to
// the program folder; documents to "<documents>/HALVEK", then to the documents folder itself;
// border to the documents folder as finally chosen. Nothing is reported.
UserFolders CreateUserFolders(const FolderBases& bases, const CString& title,
                              const CString& programFolder);

// Copies the file when the target does not exist yet. TRUE when the target exists afterwards.
BOOL CopyFileIfMissing(const CString& source, const CString& target);

// TRUE when the path names an existing regular file.
BOOL FileExists(const CString& path);
