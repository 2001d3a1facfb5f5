/*
 * Reads a text file into m_lines and writes that list back out. ReadWholeFile chains the steps:
 * Open empties the list, ReadAll asks ReadLines for batches, and ReadLine joins each line from
 * chunks of up to 255 bytes.
 */
#include "engine/TextBuffFile.h"

#include "platform/base/CFileException.h"

#include <cstring>

BOOL CTextBuffFile::Open(LPCSTR path, UINT openFlags, CFileException* error) {
    m_lines.RemoveAll();
    return CStdioFile::Open(path, (openFlags & ~typeBinary) | typeText, error);
}

BOOL CTextBuffFile::ReadLine(CString& line) {
    line.Empty();
    std::string text;
    bool any = false;
    char chunk[256];
    // A full chunk that does not end the line means more of it follows.
    while (ReadString(chunk, sizeof chunk)) {
        any = true;
        const size_t n = std::strlen(chunk);
        // text never outgrows kMaxLineBytes, so this cannot wrap; at 0 nothing is appended, but
        // the loop still consumes the rest of the line.
        const size_t room = static_cast<size_t>(kMaxLineBytes) - text.size();
        text.append(chunk, n < room ? n : room);
        if (n < sizeof chunk - 1 || chunk[n - 1] == '\n') {
            break;
        }
    }
    const size_t end = text.find('\n');
    if (end != std::string::npos) {
        text.resize(end);
    }
    line = CString(std::move(text));
    return any;
}

int CTextBuffFile::ReadLines(int count) {
    int read = 0;
    CString line;
    while (read < count && ReadLine(line)) {
        m_lines.AddTail(line);
        ++read;
    }
    return read;
}

int CTextBuffFile::ReadAll() {
    int read = 0;
    // With 250 lines and a batch of 100 the reads give 100, 100 and 50. The read > 0 test ends the
    // loop for a batch size of 0.
    do {
        read = ReadLines(m_nBatchSize);
    } while (read > 0 && read >= m_nBatchSize);
    return read;
}

void CTextBuffFile::WriteLines() {
    for (POSITION pos = m_lines.GetHeadPosition(); pos;) {
        WriteString(m_lines.GetNext(pos) + "\n");
    }
}

BOOL CTextBuffFile::ReadWholeFile(LPCSTR path) {
    if (!Open(path, CFile::modeRead)) {
        return FALSE;
    }
    try {
        ReadAll();
    } catch (const CFileException&) {
        return FALSE;
    }
    Close();
    return TRUE;
}
