// Feeds arbitrary bytes to the text line file as a data file, then splits every line into fields
// as the paper-form and printer tables are read.
#include "FuzzFile.h"
#include "engine/LineFields.h"
#include "engine/TextBuffFile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile(data, size);
    if (path.empty()) {
        return 0;
    }
    CTextBuffFile file(7);
    if (!file.Open(path.c_str(), CFile::modeRead)) {
        return 0;
    }
    file.ReadAll();
    CStringList fields;
    for (POSITION pos = file.m_lines.GetHeadPosition(); pos;) {
        const CString& line = file.m_lines.GetNext(pos);
        SplitFieldsLine(fields, line, ",");
        SplitFieldsLine(fields, line, "\t");
    }
    return 0;
}
