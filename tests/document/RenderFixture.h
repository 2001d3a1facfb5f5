// The block and print renderers' tests: canvases that map one unit to one pixel with the
// block's origin at their centre, and a document on plain paper with a profile of its own and
// the render fakes installed.
#pragma once

#include "DesignBuilder.h"
#include "RenderFakes.h"
#include "engine/RenderSettings.h"
#include "engine/StockParam.h"
#include "platform/base/Profile.h"
#include "platform/gdi/GdiTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <utility>

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Blue with at most a little white blended in: the inside of a soft-edged background, which
// its blur reaches a little.
inline bool NearlyBlue(COLORREF c) {
    return GetBValue(c) == 255 && GetRValue(c) < 48 && GetRValue(c) == GetGValue(c);
}

// A canvas whose logical origin is its centre.
class Canvas : public MemoryCanvas {
public:
    Canvas(int w, int h, bool printing = false) : MemoryCanvas(w, h) {
        dc.SetViewportOrg(w / 2, h / 2);
        dc.SetPrinting(printing);
    }
    // Logical to canvas pixel.
    COLORREF AtLogical(int x, int y) const {
        return At(x + Image().width() / 2, y + Image().height() / 2);
    }
};

// A document on plain paper of 400 x 300 units with one page, a profile of its own and the
// render fakes installed.
class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() {
        GetUserProfile().SetPath(dir / "Vexarin.ini");
        doc.form = CSheetForm();
        doc.form.kind = kFormKindPlain;
        doc.form.width = 400;
        doc.form.height = 300;
        doc.BuildPages(FALSE);
        page = doc.GetPage(0);
    }
    ~RenderFixture() override {
        SetPrintJobRunning(FALSE);
        SetPlatformId(2);
        GetUserProfile().SetPath("");
    }
    void Config(LPCSTR key, int value) { GetUserProfile().WriteProfileInt("Config", key, value); }
    TestBackground* AddBackground(COLORREF colour, int blur = 0, int transparency = 0) {
        TestBackground* b = Background(-200, -150, 200, 150, colour);
        b->edgeBlur = blur;
        b->transparency = transparency;
        page->SetBackground(b);
        return b;
    }
    TestShape* Add(TestShape* shape) {
        page->AddPart(shape);
        return shape;
    }
    // The width and height the background's cached render was made at; (0, 0) without one.
    std::pair<int, int> CachedRenderSize(TestBackground* b) {
        if (!b->drawImage.GetImage()) {
            return {0, 0};
        }
        const auto* base =
            dynamic_cast<const CStockParamParts*>(b->drawImage.GetSnapshots().front().get());
        return {base->width, base->height};
    }

    TempDir dir;
    RenderPartKinds kinds;
    DesignFixture f;
    CVexaroDoc& doc = *f.document;
    CVxPartsList* page = nullptr;
};
