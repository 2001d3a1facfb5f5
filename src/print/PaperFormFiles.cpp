#include "print/PaperFormFiles.h"

#include "engine/TextBuffFile.h"
#include "platform/base/CFile.h"
#include "platform/base/CFileException.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "print/IdVersion.h"
#include "print/PaperFormHost.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// The form files are read in batches of this many lines.
constexpr int kFormFileBatch = 12000;

const char* const kUserFileBanner[] = {
    ";=============================================;",
    "; ゼルナー                                    ;",
    ";                  用紙定義ファイル           ;",
    ";                  HALVEK Inc.                ;",
    ";=============================================;",
};

CString InFolder(const CString& folder, const char* name) {
    if (folder.IsEmpty() || folder.GetAt(folder.GetLength() - 1) == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

// True when nothing but blank lines and comments are left from pos on.
bool OnlyCommentsLeft(const CStringList& lines, POSITION pos) {
    while (pos) {
        CString line = lines.GetNext(pos);
        line.Trim();
        if (!line.IsEmpty() && line.GetAt(0) != ';') {
            return false;
        }
    }
    return true;
}

// Moves pos past the "ID" line; false when there is none.
bool SkipToIdLine(const CStringList& lines, POSITION& pos, int& lineCount, WORD& version) {
    while (pos) {
        CString line = lines.GetNext(pos);
        ++lineCount;
        line.Trim();
        if (line.Left(2) == "ID") {
            version = 0;
            ParseIdVersion(line, version);
            return true;
        }
    }
    return false;
}

// The records of the user file at path that writing the user's forms would not give back: those
// that could not be taken, whatever the reason (a later version may read them), and complete
// records of other groups. Each is its lines as they stand in the file.
std::vector<std::vector<CString>> RecordsNotRewritten(LPCSTR path) {
    std::vector<std::vector<CString>> kept;
    CTextBuffFile file(kFormFileBatch);
    int lineCount = 0;
    WORD version = 0;
    POSITION pos = nullptr;
    if (file.ReadWholeFile(path)) {
        pos = file.m_lines.GetHeadPosition();
    }
    if (!pos || !SkipToIdLine(file.m_lines, pos, lineCount, version)) {
        return kept;
    }
    CSheetForm form;
    int complete = 0;
    for (bool more = true; more;) {
        const POSITION start = pos;
        more = form.ReadText(file.m_lines, pos, lineCount, complete) != 0;
        std::vector<CString> record = FormRecordLines(file.m_lines, start, pos);
        if (!more && !record.empty()) {
            // The "END" that ended the reading goes; the comments before it stay.
            record.pop_back();
            while (!record.empty() && CString(record.back()).Trim().IsEmpty()) {
                record.pop_back();
            }
        }
        if (!record.empty() && !(more && complete && form.IsUserSheet())) {
            kept.push_back(std::move(record));
        }
    }
    return kept;
}

} // namespace

BOOL LoadFormFile(SheetFormList& forms, LPCSTR path, BOOL clearFirst, IPaperFormHost* host,
                  WORD* fileVersion, int* dropped) {
    if (dropped) {
        *dropped = 0;
    }
    if (clearFirst) {
        forms.clear();
    }
    CTextBuffFile file(kFormFileBatch);
    if (!file.ReadWholeFile(path)) {
        if (dropped) {
            *dropped = 1;
        }
        return FALSE;
    }

    const CString waitText = SJ("用紙情報を読込み中です.");
    CString shown = waitText;
    if (host) {
        host->BeginWait(shown);
    }
    int taken = 0;
    int lineCount = 0;
    WORD version = 0;
    POSITION pos = file.m_lines.GetHeadPosition();
    if (!SkipToIdLine(file.m_lines, pos, lineCount, version)) {
        // Text without the "ID" line is not a form file: none of it could be taken.
        if (dropped && !OnlyCommentsLeft(file.m_lines, file.m_lines.GetHeadPosition())) {
            *dropped = 1;
        }
    } else {
        if (fileVersion) {
            *fileVersion = version;
        }
        CSheetForm form;
        int complete = 0;
        while (form.ReadText(file.m_lines, pos, lineCount, complete)) {
            if (!complete) {
                if (dropped) {
                    ++*dropped;
                }
                continue;
            }
            forms.push_back(form);
            ++taken;
            if (host) {
                host->SetStatusText(FormatString("%d", taken) + SJ("件目のﾃﾞｰﾀを処理中..."));
                if (taken % 100 == 0) {
                    shown += " .";
                    host->SetWaitText(shown);
                }
            }
        }
    }
    if (host) {
        host->SetStatusText(CString());
        host->EndWait();
    }
    return taken > 0 ? TRUE : FALSE;
}

BOOL SaveUserForms(const SheetFormList& forms, LPCSTR path) {
    const CString partial = CString(path) + ".new";
    const std::vector<std::vector<CString>> kept = RecordsNotRewritten(path);
    try {
        CTextBuffFile file(kFormFileBatch);
        if (!file.Open(partial, CFile::modeCreate | CFile::modeWrite)) {
            return FALSE;
        }
        for (const char* line : kUserFileBanner) {
            file.m_lines.AddTail(SJ(line));
        }
        file.m_lines.AddTail("ID = 1.0");
        file.m_lines.AddTail("");
        for (const CSheetForm& form : forms) {
            if (form.WriteRecord(file.m_lines) > 0) {
                file.m_lines.AddTail("");
            }
        }
        for (const std::vector<CString>& record : kept) {
            for (const CString& line : record) {
                file.m_lines.AddTail(line);
            }
            file.m_lines.AddTail("");
        }
        file.m_lines.AddTail("END");
        file.WriteLines();
        file.Close();
        CFile::Rename(partial, path);
    } catch (const CFileException&) {
        std::error_code ignored;
        std::filesystem::remove(PathToNative(partial), ignored);
        return FALSE;
    }
    return TRUE;
}

BOOL LoadPaperFormFiles(SheetFormList& forms, IPaperFormHost& host, BOOL* userFileIntact) {
    const CString folder = host.GetProgramFolder();
    if (!LoadFormFile(forms, InFolder(folder, kShippedFormFile), TRUE, &host)) {
        return FALSE;
    }
    LoadFormFile(forms, InFolder(folder, kWebFormFile), FALSE, &host);
    const CString userFile = host.GetUserFormFile();
    int dropped = 0;
    const BOOL userForms = LoadFormFile(forms, userFile, FALSE, &host, nullptr, &dropped);
    if (!userForms) {
        LoadFormFile(forms, InFolder(folder, kDefaultFormFile), FALSE, &host);
    }
    if (userFileIntact) {
        std::error_code ignored;
        const bool exists = std::filesystem::exists(PathToNative(userFile), ignored);
        // A user file without forms, as a new installation has it, loses nothing.
        *userFileIntact = !exists || dropped == 0 ? TRUE : FALSE;
    }
    return TRUE;
}
