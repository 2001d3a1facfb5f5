// What the tests of the fill pages (the background sheet's and the text sheet's) share: a few
// colours, a small flat picture, a picker standing in for the material picker, and the clicks and
// reads a user's steps on a page come to.
#pragma once

#include "controls/FillPicturePicker.h"
#include "controls/PaletteDialog.h"
#include "images/DibTestUtil.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "platform/ui/UiDefs.h"
#include "support/ModalAnswer.h"

#include <memory>

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

// A 4 x 4 picture of one colour.
inline std::unique_ptr<CVxImageItem> Picture(COLORREF colour) {
    auto item = std::make_unique<CVxImageItem>();
    item->AttachDib(dibtest::Make24(4, 4, dibtest::Flat(16, colour)));
    return item;
}

// Stands in for the material picker: hands out a green picture and a new frame.
class FakePicker : public IFillPicturePicker {
public:
    std::unique_ptr<CVxImageItem> PickFillImage(BOOL background) override {
        ++picks;
        lastBackground = background;
        return Picture(kGreen);
    }
    BOOL EditFrameDetails(std::unique_ptr<CVxImageFrameParts>& frame) override {
        frame = std::make_unique<CVxImageFrameParts>();
        return TRUE;
    }
    int picks = 0;
    BOOL lastBackground = FALSE;
};

inline void Click(CWnd& page, int id) {
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
}

// The colour button clicked and the palette it opens answered with colour.
inline void PickColour(CWnd& page, int button, COLORREF colour) {
    ModalAnswer<CPaletteDialog> answer([colour](CPaletteDialog& picker) {
        picker.m_color = colour;
        picker.EndDialog(IDOK);
    });
    Click(page, button);
}

inline CString Text(CWnd& page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return text;
}
