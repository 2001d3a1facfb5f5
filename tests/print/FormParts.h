// Free labels and decorations for the paper-form tests, written out in one call each, and a
// form's bytes as a design file holds it.
#pragma once

#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "print/SheetForm.h"

#include <string>

inline CSheetFormFreeItem FreeLabel(double x, double y, double w, double h, int shape = 0,
                                    UINT bleed = 0) {
    CSheetFormFreeItem label;
    label.x = x;
    label.y = y;
    label.labelWidth = w;
    label.labelHeight = h;
    label.shape = shape;
    label.bleed = bleed;
    return label;
}

inline FORMDATA_DECO Deco(int shape, double x1, double y1, double x2, double y2) {
    FORMDATA_DECO d;
    d.shape = shape;
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
    return d;
}

inline std::string StoredForm(CSheetForm& form) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        form.Serialize(ar);
        ar.Close();
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}
