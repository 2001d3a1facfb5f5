// Feeds arbitrary bytes to the paper-form file reader, then writes every form it took as a user
// sheet and reads those lines back, draws each form that could be offered as its preview, reads
// it into the sheet editor and checks its labels for overlap, and turns and converts each form.
#include "FuzzFile.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "print/PaperFormFiles.h"
#include "print/SelectForm.h"
#include "print/UserSheetEdit.h"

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
        if (CSelectForm::IsOfferable(form)) {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            CBitmap bitmap;
            bitmap.CreateBitmap(48, 64, 1, 32, nullptr);
            CBitmap* old = dc.SelectObject(&bitmap);
            const int marked = 1;
            const int hatched[] = {1, 0, 1};
            form.SetPreviewMapping(&dc, RECT{2, 2, 46, 62}, nullptr, FALSE);
            form.DrawPreview(&dc, TRUE, TRUE, FALSE, &marked, hatched);
            form.SetPreviewMapping(&dc, RECT{2, 2, 46, 62}, nullptr, TRUE);
            form.DrawPreview(&dc, FALSE, FALSE, FALSE, nullptr);
            form.DrawLabelOutline(&dc, TRUE, FALSE, 0);
            dc.SelectObject(old);

            CUserSheetEdit editor;
            editor.form = form;
            editor.LoadNumbersFromForm();
            editor.ApplyFieldsToForm(FALSE);
            CUserSheetEdit::HasOverlappingLabels(form);
        }
        form.Rotate(TRUE);
        form.ToTenthMillimetres();
    }
    return 0;
}
