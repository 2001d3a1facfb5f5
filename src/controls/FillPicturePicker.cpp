/*
 * Holds one picker pointer for the whole program, null until it is set; nothing here deletes the
 * picker, so its installer keeps ownership.
 */
#include "controls/FillPicturePicker.h"

#include "platform/ui/Wnd.h"

namespace {

IFillPicturePicker*& Installed() {
    static IFillPicturePicker* picker = nullptr;
    return picker;
}

} // namespace

IFillPicturePicker* GetFillPicturePicker() {
    return Installed();
}

void SetFillPicturePicker(IFillPicturePicker* picker) {
    Installed() = picker;
}

void EnablePictureButton(CWnd& page, int id) {
    if (CWnd* button = page.GetDlgItem(id)) {
        button->EnableWindow(GetFillPicturePicker() != nullptr);
    }
}
