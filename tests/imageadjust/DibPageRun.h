// Opening one page of the image sheet as a user sees it, for the page tests: the sheet shown on
// that page, the test's steps run on it, and the sheet closed as they answer (or cancelled, with
// the settings it was left with). A small picture of colour bands to adjust, and the page's
// preview drawn into a memory canvas.
#pragma once

#include "imageadjust/DibSheet.h"
#include "images/DibTestUtil.h"
#include "platform/gdi/GdiTestSupport.h"
#include "platform/ui/SliderCtrl.h"
#include "support/PointerClick.h"
#include "support/SheetAnswer.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

template <typename Page>
INT_PTR RunOnPage(CDibSheet& sheet, DibPage which,
                  const std::function<INT_PTR(Page&, CPropertySheet&)>& act) {
    auto* page = dynamic_cast<Page*>(sheet.Page(which));
    EXPECT_NE(page, nullptr);
    if (page == nullptr) {
        return IDCANCEL;
    }
    SheetAnswer answer([&](CPropertySheet& s) -> INT_PTR {
        s.ShowWindow(SW_SHOW);
        s.SetActivePage(page);
        return act(*page, s);
    });
    return sheet.DoModal();
}

// The type-0 sheet on page which with settings and picture, made ready by prepare before it
// opens; act runs on the page, then キャンセル. What the sheet holds afterwards.
template <typename Page>
ImageAdjustSettings SettingsAfterPage(CDIB& picture, const ImageAdjustSettings& settings,
                                      DibPage which, const std::function<void(Page&)>& act,
                                      const std::function<void(CDibSheet&, Page&)>& prepare = {}) {
    CDibSheet sheet("イメージ", 0);
    sheet.workSettings = settings;
    sheet.sourceImage = &picture;
    auto* page = dynamic_cast<Page*>(sheet.Page(which));
    EXPECT_NE(page, nullptr);
    if (prepare && page != nullptr) {
        prepare(sheet, *page);
    }
    SheetAnswer answer([&](CPropertySheet& s) -> INT_PTR {
        s.SetActivePage(page);
        act(*page);
        return IDCANCEL;
    });
    sheet.DoModal();
    return sheet.workSettings;
}

// Six bands across and a ramp from dark to light down, 48 x 32.
inline HGLOBAL MakeBandPicture() {
    const COLORREF bands[] = {RGB(220, 40, 40), RGB(240, 200, 40), RGB(60, 180, 60),
                              RGB(0, 160, 220), RGB(60, 60, 200),  RGB(200, 200, 200)};
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 48; ++x) {
            const COLORREF c = bands[x / 8];
            const auto shade = [y](int v) { return v * (16 + y) / 48; };
            pixels.push_back(RGB(shade(GetRValue(c)), shade(GetGValue(c)), shade(GetBValue(c))));
        }
    }
    return dibtest::Make24(48, 32, pixels);
}

// The preview as the page paints it, into a canvas of the given size.
template <typename Page>
void PaintPreview(Page& page, MemoryCanvas& canvas, int width, int height) {
    page.DrawPreview(canvas.dc, CRect(0, 0, width, height));
}

// A click of the pointer on a radio button's or check box's mark, where a user aims: a click
// beyond a short caption would miss the button.
inline void ClickMark(CWnd& page, int id) {
    CWnd* control = page.GetDlgItem(id);
    QWidget* widget = control != nullptr ? control->GetWidget() : nullptr;
    ASSERT_NE(widget, nullptr) << id;
    ClickWidgetAt(*widget, QPointF(6.0, widget->height() / 2.0));
}

// Sends a slider's scroll message to its page, as a drag of its thumb ends.
inline void Slide(CWnd& page, int id, int position) {
    auto* slider = static_cast<CSliderCtrl*>(page.GetDlgItem(id));
    slider->SetPos(position);
    page.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                     reinterpret_cast<LPARAM>(static_cast<CWnd*>(slider)));
}
