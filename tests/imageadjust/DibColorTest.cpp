// The fill page used as a user does: each kind stores its flag and fill type, a pattern its
// index and two colours, a gradient's stops go back as they came, a gradient chosen without a
// stop list gets two blended inner stops, a picture fill needs a chosen picture before OK, and
// 印刷しない follows the sheet's type.
#include "imageadjust/DibColor.h"

#include "DibPageRun.h"
#include "controls/FillPicturePicker.h"
#include "controls/GradSetDialog.h"
#include "controls/GradientTables.h"
#include "controls/PaletteDialog.h"
#include "engine/PartParams.h"
#include "imageadjust/DibPageKinds.h"
#include "imageadjust/PreviewPicture.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "platform/ui/ComboBox.h"
#include "resources/DibColorPageTemplate.h"
#include "support/GoldenImage.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The two colours differ in every channel, so a swapped first and second colour cannot go
// unnoticed.
constexpr COLORREF kRed = RGB(220, 30, 30);
constexpr COLORREF kBlue = RGB(20, 40, 200);

// A picker that hands out a small picture of one colour.
class FakePicturePicker : public IFillPicturePicker {
public:
    // Installs itself as the picker for as long as it lives. The destructor sets null instead of
    // restoring an earlier picker, so keep one at a time and declare it before the sheet that uses
    // it.
    FakePicturePicker() { SetFillPicturePicker(this); }
    ~FakePicturePicker() override { SetFillPicturePicker(nullptr); }
    // Copying is ruled out because the destructor of a copy would remove the picker while the
    // original is still in use.
    FakePicturePicker(const FakePicturePicker&) = delete;
    FakePicturePicker& operator=(const FakePicturePicker&) = delete;

    // Counts the request and hands over a new item that the caller owns. The picture is 2 by 1
    // pixels, one kBlue and one yellow, so a fill made from it differs from a plain kBlue one.
    std::unique_ptr<CVxImageItem> PickFillImage(BOOL) override {
        ++asked;
        auto item = std::make_unique<CVxImageItem>();
        item->AttachDib(dibtest::Make24(2, 1, {kBlue, RGB(240, 200, 40)}));
        return item;
    }
    BOOL EditFrameDetails(std::unique_ptr<CVxImageFrameParts>&) override { return FALSE; }

    int asked = 0;
};

// Builds a starting record. Both colours are set whatever the type, so a test that switches the
// kind on the page already has known colours; everything else keeps the defaults of
// ImageFillBlock.
ImageFillBlock Record(int flags, int type) {
    ImageFillBlock record;
    record.flags = static_cast<std::uint16_t>(flags);
    record.fill.type = type;
    record.fill.colour1 = kRed;
    record.fill.colour2 = kBlue;
    return record;
}

class DibColorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(picture.Attach(MakeBandPicture()), kDibOk); }

    // Opens a sheet of the type on the page with record, runs act and presses OK unless act
    // left through a frame button.
    std::unique_ptr<CDibSheet> Run(int type, const ImageFillBlock& record,
                                   const std::function<void(CDibColor&, CPropertySheet&)>& act) {
        // The sheet is on the heap and returned because the tests read its record, chosen picture,
        // print flag and frame choice after the page has closed.
        auto sheet = std::make_unique<CDibSheet>("枠の詳細設定", type);
        sheet->fillRecord = record;
        sheet->sourceImage = &picture;
        RunOnPage<CDibColor>(*sheet, DibPage::color,
                             [&](CDibColor& page, CPropertySheet& s) -> INT_PTR {
                                 act(page, s);
                                 // A frame button sets frameChoice and has already left the sheet.
                                 // Pressing OK as well would hide whether that button leaves the
                                 // page's values alone.
                                 if (sheet->frameChoice == 0) {
                                     s.SendMessage(WM_COMMAND, IDOK, 0);
                                 }
                                 return IDOK;
                             });
        return sheet;
    }

    // SetCurSel does not send CBN_SELCHANGE by itself, so the notification a user's choice would
    // cause is sent by hand.
    static void ChoosePattern(CDibColor& page, int pattern) {
        auto* list = static_cast<CComboBox*>(page.GetDlgItem(IDC_COLOR_PATTERN_LIST));
        list->SetCurSel(pattern);
        // The list is turned into a CWnd pointer before it becomes an LPARAM, so that the number
        // carries the address of the CWnd part.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COLOR_PATTERN_LIST, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(static_cast<CWnd*>(list)));
    }
    // The answer has to exist before the click, because the palette dialog is modal and the click
    // returns only after it has been closed. It goes out of scope with this function and so serves
    // a single pick.
    static void PickColour(CDibColor& page, int button, COLORREF colour) {
        ModalAnswer<CPaletteDialog> answer([colour](CPaletteDialog& picker) {
            picker.m_color = colour;
            picker.EndDialog(IDOK);
        });
        ClickControl(page, button);
    }

    DibPageKinds kinds;
    CDIB picture;
};

TEST_F(DibColorTest, EachKindStoresItsFlagAndFillType) {
    struct Case {
        const char* name;
        int radio;
        int flags;
        int type;
    };
    const Case cases[] = {
        {"原画像のまま", IDC_COLOR_ORIGINAL, 0, 0},
        {"透明", IDC_COLOR_CLEAR, 1, 0},
        {"色指定", IDC_COLOR_SOLID, 1, 1},
        {"パターン", IDC_COLOR_PATTERN, 1, 2},
        {"グラデーション", IDC_COLOR_GRADIENT, 1, 3},
    };
    for (const Case& c : cases) {
        // Each case starts on a kind other than the one it clicks: solid starts from flag 0, the
        // others from a solid fill. A click that did nothing would therefore leave the wrong flag
        // or type.
        const ImageFillBlock start = Record(c.radio == IDC_COLOR_SOLID ? 0 : 1, 1);
        const auto sheet = Run(6, start, [&](CDibColor& page, CPropertySheet& s) {
            ClickMark(page, c.radio);
            SaveForReview(s.GetWidget()->grab().toImage(),
                          "color_page_" + std::to_string(c.radio) + ".png");
            EXPECT_EQ(page.GetDlgItem(CGradientChooser::IDC_SAMPLE_FIRST)->IsWindowVisible() != 0,
                      c.radio == IDC_COLOR_GRADIENT)
                << c.name << ": the colour samples belong to the gradient";
        });
        // Bit 0 is the one that says the picture is recoloured, and the mask keeps other bits of
        // flags out of the comparison. It is all that separates 原画像のまま from 透明, since both store
        // type 0.
        EXPECT_EQ(sheet->fillRecord.flags & 1, c.flags) << c.name;
        EXPECT_EQ(sheet->fillRecord.fill.type, c.type) << c.name;
        // KindOfRecord is applied both to the stored record and to one built from the expected
        // flag and type, so the test does not have to name the kind's own value.
        EXPECT_EQ(CDibColor::KindOfRecord(sheet->fillRecord), CDibColor::KindOfRecord([&] {
                      ImageFillBlock expected;
                      expected.flags = static_cast<std::uint16_t>(c.flags);
                      expected.fill.type = c.type;
                      return expected;
                  }()))
            << c.name << " reads back as it was stored";
    }
}

TEST_F(DibColorTest, PatternStoresItsIndexAndBothColours) {
    const auto sheet = Run(6, Record(0, 0), [](CDibColor& page, CPropertySheet&) {
        ClickMark(page, IDC_COLOR_PATTERN);
        EXPECT_TRUE(page.GetDlgItem(IDC_COLOR_PATTERN_LIST)->IsWindowVisible());
        ChoosePattern(page, 3);
        // Six different channel values, so that swapped buttons or swapped channels both show up
        // in the record.
        PickColour(page, IDC_COLOR_FACE, RGB(1, 2, 3));
        PickColour(page, IDC_COLOR_SECOND, RGB(4, 5, 6));
    });
    const FillAttr& fill = sheet->fillRecord.fill;
    EXPECT_EQ(fill.type, 2);
    EXPECT_EQ(fill.pattern, 3);
    EXPECT_EQ(fill.colour1, RGB(1, 2, 3));
    EXPECT_EQ(fill.colour2, RGB(4, 5, 6));
}

// The page splits a stop list: the first and last stops become the face and second colours, and
// those between go to the chooser. OK has to join them again without loss, which is why the middle
// stop has a position and colour of its own.
TEST_F(DibColorTest, GradientStopsGoBackAsTheyCame) {
    ImageFillBlock record = Record(1, 3);
    GradientAttr& g = record.fill.gradient;
    g.stopCount = 3;
    g.positions[0] = 0;
    g.positions[1] = 30;
    g.positions[2] = 100;
    g.colours[0] = kRed;
    g.colours[1] = RGB(0, 200, 0);
    g.colours[2] = kBlue;
    g.angle = 45;
    int inner = -1;
    int innerPosition = -1;
    const auto sheet = Run(6, record, [&](CDibColor& page, CPropertySheet&) {
        inner = page.Chooser().m_nInner;
        innerPosition = page.Chooser().m_innerPositions[0];
    });
    // Three stops less the two ends leave one inner stop, and it keeps its position of 30.
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(innerPosition, 30);
    const GradientAttr& after = sheet->fillRecord.fill.gradient;
    // Fatal, since the checks below index the stops by this count.
    ASSERT_EQ(after.stopCount, 3);
    EXPECT_EQ(after.positions[0], 0);
    EXPECT_EQ(after.positions[1], 30);
    EXPECT_EQ(after.positions[2], 100);
    EXPECT_EQ(after.colours[1], RGB(0, 200, 0));
    EXPECT_EQ(after.colours[0], kRed) << "the first stop is the face colour";
    EXPECT_EQ(after.colours[2], kBlue) << "the last stop is the second colour";
    EXPECT_DOUBLE_EQ(after.angle, 45.0);
}

TEST_F(DibColorTest, GradientWithoutStopsGetsTwoBlendedInnerStops) {
    ImageFillBlock record = Record(1, 1);
    // Black to white makes the blend easy to check by hand, because each channel is simply the
    // share of 255 at the stop's position.
    record.fill.colour1 = RGB(0, 0, 0);
    record.fill.colour2 = RGB(255, 255, 255);
    record.fill.gradient.stopCount = 0;
    const auto sheet = Run(6, record, [](CDibColor& page, CPropertySheet& s) {
        ClickMark(page, IDC_COLOR_GRADIENT);
        SaveForReview(s.GetWidget()->grab().toImage(), "color_gradient_page.png");
    });
    const GradientAttr& g = sheet->fillRecord.fill.gradient;
    // Two ends and two inner stops. At 33 the blend is 255 * 33 / 100 = 84.15, stored as 84; at 66
    // it is 168.3, stored as 168.
    ASSERT_EQ(g.stopCount, 4);
    EXPECT_EQ(g.positions[1], 33);
    EXPECT_EQ(g.positions[2], 66);
    EXPECT_EQ(g.colours[1], RGB(84, 84, 84));
    EXPECT_EQ(g.colours[2], RGB(168, 168, 168));
    EXPECT_EQ(g.colours[3], RGB(255, 255, 255));
}

TEST_F(DibColorTest, StyleCellsAndTheDetailsDialogReachTheRecord) {
    // A style cell clicked with the pointer gives its kind and angle.
    const GradientStyleVariant& fifth = GradientStyleTable[4][0];
    const auto clicked = Run(6, Record(1, 3), [&](CDibColor& page, CPropertySheet&) {
        // The cell's rectangle is taken from the running page, and the click goes to the page
        // itself at the cell's centre.
        const CRect cell = page.Chooser().m_cells[4];
        page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                         MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    });
    EXPECT_EQ(clicked->fillRecord.fill.gradient.kind, fifth.kind);
    EXPECT_DOUBLE_EQ(clicked->fillRecord.fill.gradient.angle, fifth.angle);
    // The details dialog's gradient, repeat count included.
    const auto detailed = Run(6, Record(1, 3), [](CDibColor& page, CPropertySheet&) {
        // Stands ready before the click that opens the modal dialog, changes two fields and closes
        // it with OK, so both must travel from the dialog through the page into the record.
        ModalAnswer<CGradSetDialog> answer([](CGradSetDialog& dialog) {
            dialog.m_gradient.kind = 2;
            dialog.m_gradient.repeat = 3;
            dialog.EndDialog(IDOK);
        });
        ClickControl(page, IDC_COLOR_DETAILS);
    });
    EXPECT_EQ(detailed->fillRecord.fill.gradient.kind, 2);
    EXPECT_EQ(detailed->fillRecord.fill.gradient.repeat, 3);
}

TEST_F(DibColorTest, PictureFillNeedsAChosenPictureBeforeOk) {
    FakePicturePicker picker;
    MessageRecorder messages;
    bool stayed = false;
    const auto sheet = Run(6, Record(0, 0), [&](CDibColor& page, CPropertySheet& s) {
        ClickMark(page, IDC_COLOR_PICTURE);
        SaveForReview(s.GetWidget()->grab().toImage(), "color_page_picture.png");
        EXPECT_TRUE(page.GetDlgItem(IDC_COLOR_PICK_PICTURE)->IsWindowVisible());
        EXPECT_TRUE(page.GetDlgItem(IDC_COLOR_PICK_PICTURE)->IsWindowEnabled());
        // This first OK comes before a picture is chosen and must be refused. After the pick
        // below, Run presses OK again, and that one has to go through.
        s.SendMessage(WM_COMMAND, IDOK, 0);
        stayed = s.GetActivePage() == &page;
        ClickControl(page, IDC_COLOR_PICK_PICTURE);
    });
    EXPECT_TRUE(stayed);
    // One message for two presses of OK: the refused one reports, the later one stays silent.
    ASSERT_EQ(messages.texts.size(), 1U);
    EXPECT_EQ(messages.texts[0], "塗り潰しに使うイメージの指定がありません。");
    // Neither the radio nor the refused OK opens the picker; it is asked once, by the button.
    EXPECT_EQ(picker.asked, 1);
    ASSERT_NE(sheet->chosenFillPicture, nullptr);
    EXPECT_EQ(sheet->fillRecord.flags & 1, 1);
    EXPECT_EQ(sheet->fillRecord.fill.type, 4);
}

TEST_F(DibColorTest, NoPrintCheckFollowsTheSheetType) {
    bool shownIn7 = true;
    // The flag starts as true, so a sheet of type 7 has to hide the check actively for the test to
    // pass.
    Run(7, Record(0, 0), [&](CDibColor& page, CPropertySheet&) {
        shownIn7 = page.GetDlgItem(IDC_COLOR_NO_PRINT)->IsWindowVisible() != 0;
    });
    EXPECT_FALSE(shownIn7);
    bool shownIn6 = false;
    const auto sheet = Run(6, Record(0, 0), [&](CDibColor& page, CPropertySheet&) {
        shownIn6 = page.GetDlgItem(IDC_COLOR_NO_PRINT)->IsWindowVisible() != 0;
        ClickMark(page, IDC_COLOR_NO_PRINT);
    });
    EXPECT_TRUE(shownIn6);
    EXPECT_EQ(sheet->noPrint, 1);
    // 枠なし leaves the sheet without taking the page's values.
    const auto none = Run(6, Record(0, 0), [&](CDibColor& page, CPropertySheet& s) {
        ClickMark(page, IDC_COLOR_NO_PRINT);
        // The check was set just before, so noPrint staying 0 shows that the page's values were
        // dropped. The button sets frameChoice to 2, which also keeps Run from pressing OK.
        s.SendMessage(WM_COMMAND, IDC_DIB_FRAME_NONE, 0);
    });
    EXPECT_EQ(none->noPrint, 0);
    EXPECT_EQ(none->frameChoice, 2);
}

TEST_F(DibColorTest, PreviewRecoloursThePicture) {
    struct Case {
        const char* golden;
        ImageFillBlock record;
    };
    ImageFillBlock gradient = Record(1, 3);
    gradient.fill.gradient.colours[0] = kRed;
    gradient.fill.gradient.colours[1] = kBlue;
    gradient.fill.colour2 = kBlue;
    const Case cases[] = {
        {"imageadjust/color_preview_solid.png", Record(1, 1)},
        {"imageadjust/color_preview_gradient.png", gradient},
    };
    // The record is set before the page opens and no control is touched, so the preview has to
    // follow from the stored values alone.
    for (const Case& c : cases) {
        Run(6, c.record, [&](CDibColor& page, CPropertySheet&) {
            MemoryCanvas canvas(120, 100);
            PaintPreview(page, canvas, 120, 100);
            EXPECT_TRUE(MatchesGolden(canvas.Image(), c.golden)) << c.golden;
        });
    }
}

// The preview shows the picture as OK leaves the frame, whatever the kind: the page's preview
// and the frame part given the stored record, drawn alike, match pixel for pixel.
TEST_F(DibColorTest, PreviewShowsWhatOkDoesForEveryKind) {
    FakePicturePicker picker;
    ImageFillBlock gradient = Record(1, 3);
    gradient.fill.gradient.colours[0] = kRed;
    gradient.fill.gradient.colours[1] = kBlue;
    ImageFillBlock pattern = Record(1, 2);
    pattern.fill.pattern = 4;
    // asDrawn: the kind recolours nothing, so both show the picture's own pixels.
    const struct {
        const char* name;
        int radio;
        ImageFillBlock record;
        bool asDrawn;
    } cases[] = {
        {"原画像のまま", IDC_COLOR_ORIGINAL, Record(0, 0), true},
        {"色指定", IDC_COLOR_SOLID, Record(1, 1), false},
        {"グラデーション", IDC_COLOR_GRADIENT, gradient, false},
        {"イメージ", IDC_COLOR_PICTURE, Record(1, 4), false},
        {"透明", IDC_COLOR_CLEAR, Record(1, 0), true},
        {"透明 over a gradient chosen before", IDC_COLOR_CLEAR, gradient, true},
        {"パターン", IDC_COLOR_PATTERN, pattern, false},
    };
    for (const auto& c : cases) {
        // Lives outside the callback because it is painted while the page is open and compared
        // after the sheet has closed.
        MemoryCanvas preview(120, 100);
        const auto sheet = Run(6, c.record, [&](CDibColor& page, CPropertySheet&) {
            ClickMark(page, c.radio);
            // A picture fill without a picture is refused by OK, so one is picked here before the
            // preview is painted.
            if (c.radio == IDC_COLOR_PICTURE) {
                ClickControl(page, IDC_COLOR_PICK_PICTURE);
            }
            PaintPreview(page, preview, 120, 100);
        });
        CVxImageFrameParts frame;
        // The frame gets the same band picture as the page, so any difference between the two
        // images comes from the fill.
        ASSERT_EQ(frame.SetDib(MakeBandPicture()), 1) << c.name;
        ImageFillParam fill;
        fill.block = sheet->fillRecord;
        // The sheet keeps the chosen picture, so the fill parameter gets a clone of its own; kinds
        // without a picture pass null.
        fill.picture =
            sheet->chosenFillPicture != nullptr ? sheet->chosenFillPicture->Clone() : nullptr;
        frame.SetParam(kParamImageFill, &fill, 0);
        CDIB shown;
        // The frame may have no adjusted image, as when a kind recolours nothing. Its own picture
        // is then what it shows.
        const CDIB* adjusted = frame.GetAdjustedImage();
        ASSERT_TRUE(shown.CopyFrom(adjusted != nullptr ? *adjusted : *frame.GetDib())) << c.name;
        MemoryCanvas expected(120, 100);
        // Uses the same size and the same drawing function for both sides, so scaling and
        // placement cannot cause a difference.
        PaintPreviewPicture(expected.dc, CRect(0, 0, 120, 100), shown);
        EXPECT_TRUE(preview.Image() == expected.Image()) << c.name;
        // Preview and frame could agree and still both be wrong, so the kinds that recolour
        // nothing are also compared with the untouched picture.
        if (c.asDrawn) {
            MemoryCanvas original(120, 100);
            PaintPreviewPicture(original.dc, CRect(0, 0, 120, 100), picture);
            EXPECT_TRUE(preview.Image() == original.Image()) << c.name;
        }
    }
}

} // namespace
