// The material index files: a four-line banner, then one album per line as
// "group,subgroup,title,folder,disc". The reader turns them into a tree of up to three levels
// of album nodes whose leaves name the folders holding the albums' pictures.
#pragma once

#include "browser/AlbumInfo.h"

#include <memory>
#include <vector>

using AlbumTree = std::vector<std::unique_ptr<CAlbumInfo>>;

// The longest index file and the longest album line read; a longer line is skipped.
inline constexpr unsigned long long kMaxIndexFileBytes = 4u << 20;
inline constexpr int kMaxIndexLineBytes = 1024;

// Reads folder + fileName (joined as they are) and appends its albums to the tree. TRUE when
// the tree holds at least one top-level node afterwards; a file that does not open, is short
// or whose banner differs leaves the tree untouched.
BOOL ReadIndexFile(const CString& folder, const CString& fileName, AlbumTree& tree);
// One album line of an index read from baseFolder; a malformed line adds nothing.
void AddIndexLine(const CString& line, const CString& baseFolder, AlbumTree& tree);

// The node a key "group,subgroup,title" (trailing parts may be missing or empty) names, or
// null when a named part does not exist.
CAlbumInfo* FindAlbumByKey(const AlbumTree& tree, const CString& key);

// A relative folder that stays inside the folder it is joined to: not absolute, no "..".
bool IsContainedFolder(const CString& folder);
// The folder and the relative part joined with '/', the relative part's '\' made '/'; a
// trailing '/' is added when withSlash is set.
CString JoinMaterialPath(const CString& folder, const CString& relative, bool withSlash);
// The name after the last '/' or '\'.
CString MaterialFileName(const CString& path);
