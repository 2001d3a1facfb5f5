// Apply on an image part through the sheet: the part follows the values at once, Cancel puts
// everything back, OK puts the geometry back for the opener to apply.
#include "dialogs/PositionPage.h"
#include "engine/DPoint.h"
#include "imageadjust/DibSheet.h"
#include "images/VxImageParts.h"
#include "resources/PositionDialogTemplates.h"
#include "support/SheetAnswer.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Holds what the tests compare of a part before, during and after a sheet. Everything is copied by
// value except that only the first two points are kept, which are all the fixture sets.
struct PartState {
    ImageAdjustSettings settings;
    int transparency;
    int blur;
    PhotoLayout shadow;
    int noPrint;
    double angle;
    DPoint corners[2];
};

// The part must already have its two points, since both are read here without asking how many
// there are.
PartState StateOf(CVxImageParts& part) {
    PartState s{part.m_settings,
                part.transparency,
                part.edgeBlur,
                part.m_photoLayout,
                part.noPrint,
                part.GetAngle(),
                {part.GetPoints()[0], part.GetPoints()[1]}};
    return s;
}

// Uses EXPECT throughout, so one run reports every field that differs. Of the shadow layout only
// the switch and the x offset are compared, the two that RunApplied changes.
void ExpectSameState(const PartState& a, const PartState& b) {
    EXPECT_TRUE(a.settings == b.settings);
    EXPECT_EQ(a.transparency, b.transparency);
    EXPECT_EQ(a.blur, b.blur);
    EXPECT_EQ(a.shadow.shadowOn, b.shadow.shadowOn);
    EXPECT_EQ(a.shadow.shadowOffsetX, b.shadow.shadowOffsetX);
    EXPECT_EQ(a.noPrint, b.noPrint);
    EXPECT_DOUBLE_EQ(a.angle, b.angle);
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(a.corners[i].x, b.corners[i].x);
        EXPECT_DOUBLE_EQ(a.corners[i].y, b.corners[i].y);
    }
}

class DibSheetApplyTest : public ::testing::Test {
protected:
    // Besides the framework's own call, the Cancel test calls this at the start of each pass. It
    // then replaces the page while no sheet is using the old one, because the previous pass's
    // sheet has already gone out of scope.
    void SetUp() override {
        const DPoint corners[2] = {{0.0, 0.0}, {100.0, 50.0}};
        part.SetPoints(corners, 2);
        part.UpdateDrawPoints();
        part.SetAngle(0.0);
        part.transparency = 0;
        part.edgeBlur = 0;
        part.m_photoLayout = PhotoLayout{};
        part.noPrint = 0;
        position = std::make_unique<CPositionPage>();
        CPositionPage& page = *position;
        page.leftText = "3.0";
        page.topText = "4.0";
        page.widthText = "20.0";
        page.heightText = "10.0";
        page.angleText = "30";
        page.noPrint = 0;
    }

    // A type-0 sheet on the part whose user changes every value and presses Apply, then ends
    // with lastCommand (0: the window is closed).
    INT_PTR RunApplied(CDibSheet& sheet, UINT lastCommand) {
        // The sheet gets a plain pointer while the fixture keeps the ownership, so the page has to
        // outlive the sheet.
        sheet.AddPage(position.get());
        sheet.positionPage = position.get();
        sheet.workSettings = part.m_settings;
        sheet.partTransparency = part.transparency;
        sheet.partBlur = part.edgeBlur;
        sheet.shadow = part.m_photoLayout;
        sheet.imagePart = &part;
        // Stands in for the opener's placing: it only records the two typed texts and leaves the
        // part where it is, so a change in the corners comes from the size or the angle alone.
        sheet.placePart = [this](CVxParts&, const CString& x, const CString& y) {
            placedX = x;
            placedY = y;
        };
        SheetAnswer answer([&](CPropertySheet& s) -> INT_PTR {
            // Read before any value is changed, so it shows what the sheet itself made of the
            // transparency handed to it.
            transparencyAtOpening = sheet.partTransparency;
            sheet.workSettings.brightness = 40;
            sheet.partTransparency = 50;
            sheet.partBlur = 7;
            sheet.shadow.shadowOn = 1;
            sheet.shadow.shadowOffsetX = 33;
            position->noPrint = 1;
            // The page has a window only once it has been shown. Setting both the member and the
            // check box makes Apply see 1 whether it reads one or the other.
            if (position->GetSafeHwnd() != nullptr) {
                position->CheckDlgButton(IDC_POSITION_NO_PRINT, BST_CHECKED);
            }
            s.SendMessage(WM_COMMAND, ID_APPLY_NOW, 0);
            // Has to be taken between Apply and the closing command, because Cancel puts the old
            // values back before DoModal returns.
            applied = StateOf(part);
            if (lastCommand != 0) {
                s.SendMessage(WM_COMMAND, lastCommand, 0);
            }
            return lastCommand == IDOK ? IDOK : IDCANCEL;
        });
        return sheet.DoModal();
    }

    CVxImageParts part;
    std::unique_ptr<CPositionPage> position;
    PartState applied{};
    // No opening gives -1, so finding it later would mean the answer never ran.
    int transparencyAtOpening = -1;
    CString placedX;
    CString placedY;
};

TEST_F(DibSheetApplyTest, ApplyShowsTheValuesAndCancelOrCloseRestoresAll) {
    for (const UINT last : {UINT{IDCANCEL}, UINT{0}}) {
        // The framework runs SetUp once per test, not once per pass, so the second way of closing
        // needs its own call to start from fresh values and a new page.
        SetUp();
        const PartState before = StateOf(part);
        CDibSheet sheet("イメージ", 0);
        EXPECT_EQ(RunApplied(sheet, last), IDCANCEL);
        EXPECT_EQ(applied.settings.brightness, 40);
        EXPECT_EQ(applied.transparency, 50);
        EXPECT_EQ(applied.blur, 7);
        EXPECT_EQ(applied.shadow.shadowOffsetX, 33);
        EXPECT_EQ(applied.noPrint, 1);
        // The typed 30 turns the part the other way: 360 - 30 = 330.
        EXPECT_DOUBLE_EQ(applied.angle, 330.0);
        EXPECT_EQ(placedX, CString("3.0"));
        EXPECT_EQ(placedY, CString("4.0"));
        ExpectSameState(StateOf(part), before);
    }
}

TEST_F(DibSheetApplyTest, ApplyThenOkPutsOnlyTheGeometryBack) {
    const PartState before = StateOf(part);
    CDibSheet sheet("イメージ", 0);
    EXPECT_EQ(RunApplied(sheet, IDOK), IDOK);
    EXPECT_EQ(sheet.okPressed, 1);
    const PartState after = StateOf(part);
    // OK keeps the applied brightness, while the angle and the far corner below are already back
    // at their opening values.
    EXPECT_EQ(after.settings.brightness, 40);
    EXPECT_DOUBLE_EQ(after.angle, before.angle);
    EXPECT_DOUBLE_EQ(after.corners[1].x, before.corners[1].x);
    EXPECT_DOUBLE_EQ(after.corners[1].y, before.corners[1].y);
    // The opener's undo snapshot is taken of the part as it was opened.
    sheet.PutBack();
    ExpectSameState(StateOf(part), before);
}

TEST_F(DibSheetApplyTest, ApplyResizesByTheTypedSize) {
    // With no turn, the corner differences are plainly the width and height.
    position->angleText = "0";
    // RunApplied copies this 5 into the sheet, so a 0 seen at opening can only come from the
    // type-4 sheet dropping it.
    part.transparency = 5;
    CDibSheet sheet("イラスト", 4);
    RunApplied(sheet, 0);
    // Typed sizes count ten part units to one: 20.0 gives 200 and 10.0 gives 100, where the part
    // opened at 100 by 50.
    EXPECT_DOUBLE_EQ(applied.corners[1].x - applied.corners[0].x, 200.0);
    EXPECT_DOUBLE_EQ(applied.corners[1].y - applied.corners[0].y, 100.0);
    // Only the type-0 opener hands over the whole-picture transparency and shadow.
    EXPECT_EQ(transparencyAtOpening, 0);
}

} // namespace
