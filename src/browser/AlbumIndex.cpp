/*
 * Reads index files of material albums into a tree and looks albums up in it. ReadIndexFile loads
 * the whole file, compares its first four lines with the banner and only then hands each further
 * line to AddIndexLine, which adds it to the tree or drops it. A leaf keeps the index's folder in
 * m_strText2 and its own relative folder in m_strText3. Nodes are made with new and then belong to
 * the tree or to the parent node they are added to.
 */
#include "browser/AlbumIndex.h"

#include "platform/base/CFile.h"
#include "platform/base/CodePage.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The banner lines, each 53 bytes in code page 932.
const CString& BannerLine(int i) {
    static const CString rule(";===================================================;");
    static const CString title = SJ(";    ゼルナーインデックスファイル                   ;");
    static const CString blank(";                                                   ;");
    switch (i) {
    case 1:
        return title;
    case 2:
        return blank;
    default:
        return rule;
    }
}

// The file's lines without their ends; false when it does not open or is too long to be an
// index.
bool ReadLines(const CString& path, std::vector<CString>& lines) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        return false;
    }
    const ULONGLONG length = file.GetLength();
    // Checked before the buffer is allocated, so at most 4 MiB (4194304 bytes) of text is held.
    if (length > kMaxIndexFileBytes) {
        return false;
    }
    std::string bytes(static_cast<size_t>(length), '\0');
    // A read that returns fewer bytes than the length shortens the text, so the unused zero bytes
    // are not parsed.
    bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // The next start is fixed before the line end is trimmed. A text that ends in a newline
        // yields no extra empty line, but a blank line in the middle yields an empty string.
        const size_t next = end == std::string::npos ? bytes.size() : end + 1;
        end = end == std::string::npos ? bytes.size() : end;
        if (end > start && bytes[end - 1] == '\r') {
            --end;
        }
        lines.emplace_back(std::string_view(bytes).substr(start, end - start));
        start = next;
    }
    return true;
}

// The caller owns the node until it passes it to AddChild or to the tree.
CAlbumInfo* MakeNode(const CString& name) {
    auto* node = new CAlbumInfo;
    node->m_strName = name;
    return node;
}

void MakeLeaf(CAlbumInfo& node, int disc, const CString& base, const CString& folder) {
    node.m_nDisc = disc;
    node.m_strText2 = base;
    node.m_strText3 = folder;
}

// A subgroup node (or, with an empty title, the subgroup itself as the album).
CAlbumInfo* MakeSubgroup(const CString& subgroup, const CString& title, int disc,
                         const CString& base, const CString& folder) {
    CAlbumInfo* node = MakeNode(subgroup);
    if (title.IsEmpty()) {
        MakeLeaf(*node, disc, base, folder);
    } else {
        CAlbumInfo* leaf = MakeNode(title);
        MakeLeaf(*leaf, disc, base, folder);
        node->AddChild(leaf);
    }
    return node;
}

} // namespace

// Parts between separators are compared whole: "a/../b" is refused while "a..b" passes. An empty
// folder means the index's own folder and passes; ':' as the second character marks a drive and is
// refused.
bool IsContainedFolder(const CString& folder) {
    if (folder.IsEmpty()) {
        return true;
    }
    if (folder[0] == '/' || folder[0] == '\\' || (folder.GetLength() > 1 && folder[1] == ':')) {
        return false;
    }
    CString parts(folder);
    parts.Replace('\\', '/');
    int start = 0;
    while (start <= parts.GetLength()) {
        int end = parts.Find('/', start);
        if (end < 0) {
            end = parts.GetLength();
        }
        if (parts.Mid(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// "C:\Art" and "a\b" with withSlash give "C:/Art/a/b/". An empty folder adds no leading slash, so
// a relative path stays relative.
CString JoinMaterialPath(const CString& folder, const CString& relative, bool withSlash) {
    CString rest(relative);
    rest.Replace('\\', '/');
    CString path(folder);
    path.Replace('\\', '/');
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/' && !rest.IsEmpty()) {
        path += '/';
    }
    path += rest;
    if (withSlash && !path.IsEmpty() && path[path.GetLength() - 1] != '/') {
        path += '/';
    }
    return path;
}

CString MaterialFileName(const CString& path) {
    // With no separator both searches give -1, so the cut starts at 0 and the whole path comes
    // back.
    const int cut = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(cut + 1);
}

void AddIndexLine(const CString& text, const CString& baseFolder, AlbumTree& tree) {
    if (text.GetLength() > kMaxIndexLineBytes) {
        return;
    }
    CString line(text);
    const int c = line.Find(',');
    int l = line.ReverseFind(',');
    int disc = 0;
    // Fields are cut from both ends. "Flowers,Roses,Red,fl/red,2" gives disc 2 and group
    // "Flowers"; the rest, "Roses,Red,fl/red", has d = 5 and e = 9, hence subgroup "Roses", title
    // "Red" and folder "fl/red".
    if (l > 0) {
        // Leading digits as the C library reads them; the flag word keeps 16 bits of it.
        const long value = std::strtol(line.Mid(l + 1), nullptr, 10);
        // Text without leading digits reads as 0 and becomes 1; 70000 becomes 65535.
        disc = static_cast<int>(std::clamp(value, 1L, 0xFFFFL));
        line = line.Left(l);
        l = line.ReverseFind(',');
    }
    // Demands a non-empty group and, once the disc is cut off, separate commas after the group and
    // before the folder.
    if (!(0 < c && c < l)) {
        return;
    }
    const CString group = line.Left(c);
    const CString rest = line.Mid(c + 1);
    const int d = rest.Find(',');
    const int e = rest.ReverseFind(',');
    const CString subgroup = rest.Left(d);
    // A single comma in the rest means no title. Otherwise the title is all that lies between the
    // first and last comma, so it may hold commas: "S,a,b,folder" gives "a,b".
    const CString title = d == e ? CString() : rest.Mid(d + 1, e - d - 1);
    const CString folder = rest.Mid(e + 1);
    // The albums live below the index's folder: a line that points elsewhere is not used.
    if (!IsContainedFolder(folder)) {
        return;
    }
    CAlbumInfo* top = nullptr;
    for (const auto& node : tree) {
        if (node->m_strName == group) {
            top = node.get();
            break;
        }
    }
    if (!top) {
        CAlbumInfo* node = MakeNode(group);
        if (subgroup.IsEmpty()) {
            MakeLeaf(*node, disc, baseFolder, folder);
        } else {
            node->AddChild(MakeSubgroup(subgroup, title, disc, baseFolder, folder));
        }
        tree.emplace_back(node);
        return;
    }
    // The first line of a group decides its kind: a group that is itself an album takes no
    // subgroups, and one with subgroups does not become an album.
    if (top->GetChildCount() == 0 || subgroup.IsEmpty()) {
        return;
    }
    if (CAlbumInfo* sub = top->FindChild(subgroup)) {
        // A title already under the subgroup keeps its first disc and folder.
        if (!sub->FindChild(title)) {
            CAlbumInfo* leaf = MakeNode(title);
            MakeLeaf(*leaf, disc, baseFolder, folder);
            sub->AddChild(leaf);
        }
        return;
    }
    top->AddChild(MakeSubgroup(subgroup, title, disc, baseFolder, folder));
}

BOOL ReadIndexFile(const CString& folder, const CString& fileName, AlbumTree& tree) {
    std::vector<CString> lines;
    if (!ReadLines(folder + fileName, lines) || lines.size() < 4) {
        return FALSE;
    }
    for (int i = 0; i < 4; ++i) {
        if (lines[static_cast<size_t>(i)] != BannerLine(i)) {
            return FALSE;
        }
    }
    for (size_t i = 4; i < lines.size(); ++i) {
        AddIndexLine(lines[i], folder, tree);
    }
    return tree.empty() ? FALSE : TRUE;
}

// Splits at the first two commas only, so a title may hold further ones. An empty subgroup or
// title ends the descent at the node reached so far, and a group without children is returned
// whatever the key says after it. The node still belongs to the tree.
CAlbumInfo* FindAlbumByKey(const AlbumTree& tree, const CString& key) {
    const int first = key.Find(',');
    const CString group = first < 0 ? key : key.Left(first);
    CString subgroup;
    CString title;
    if (first >= 0) {
        const int second = key.Find(',', first + 1);
        subgroup = second < 0 ? key.Mid(first + 1) : key.Mid(first + 1, second - first - 1);
        title = second < 0 ? CString() : key.Mid(second + 1);
    }
    CAlbumInfo* node = nullptr;
    for (const auto& top : tree) {
        if (top->m_strName == group) {
            node = top.get();
            break;
        }
    }
    if (!node || node->GetChildCount() == 0 || subgroup.IsEmpty()) {
        return node;
    }
    node = node->FindChild(subgroup);
    if (node && !title.IsEmpty()) {
        node = node->FindChild(title);
    }
    return node;
}
