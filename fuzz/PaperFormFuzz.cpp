// Feeds arbitrary bytes to the paper-form file reader, then writes every form it took as a user
// sheet and reads those lines back, and turns and converts each form.
#include "FuzzFile.h"
#include "print/PaperFormFiles.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile(data, size);
    if (path.empty()) {
        return 0;
    }
    SheetFormList forms;
    LoadFormFile(forms, path.c_str(), TRUE, nullptr);
    for (CSheetForm& form : forms) {
        form.groupName = "\xD5\xB0\xBB\xDE\xB0\xBC\xB0\xC4"; // a user sheet, so that it is written
        CStringList lines;
        form.WriteText(lines);
        POSITION pos = lines.GetHeadPosition();
        int count = 0;
        int complete = 0;
        CSheetForm back;
        back.ReadText(lines, pos, count, complete);
        DRect r;
        form.GetLabelCount();
        for (int i = 0; i < 64 && form.GetLabelRect(i, r); ++i) {
        }
        form.Rotate(TRUE);
        form.ToTenthMillimetres();
    }
    return 0;
}
