// A text data file read whole into a list of lines, in batches, and written back from one. Text
// mode: CR LF reads as a line end and every line is written with CR LF.
#pragma once

#include "platform/base/CStdioFile.h"
#include "platform/base/CStringList.h"

class CTextBuffFile : public CStdioFile {
public:
    // Longer lines keep their first kMaxLineBytes bytes; the rest of such a line is skipped.
    static constexpr int kMaxLineBytes = 1024 * 1024;

    explicit CTextBuffFile(int batchSize) : m_nBatchSize(batchSize) {}

    // Empties the line list, then opens the file in text mode whatever the flags say.
    BOOL Open(LPCSTR path, UINT openFlags, CFileException* error = nullptr) override;
    // The next line without its line end; FALSE at the end of the file. A read failure throws
    // CFileException.
    BOOL ReadLine(CString& line);
    // Appends up to count lines to the list; returns how many.
    int ReadLines(int count);
    // Reads batch after batch while they come back full; returns the size of the last batch.
    int ReadAll();
    // Opens path, reads every line into the list and closes it; FALSE when it cannot be opened
    // or read.
    BOOL ReadWholeFile(LPCSTR path);
    // Writes every line of the list, each followed by a line end.
    void WriteLines();

    CStringList m_lines{10};

private:
    int m_nBatchSize;
};
