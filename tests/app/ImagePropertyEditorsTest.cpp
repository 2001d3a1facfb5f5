// The image adjustment sheet as the property editor of image frames, illustrations and calendar
// photos in the block editor: what each shows, what OK writes back in one undo step, and that
// Cancel, also after Apply, leaves the part and the design as they were.
#include "app/AppPartKinds.h"
#include "dialogs/PositionPage.h"
#include "imageadjust/DibFrame.h"
#include "imageadjust/DibPageKinds.h"
#include "imageadjust/DibSheet.h"
#include "imageadjust/DibStyle.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageFrameParts.h"
#include "resources/DibStylePageTemplate.h"
#include "resources/PositionDialogTemplates.h"
#include "shapes/ShapeTestSupport.h"
#include "support/PointerClick.h"
#include "support/SheetAnswer.h"
#include "view/BlockViewFixture.h"
#include "view/EditingTools.h"
#include "view/PartPropertyEdit.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr double kOriginX = -1050.0;
constexpr double kOriginY = -1485.0;

CPositionPage* PositionOf(CPropertySheet& sheet) {
    return dynamic_cast<CPositionPage*>(sheet.GetPage(sheet.GetPageCount() - 1));
}

// The position page made the active page, a text typed into one of its controls.
void TypePosition(CPropertySheet& sheet, int id, const char* text) {
    EXPECT_TRUE(sheet.SetActivePage(sheet.GetPageCount() - 1));
    PositionOf(sheet)->SetDlgItemText(id, text);
}

INT_PTR Ok(CPropertySheet& sheet) {
    sheet.SendMessage(WM_COMMAND, IDOK, 0);
    return IDOK;
}

class ImagePropertyEditorsTest : public BlockViewTest {
protected:
    ImagePropertyEditorsTest() { SetEditingToolMaker(MakeStandardEditingTools); }
    ~ImagePropertyEditorsTest() override { SetEditingToolMaker(nullptr); }

    template <class Part>
    Part* AddSelected() {
        auto part = PartWithPoints<Part>({kOriginX + 100, kOriginY + 100},
                                         {kOriginX + 300, kOriginY + 200});
        Part* raw = part.release();
        view->GetCurrentBlock()->AddPart(raw);
        view->GetCurrentBlock()->Deselect(nullptr);
        view->GetCurrentBlock()->Select(raw, 0);
        return raw;
    }
    void Properties() { view->SendMessage(WM_COMMAND, ID_PART_PROPERTIES, 0); }
    bool Modified() { return design.document->IsModified() != 0; }
    bool CanUndo() { return view->GetEvent().CanUndo() != 0; }

    AppPartKinds kinds;
};

TEST_F(ImagePropertyEditorsTest, AnImageFrameTakesItsSettingsButNotTheTypedPlace) {
    MakeView(800, 600);
    auto* frame = AddSelected<CVxImageFrameParts>();
    const int offsetBefore = frame->m_photoLayout.shadowOffsetX;
    for (const bool ok : {false, true}) {
        CString caption;
        int pages = 0;
        int sizeEditable = -1;
        int angleEditable = -1;
        SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
            sheet.GetWindowText(caption);
            pages = sheet.GetPageCount();
            sizeEditable = PositionOf(sheet)->sizeEditable;
            angleEditable = PositionOf(sheet)->angleEditable;
            dynamic_cast<CDibSheet&>(sheet).workSettings.brightness = 30;
            // What the effect page edits.
            dynamic_cast<CDibSheet&>(sheet).partTransparency = 44;
            dynamic_cast<CDibSheet&>(sheet).shadow.shadowOffsetX = 20;
            TypePosition(sheet, IDC_POSITION_LEFT, "50");
            TypePosition(sheet, IDC_POSITION_TOP, "60");
            PositionOf(sheet)->CheckDlgButton(IDC_POSITION_NO_PRINT, BST_CHECKED);
            return ok ? Ok(sheet) : INT_PTR{IDCANCEL};
        });
        Properties();
        EXPECT_EQ(caption, "フレーム"_sj);
        EXPECT_EQ(pages, 8);
        EXPECT_EQ(sizeEditable, 0);
        EXPECT_EQ(angleEditable, 0);
        EXPECT_EQ(frame->m_settings.brightness, ok ? 30 : ImageAdjustSettings().brightness);
        EXPECT_EQ(frame->transparency, ok ? 44 : 0);
        EXPECT_EQ(frame->m_photoLayout.shadowOffsetX, ok ? 20 : offsetBefore);
        EXPECT_EQ(frame->noPrint, ok ? 1 : 0);
        const DRect box = PartFrameBox(*frame);
        EXPECT_NEAR(box.left, kOriginX + 100, 1e-6) << "X is not applied";
        EXPECT_NEAR(box.top, kOriginY + 100, 1e-6) << "Y is not applied";
        EXPECT_EQ(CanUndo(), ok);
        EXPECT_EQ(Modified(), ok);
    }
    view->GetEvent().Undo();
    EXPECT_FALSE(CanUndo()) << "one snapshot";
}

// The illustration and the calendar photo: Apply shows the values at once, Cancel after it puts
// everything back without an undo step, OK after it is one undo step back to the opened part.
TEST_F(ImagePropertyEditorsTest, IllustrationsAndPhotosApplyAndTakeOneUndoStep) {
    struct Case {
        bool photo;
        const char* caption;
        int pages;
    };
    for (const Case c : {Case{false, "イラスト", 3}, Case{true, "イメージ", 10}}) {
        MakeView(800, 600);
        CVxImageParts* image =
            c.photo ? AddSelected<CVexaPhotoParts>() : AddSelected<CVxImageParts>();
        const int brightness = image->m_settings.brightness;
        for (const bool ok : {false, true}) {
            CString caption;
            int pages = 0;
            int appliedBrightness = 0;
            double appliedWidth = 0.0;
            SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
                sheet.GetWindowText(caption);
                pages = sheet.GetPageCount();
                dynamic_cast<CDibSheet&>(sheet).workSettings.brightness = 40;
                TypePosition(sheet, IDC_POSITION_WIDTH, "30");
                sheet.SendMessage(WM_COMMAND, ID_APPLY_NOW, 0);
                appliedBrightness = image->m_settings.brightness;
                const DRect box = PartFrameBox(*image);
                appliedWidth = box.right - box.left;
                return ok ? Ok(sheet) : INT_PTR{IDCANCEL};
            });
            Properties();
            EXPECT_EQ(caption, SJ(c.caption));
            EXPECT_EQ(pages, c.pages);
            EXPECT_EQ(appliedBrightness, 40) << c.caption;
            EXPECT_NEAR(appliedWidth, 300.0, 1e-6) << c.caption;
            const DRect box = PartFrameBox(*image);
            EXPECT_NEAR(box.right - box.left, ok ? 300.0 : 200.0, 1e-6) << c.caption;
            EXPECT_EQ(image->m_settings.brightness, ok ? 40 : brightness) << c.caption;
            EXPECT_EQ(CanUndo(), ok) << c.caption;
            EXPECT_EQ(Modified(), ok) << c.caption;
        }
        view->GetEvent().Undo();
        EXPECT_FALSE(CanUndo()) << "one snapshot";
        // Undo puts copies of the parts back.
        CVxPartsPtrList& parts = view->GetCurrentBlock()->GetParts();
        ASSERT_EQ(parts.GetCount(), 1);
        auto* restored = dynamic_cast<CVxImageParts*>(parts.GetHead());
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(restored->m_settings.brightness, brightness) << "undone to the opened part";
        TearDown();
        view = nullptr;
    }
}

// The photo's sheet hands its frame-shape page the part's corners: a part cut to half its
// width by a shape is 40.0 mm wide uncut, which "枠なし" tells the position page.
TEST_F(ImagePropertyEditorsTest, APhotosShapePageKnowsThePictureBeforeItsCut) {
    DibPageKinds pages;
    MakeView(800, 600);
    CVxImageParts* photo = AddSelected<CVexaPhotoParts>();
    photo->m_settings.frameShapeKind = 1;
    photo->m_settings.frameWidth = 50;
    CString cutWidth;
    CString fullWidth;
    SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
        auto* shapes = dynamic_cast<CDibFrame*>(sheet.GetPage(2));
        EXPECT_NE(shapes, nullptr);
        if (shapes == nullptr) {
            return IDCANCEL;
        }
        cutWidth = PositionOf(sheet)->widthText;
        sheet.SetActivePage(shapes);
        const CRect grid = shapes->GridRect();
        shapes->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grid.left + 20, grid.top + 20));
        fullWidth = PositionOf(sheet)->widthText;
        return IDCANCEL;
    });
    Properties();
    EXPECT_EQ(cutWidth, "20.0");
    EXPECT_EQ(fullWidth, "40.0");
}

// The frame over a photo is the 枠 page's decorative frame: cleared there and confirmed, the
// photo has none, in one undo step that brings the frame back.
TEST_F(ImagePropertyEditorsTest, APhotosFrameIsClearedOnItsBorderPage) {
    DibPageKinds pages;
    MakeView(800, 600);
    auto* photo = AddSelected<CVexaPhotoParts>();
    photo->SetFrameOverlay(std::make_unique<CVxImageFrameParts>());
    bool shown = false;
    SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
        auto* border = dynamic_cast<CDibStyle*>(sheet.GetPage(0));
        EXPECT_NE(border, nullptr);
        if (border == nullptr) {
            return IDCANCEL;
        }
        sheet.SetActivePage(border);
        shown = border->CurrentFrame() == photo->GetFrameOverlay();
        ClickControl(*border, IDC_STYLE_FRAME_ON);
        return Ok(sheet);
    });
    Properties();
    EXPECT_TRUE(shown);
    EXPECT_EQ(photo->GetFrameOverlay(), nullptr);
    view->GetEvent().Undo();
    CVxPartsPtrList& parts = view->GetCurrentBlock()->GetParts();
    ASSERT_EQ(parts.GetCount(), 1);
    auto* restored = dynamic_cast<CVexaPhotoParts*>(parts.GetHead());
    ASSERT_NE(restored, nullptr);
    EXPECT_NE(restored->GetFrameOverlay(), nullptr);
}

} // namespace
