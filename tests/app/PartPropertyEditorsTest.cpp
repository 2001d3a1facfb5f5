// The property sheets of existing parts as the application runs them: which editor each part
// class opens, and the data-part, table, group and metafile sheets reached from the block
// editor with the position page as their last page.
#include "app/PartPropertyEditors.h"

#include "app/AppPartKinds.h"
#include "calendar/VexaMonthParts.h"
#include "calendar/VexaYearParts.h"
#include "calendar/VxCalendarParts.h"
#include "dataparts/BarcodePage.h"
#include "dataparts/DataPartSheets.h"
#include "dataparts/HyouCellDialog.h"
#include "dataparts/HyouInfoPage.h"
#include "dataparts/VxBarcodeParts.h"
#include "dataparts/VxNumberingParts.h"
#include "dataparts/VxQRcodeParts.h"
#include "dataparts/VxTableParts.h"
#include "dialogs/CalendarSheet.h"
#include "dialogs/FigureSheet.h"
#include "dialogs/FontSheet.h"
#include "dialogs/PositionPage.h"
#include "engine/ProgramFolders.h"
#include "engine/VxGroupParts.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageFrameParts.h"
#include "images/VxWmfParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/PropertySheet.h"
#include "resources/BarcodePageTemplate.h"
#include "resources/FontHenkeiPageTemplate.h"
#include "resources/NumberingPageTemplate.h"
#include "resources/PositionDialogTemplates.h"
#include "resources/TableDialogTemplates.h"
#include "shapes/ShapeTestSupport.h"
#include "shapes/VxBackGround.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxLineParts.h"
#include "shapes/VxPolyParts.h"
#include "support/SheetAnswer.h"
#include "support/TempDir.h"
#include "text/VexaTextParts.h"
#include "text/VxTextParts.h"
#include "texteffects/VxArtTextParts.h"
#include "view/BlockViewFixture.h"
#include "view/EditingTools.h"
#include "view/PartPropertyEdit.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

// Coordinates are tenths of a millimetre with the paper's centre at zero, so these two are minus
// half of 2100 by 2970, the upper left corner of an upright A4 cell. A frame at kOriginX + 100
// shows as 10 mm on the position page, and 50 typed there becomes kOriginX + 500.
constexpr double kOriginX = -1050.0;
constexpr double kOriginY = -1485.0;

// Builds the part with its default constructor and sets nothing on it, so the answer can depend on
// the class alone, not on points, text or other contents.
template <class Part>
PropertyEditor EditorOf() {
    Part part;
    return PropertyEditorOfClass(part);
}

// The year and month labels derive from CVexaTextParts, so they pin the order of the lookup: if
// the text class were tried before them, both would answer decoratedText. Parts without a sheet
// must answer none, as plain text, art text and the background do here. The table calls EditorOf
// while it is being filled, and the loop only compares.
TEST(PartPropertyDispatch, EachClassOpensTheEditorOfTheFirstClassItDerivesFrom) {
    const struct {
        const char* name;
        PropertyEditor found;
        PropertyEditor expected;
    } cases[] = {
        {"image frame", EditorOf<CVxImageFrameParts>(), PropertyEditor::imageFrame},
        {"calendar", EditorOf<CVxCalendarParts>(), PropertyEditor::calendar},
        {"photo", EditorOf<CVexaPhotoParts>(), PropertyEditor::photo},
        {"illustration", EditorOf<CVxImageParts>(), PropertyEditor::illustration},
        {"metafile", EditorOf<CVxWmfParts>(), PropertyEditor::metafile},
        {"year", EditorOf<CVexaYearParts>(), PropertyEditor::yearLabel},
        {"month", EditorOf<CVexaMonthParts>(), PropertyEditor::monthLabel},
        {"decorated text", EditorOf<CVexaTextParts>(), PropertyEditor::decoratedText},
        {"line", EditorOf<CVxLineParts>(), PropertyEditor::figure},
        {"figure", EditorOf<CVxFigParts>(), PropertyEditor::figure},
        {"polyline", EditorOf<CVxPolyParts>(), PropertyEditor::figure},
        {"curve", EditorOf<CVxBezierParts>(), PropertyEditor::figure},
        {"group", EditorOf<CVxGroupParts>(), PropertyEditor::group},
        {"QR code", EditorOf<CVxQRcodeParts>(), PropertyEditor::qrCode},
        {"table", EditorOf<CVxHyouParts>(), PropertyEditor::table},
        {"barcode", EditorOf<CVxBarcodeParts>(), PropertyEditor::barcode},
        {"numbering", EditorOf<CVxNumberingParts>(), PropertyEditor::numbering},
        {"plain text", EditorOf<CVxTextParts>(), PropertyEditor::none},
        {"art text", EditorOf<CVxArtTextParts>(), PropertyEditor::none},
        {"background", EditorOf<CVxBackGround>(), PropertyEditor::none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.found, c.expected) << c.name;
    }
}

// Reads the title from inside an answer, while the sheet's window still exists.
CString Caption(CPropertySheet& sheet) {
    CString text;
    sheet.GetWindowText(text);
    return text;
}

// Ends a sheet through the page that is showing: OnKillActive checks and stores that page's
// controls, and a page that refuses turns the result into IDCANCEL. No other page is touched, so
// values typed elsewhere must have been stored earlier, by calling OnKillActive on that page or by
// switching to another one.
INT_PTR Leave(CPropertySheet& sheet) {
    return sheet.GetActivePage()->OnKillActive() ? IDOK : IDCANCEL;
}

// Relies on the position page being the last page, whatever number of pages comes before it. The
// cast gives null for any other kind of page, so use it only on sheets that end with the position
// page.
CPositionPage* PositionOf(CPropertySheet& sheet) {
    return dynamic_cast<CPositionPage*>(sheet.GetPage(sheet.GetPageCount() - 1));
}

// Types into the position page, made the active page, a text of the control.
void TypePosition(CPropertySheet& sheet, int id, const char* text) {
    EXPECT_TRUE(sheet.SetActivePage(sheet.GetPageCount() - 1));
    PositionOf(sheet)->SetDlgItemText(id, text);
}

// A barcode as the insert sheet makes it: the page's defaults for the kind, at its natural size.
std::unique_ptr<CVxBarcodeParts> MadeBarcode() {
    auto barcode = PartWithPoints<CVxBarcodeParts>({kOriginX + 100, kOriginY + 100},
                                                   {kOriginX + 200, kOriginY + 200});
    barcode->data = "490123456789";
    // The answer has to exist before the call on the next line, because the sheet runs modally and
    // the call returns only once something has closed it. Leave accepts the page as it opened,
    // which is how its defaults reach the part.
    SheetAnswer answer(Leave);
    EXPECT_TRUE(EditBarcodeInSheet(*barcode, {}, {}));
    // Done last, since the natural size depends on the code and on the settings the sheet has just
    // stored; the 100 by 100 frame given above is only a starting point.
    barcode->RestoreStandardRatio();
    return barcode;
}

class PartPropertyEditorsTest : public BlockViewTest {
protected:
    // The text sheet reads and writes the text styles in the program and settings folders.
    PartPropertyEditorsTest() {
        // The tool maker and the program folders are global settings. They are set before a test
        // body makes its view and are put back by the destructor, so that later tests in the same
        // program do not inherit them.
        SetEditingToolMaker(MakeStandardEditingTools);
        std::filesystem::create_directories(m_folders.path() / "program");
        std::filesystem::create_directories(m_folders.path() / "settings");
        SetProgramFolders(CString((m_folders / "program").c_str()),
                          CString((m_folders / "settings").c_str()));
    }
    ~PartPropertyEditorsTest() override {
        // The destructor body runs before the members are destroyed, so the global paths are
        // cleared while the temporary folder they name still exists.
        SetProgramFolders("", "");
        SetEditingToolMaker(nullptr);
    }

    // Hands the part over to the current block: the unique pointer gives up ownership, and the
    // returned raw pointer is for looking at the part for as long as the block keeps it. Callers
    // must not delete it.
    template <class Part>
    Part* Add(std::unique_ptr<Part> part) {
        Part* raw = part.release();
        view->GetCurrentBlock()->AddPart(raw);
        return raw;
    }
    // A 2 x 2 table 30 by 20 mm at (10, 10) mm in the cell.
    CVxHyouParts* AddTable() {
        auto table = std::make_unique<CVxHyouParts>();
        // The size given to Create has to agree with the corners set below: 400 - 100 = 300 wide
        // and 300 - 100 = 200 high.
        table->Create(DefaultHyouAttrRecord(), DPoint{300.0, 200.0});
        const DPoint corners[2] = {{kOriginX + 100, kOriginY + 100},
                                   {kOriginX + 400, kOriginY + 300}};
        table->SetPoints(corners, 2);
        table->UpdateDrawPoints();
        return Add(std::move(table));
    }
    // Clears the earlier selection first, so that the properties command afterwards meets this one
    // part and not a mixed selection left from a previous step.
    void Select(CVxParts* part) {
        view->GetCurrentBlock()->Deselect(nullptr);
        view->GetCurrentBlock()->Select(part, 0);
    }
    // Sends the same command as the application does. SendMessage returns only after the handler
    // has finished, and the handler runs the sheet modally, so a SheetAnswer must be alive before
    // the call and the results can be checked right after it.
    void Properties() { view->SendMessage(WM_COMMAND, ID_PART_PROPERTIES, 0); }
    // The comparison with zero turns the document's integer answer into a bool, which lets tests
    // compare it directly with their ok flag.
    bool Modified() { return design.document->IsModified() != 0; }
    bool CanUndo() { return view->GetEvent().CanUndo() != 0; }

    TempDir m_folders;
    AppPartKinds kinds;
    // Collects the texts of message boxes instead of leaving a modal box waiting for a click.
    // Tests check that it is empty to show that no page complained.
    MessageRecorder messages;
};

TEST_F(PartPropertyEditorsTest, ADoubleClickedBarcodeTakesItsNewCodeAndPlaceOnOkOnly) {
    MakeView(800, 600);
    CVxBarcodeParts* barcode = Add(MadeBarcode());
    const DRect before = PartFrameBox(*barcode);
    const DRect placed = PlacedBoxOf(before, 0.0);
    // The click goes to the middle of the barcode, converted to view pixels. It is computed once
    // for both passes, which holds because the first pass cancels and must leave the barcode where
    // it was.
    const POINT at = ToDevice((placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2);

    // Cancel comes first on purpose: its checks need an empty undo history and an unmodified
    // document, which the OK pass then changes.
    for (const bool ok : {false, true}) {
        CString caption;
        // Starts at a value the page is not expected to hold, so a sheet that never opened fails
        // the check below instead of passing as 0.
        int sizeEditable = -1;
        SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
            sheet.GetWindowText(caption);
            EXPECT_EQ(sheet.GetPageCount(), 2);
            sizeEditable = PositionOf(sheet)->sizeEditable;
            // The new code has twelve digits like the old one, which is why the width can be
            // expected to stay the same after OK.
            sheet.GetPage(0)->SetDlgItemText(IDC_BARCODE_CODE, "451234567890");
            // Leaving the barcode page keeps its values for OK.
            EXPECT_TRUE(sheet.GetActivePage()->OnKillActive())
                << (messages.texts.empty() ? "" : messages.texts.back());
            // Typed after the barcode page was left, so that on OK both pages have stored their
            // values: the first through OnKillActive above, this one through Leave.
            TypePosition(sheet, IDC_POSITION_LEFT, "50");
            PositionOf(sheet)->CheckDlgButton(IDC_POSITION_NO_PRINT, BST_CHECKED);
            return ok ? Leave(sheet) : INT_PTR{IDCANCEL};
        });
        // Each pass starts with nothing selected. The four messages are the ones Windows sends for
        // a double click: down, up, double click in place of the second down, up.
        view->GetCurrentBlock()->Deselect(nullptr);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        EXPECT_EQ(caption, "ﾊﾞｰｺｰﾄﾞ"_sj) << "the sheet opened";
        EXPECT_EQ(sizeEditable, 0) << "the size follows the code";
        if (!ok) {
            // After Cancel the code, the place, the print flag, the undo history and the modified
            // flag must all be untouched, although both pages had taken new values by then.
            EXPECT_EQ(barcode->data, CString("490123456789"));
            EXPECT_DOUBLE_EQ(PartFrameBox(*barcode).left, before.left);
            EXPECT_EQ(barcode->noPrint, 0);
            EXPECT_FALSE(CanUndo());
            EXPECT_FALSE(Modified());
            continue;
        }
        EXPECT_EQ(barcode->data, CString("451234567890"));
        const DRect after = PartFrameBox(*barcode);
        EXPECT_NEAR(after.right - after.left, before.right - before.left, 1e-6);
        // 50 mm typed is 500 tenths from the cell's left edge. The tolerance here is 0.1 mm, one
        // step of the page's display.
        EXPECT_NEAR(after.left, kOriginX + 500, 1.0) << "placed at the typed X";
        EXPECT_EQ(barcode->noPrint, 1);
        EXPECT_TRUE(Modified());
        // A single Undo has to empty the history. If the new code and the new place were recorded
        // separately, a second step would remain and the next line would fail.
        view->GetEvent().Undo();
        EXPECT_FALSE(CanUndo()) << "one snapshot";
    }
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(PartPropertyEditorsTest, AQRCodeTakesTheSideOfItsSymbolWhateverSizeIsTyped) {
    MakeView(800, 600);
    // The frame starts as an oblong of 400 by 100, so a square result shows that the sheet gave
    // the part a new size and did not just keep the old one.
    auto* code = Add(PartWithPoints<CVxQRcodeParts>({kOriginX + 100, kOriginY + 100},
                                                    {kOriginX + 500, kOriginY + 200}));
    code->qrData.name = "ABC";
    code->qrData.reading = "ｴｰﾋﾞｰｼｰ"_sj;
    code->qrData.tel1 = "0312345678";
    Select(code);
    int sizeEditable = -1;
    SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
        EXPECT_EQ(Caption(sheet), "QRｺｰﾄﾞ"_sj);
        sizeEditable = PositionOf(sheet)->sizeEditable;
        // 99 mm would be 990 tenths. The width field accepts the text, yet the part sizes itself
        // by its symbol, so the checks below want equal sides that stay under 990 and a left edge
        // that has not moved.
        TypePosition(sheet, IDC_POSITION_WIDTH, "99");
        return Leave(sheet);
    });
    Properties();
    EXPECT_EQ(sizeEditable, 1);
    const DRect box = PartFrameBox(*code);
    EXPECT_NEAR(box.right - box.left, box.bottom - box.top, 1e-6) << "square again";
    EXPECT_LT(box.right - box.left, 990.0);
    EXPECT_NEAR(box.left, kOriginX + 100, 1e-6);
    EXPECT_TRUE(CanUndo());
    // Calling front() on an empty list would be an error, but Google Test evaluates the streamed
    // message only when the expectation has failed, and then the list has at least one text.
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
}

TEST_F(PartPropertyEditorsTest, ANumberingFieldTakesItsNewStartFromItsSheet) {
    MakeView(800, 600);
    auto* numbering = Add(PartWithPoints<CVxNumberingParts>({kOriginX + 100, kOriginY + 100},
                                                            {kOriginX + 300, kOriginY + 160}));
    numbering->startText = "1";
    numbering->formatText = "####";
    numbering->textStyle.size = 120;
    Select(numbering);
    SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
        EXPECT_EQ(Caption(sheet), "ﾅﾝﾊﾞﾘﾝｸﾞ"_sj);
        EXPECT_EQ(sheet.GetPageCount(), 3);
        // The start number is typed on the page that is active when the sheet opens, so Leave
        // alone is enough to store it.
        sheet.GetActivePage()->SetDlgItemText(IDC_NUMBERING_START, "25");
        return Leave(sheet);
    });
    Properties();
    EXPECT_EQ(numbering->startText, CString("25"));
    // The displayed text is derived from the start and the format. It has to be worked out again
    // on OK, or the part would go on drawing the number it had before.
    EXPECT_EQ(numbering->displayText, CString("25"));
    EXPECT_TRUE(CanUndo());
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
}

TEST_F(PartPropertyEditorsTest, ATableGetsANewColumnCountAndKeepsItsPrintFlagUnlessChanged) {
    MakeView(800, 600);
    CVxHyouParts* table = AddTable();
    // Set before the sheet opens, to a value other than the usual 0. The page must show it and,
    // since the test never touches the box, hand it back unchanged.
    table->noPrint = 1;
    Select(table);
    int shownNoPrint = -1;
    SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
        EXPECT_EQ(Caption(sheet), "表罫線"_sj);
        shownNoPrint = PositionOf(sheet)->noPrint;
        sheet.GetActivePage()->SetDlgItemText(IDC_HYOU_COLS, "3");
        // Stores the new column count before the position page becomes active. The row count was
        // not typed and has to stay at 2.
        EXPECT_TRUE(sheet.GetActivePage()->OnKillActive());
        TypePosition(sheet, IDC_POSITION_LEFT, "20");
        return Leave(sheet);
    });
    Properties();
    EXPECT_EQ(shownNoPrint, 1);
    EXPECT_EQ(table->GetCols(), 3);
    EXPECT_EQ(table->GetRows(), 2);
    EXPECT_EQ(table->noPrint, 1);
    EXPECT_NEAR(PartFrameBox(*table).left, kOriginX + 200, 1e-6);
    EXPECT_TRUE(CanUndo());
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(PartPropertyEditorsTest, ATableInInnerEditOpensTheCellDialogInsteadOfTheSheet) {
    MakeView(800, 600);
    CVxHyouParts* table = AddTable();
    Select(table);
    // With inner editing on, the properties command is about the cells and no longer about the
    // table as a whole, so it must take the other path.
    view->SetFineSelect(1);
    int sheets = 0;
    // Stays in place only to count: should a property sheet open by mistake, it is cancelled at
    // once instead of blocking the test, and the count checked at the end gives it away.
    SheetAnswer answer([&](CPropertySheet&) -> INT_PTR {
        ++sheets;
        return IDCANCEL;
    });
    // Cancel before OK, because the undo history has to be still empty after the first pass and
    // filled after the second.
    for (const int button : {IDCANCEL, IDOK}) {
        int dialogs = 0;
        // The cell dialog is not a property sheet and runs its own modal loop inside Properties(),
        // so the answer must come from within that loop. The timer fires there every 10 ms,
        // ignores any modal window that is not the cell dialog and presses the wanted button once
        // the dialog is up.
        QTimer answerDialog;
        answerDialog.setInterval(10);
        QObject::connect(&answerDialog, &QTimer::timeout, [&] {
            if (auto* cell = dynamic_cast<CHyouCellDialog*>(
                    CWnd::FromWidget(QApplication::activeModalWidget()))) {
                ++dialogs;
                cell->SendMessage(WM_COMMAND, static_cast<WPARAM>(button), 0);
            }
        });
        answerDialog.start();
        Properties();
        EXPECT_EQ(dialogs, 1) << button;
        EXPECT_EQ(CanUndo(), button == IDOK) << button;
    }
    EXPECT_EQ(sheets, 0);
}

TEST_F(PartPropertyEditorsTest, AGroupShowsItsSizeAsTextOnlyWhenAChildIsAPlainOrArtText) {
    MakeView(800, 600);
    // sizeEditable is the value expected on the position page: 1 when width and height can be
    // typed, 0 when they are shown as text. One art text among the children is enough to turn it
    // to 0.
    const struct {
        const char* name;
        bool withArtText;
        int sizeEditable;
    } cases[] = {{"figures only", false, 1}, {"with art text", true, 0}};
    for (const auto& c : cases) {
        auto group = std::make_unique<CVxGroupParts>();
        CVxPartsPtrList children;
        // The list holds raw pointers, so each child is released from its unique pointer here and
        // belongs to the group after AddParts.
        children.AddTail(PartWithPoints<CVxFigParts>({kOriginX + 100, kOriginY + 100},
                                                     {kOriginX + 200, kOriginY + 200})
                             .release());
        if (c.withArtText) {
            children.AddTail(PartWithPoints<CVxArtTextParts>({kOriginX + 200, kOriginY + 200},
                                                             {kOriginX + 300, kOriginY + 300})
                                 .release());
        } else {
            children.AddTail(PartWithPoints<CVxFigParts>({kOriginX + 200, kOriginY + 200},
                                                         {kOriginX + 300, kOriginY + 300})
                                 .release());
        }
        group->AddParts(children);
        CVxGroupParts* added = Add(std::move(group));
        Select(added);
        int sizeEditable = -1;
        int angleShown = -1;
        SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
            EXPECT_EQ(Caption(sheet), "グループ"_sj);
            EXPECT_EQ(sheet.GetPageCount(), 1);
            sizeEditable = PositionOf(sheet)->sizeEditable;
            angleShown = PositionOf(sheet)->angleEditable;
            // Typing is done directly, without switching pages, because the position page is the
            // sheet's only page and so already active. In the case with an art text nothing is
            // typed.
            if (c.sizeEditable != 0) {
                PositionOf(sheet)->SetDlgItemText(IDC_POSITION_WIDTH, "30");
            }
            return Leave(sheet);
        });
        Properties();
        EXPECT_EQ(sizeEditable, c.sizeEditable) << c.name;
        EXPECT_EQ(angleShown, 0) << c.name;
        const DRect box = PartFrameBox(*added);
        // The children span from 100 to 300, so the group starts 200 wide. The typed 30 mm makes
        // it 300; with an art text it must still be 200.
        EXPECT_NEAR(box.right - box.left, c.sizeEditable != 0 ? 300.0 : 200.0, 1e-6) << c.name;
        EXPECT_NEAR(box.left, kOriginX + 100, 1e-6) << c.name;
    }
}

TEST_F(PartPropertyEditorsTest, AMetafileTakesItsTypedSizeUnturnedWithTheRotationHidden) {
    MakeView(800, 600);
    auto* metafile = Add(PartWithPoints<CVxWmfParts>({kOriginX + 100, kOriginY + 100},
                                                     {kOriginX + 300, kOriginY + 200}));
    Select(metafile);
    int angleShown = -1;
    SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
        EXPECT_EQ(Caption(sheet), "メタファイル"_sj);
        angleShown = PositionOf(sheet)->angleEditable;
        // 25 mm is 250 tenths, against the 200 the part starts with. The left edge is checked as
        // well, since a new size must grow the part from its upper left corner.
        PositionOf(sheet)->SetDlgItemText(IDC_POSITION_WIDTH, "25");
        return Leave(sheet);
    });
    Properties();
    EXPECT_EQ(angleShown, 0);
    const DRect box = PartFrameBox(*metafile);
    EXPECT_NEAR(box.right - box.left, 250.0, 1e-6);
    EXPECT_NEAR(box.left, kOriginX + 100, 1e-6);
    EXPECT_TRUE(CanUndo());
}

TEST_F(PartPropertyEditorsTest, TextsAndLabelsOpenTheTextSheetAndTakeTheTypedPlaceOnOk) {
    MakeView(800, 600);
    const struct {
        const char* name;
        // The table keeps owning these parts while the block also points to them. That is why they
        // do not go through Add, and why they are taken out with RemovePart(text, false) before
        // the table is destroyed; otherwise the same part could be deleted twice.
        std::unique_ptr<CVexaTextParts> part;
        const char* caption;
    } cases[] = {
        {"decorated text", std::make_unique<CVexaTextParts>(), "文字の設定"},
        {"year label", std::make_unique<CVexaYearParts>(), "年の設定"},
    };
    for (const auto& c : cases) {
        CVexaTextParts* text = c.part.get();
        text->m_text = "ABC";
        text->SetFrame(kOriginX + 100, kOriginY + 100, kOriginX + 400, kOriginY + 200);
        view->GetCurrentBlock()->AddPart(text);
        Select(text);
        // The OK pass of the case before leaves an undo step and a modified document. Both are
        // cleared so that the cancel pass of the next part starts from nothing.
        view->GetEvent().ClearUndoRedo();
        design.document->SetModifiedFlag(FALSE);
        for (const bool ok : {false, true}) {
            CString caption;
            int sizeEditable = -1;
            SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
                sheet.GetWindowText(caption);
                sizeEditable = PositionOf(sheet)->sizeEditable;
                TypePosition(sheet, IDC_POSITION_LEFT, "30");
                return ok ? Leave(sheet) : INT_PTR{IDCANCEL};
            });
            // Remembers the counter so that only updates caused by this sheet count: OK must
            // refresh the text bar, Cancel must not.
            const int textBarUpdates = host.textBarUpdates;
            Properties();
            EXPECT_EQ(caption, CString(cp932::FromUtf8(c.caption))) << c.name;
            EXPECT_EQ(sizeEditable, 0) << c.name;
            EXPECT_EQ(CanUndo(), ok) << c.name;
            EXPECT_EQ(Modified(), ok) << c.name;
            // The place on the page is that of the part as it stands on the paper, so the frame is
            // compared after its angle is applied: 30 mm typed is 300 tenths after OK, and the
            // starting 100 remains after Cancel.
            EXPECT_NEAR(PlacedBoxOf(PartFrameBox(*text), text->GetAngle()).left,
                        kOriginX + (ok ? 300 : 100), 1e-6)
                << c.name;
            EXPECT_EQ(host.textBarUpdates > textBarUpdates, ok) << c.name;
        }
        view->GetCurrentBlock()->RemovePart(text, false);
    }
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
}

// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT_DIR naming a
// folder): a barcode's property sheet opened by a double click is photographed there.
TEST_F(PartPropertyEditorsTest, Screenshot) {
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0') {
        GTEST_SKIP() << "VX_SCREENSHOT_DIR names the folder for the pictures";
    }
    MakeView(800, 600);
    CVxBarcodeParts* barcode = Add(MadeBarcode());
    const DRect box = PartFrameBox(*barcode);
    const POINT at = ToDevice((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    bool saved = false;
    SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
        sheet.ShowWindow(SW_SHOW);
        // Showing and laying out widgets takes several rounds of the event loop. Without them the
        // picture could be taken before the page has been painted.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
        saved = sheet.GetWidget()->grab().save(
            QString::fromStdString(std::string(dir) + "/barcode-properties.png"));
        sheet.SetActivePage(1);
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
        sheet.GetWidget()->grab().save(
            QString::fromStdString(std::string(dir) + "/barcode-position.png"));
        return IDCANCEL;
    });
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(saved);
}

// A double-clicked text bent as a block on the sheet's deformation tab keeps the bend after OK.
// Under a display with VX_SCREENSHOT_DIR set, the tab is photographed there.
TEST_F(PartPropertyEditorsTest, ADoubleClickedTextTakesTheDeformationChosenOnItsTab) {
    MakeView(800, 600);
    auto* text = Add(std::make_unique<CVexaTextParts>());
    text->m_text = SJ("春のセール");
    text->m_decoration.size = 360;
    text->m_decoration.letterFill.type = 1;
    // Set to 70 beforehand to show that choosing a mode and a pattern on the tab leaves the amount
    // alone.
    text->m_deformation.amount = 70;
    text->SetFrame(kOriginX + 100, kOriginY + 100, kOriginX + 600, kOriginY + 200);
    const DRect box = PartFrameBox(*text);
    const POINT at = ToDevice((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    SheetAnswer answer([&](CPropertySheet& shown) -> INT_PTR {
        // A cast to a reference throws when the sheet is of another class, so the test stops here
        // instead of working on the wrong pages.
        auto& sheet = dynamic_cast<CFontSheet&>(shown);
        sheet.ShowWindow(SW_SHOW);
        sheet.SetActivePage(&sheet.DeformationPage());
        CFontHenkeiPage& page = sheet.DeformationPage();
        // click() on the button raises the same signals as a user's click, so the page switches
        // its mode by its own handler.
        qobject_cast<QAbstractButton*>(page.GetDlgItem(IDC_HENKEI_BLOCK)->GetWidget())->click();
        const RECT grid = page.GridRect();
        // One and a half cells from the left edge is the middle of the second column, and 3 pixels
        // down is in the first row. With cells 40 wide the click lands at 60, between 40 and 80,
        // which is pattern 1 counted from 0.
        const int cell = (grid.right - grid.left) / CFontHenkeiPage::kColumns;
        page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                         MAKELPARAM(grid.left + cell * 3 / 2, grid.top + 3));
        if (dir != nullptr && *dir != '\0') {
            for (int i = 0; i < 20; ++i) {
                QCoreApplication::processEvents();
            }
            sheet.GetWidget()->grab().save(
                QString::fromStdString(std::string(dir) + "/text-deformation-tab.png"));
        }
        // Goes through the sheet's own OK button, so the choice passes through its normal handling
        // before the sheet is closed.
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return INT_PTR{IDOK};
    });
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(text->m_deformation.mode, 3);
    EXPECT_EQ(text->m_deformation.patternIndex, 1);
    EXPECT_EQ(text->m_deformation.amount, 70);
    EXPECT_TRUE(CanUndo());
}

// Leaves the figure sheet with OK as its button does: the pages are collected into the sheet.
INT_PTR FigureOk(CPropertySheet& sheet) {
    sheet.SendMessage(WM_COMMAND, IDOK, 0);
    return IDOK;
}

TEST_F(PartPropertyEditorsTest, AFigureOpensItsKindsPagesAndTakesTheLineOnOkOnly) {
    MakeView(800, 600);
    // shapePage tells whether the kind has settings of its own shape. The rounded rectangle shares
    // its title with the plain one and differs from it by that page alone.
    struct Case {
        const char* name;
        int kind;
        const char* caption;
        bool shapePage;
    };
    const Case cases[] = {
        {"rectangle", CVxFigParts::kRectangle, "四角形", false},
        {"rounded rectangle", CVxFigParts::kRoundRect, "四角形", true},
        {"ellipse", CVxFigParts::kEllipse, "円", false},
        {"bow", CVxFigParts::kBow, "扇形", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* fig = Add(PartWithPoints<CVxFigParts>({kOriginX + 100, kOriginY + 100},
                                                    {kOriginX + 300, kOriginY + 200}));
        fig->m_kind = c.kind;
        fig->m_line.colour = RGB(0, 0, 0);
        Select(fig);
        // The same figure goes through both passes, so Cancel has to come first: it expects the
        // black line and the transparency of 0 that the OK pass replaces.
        for (const bool ok : {false, true}) {
            SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
                auto* figureSheet = dynamic_cast<CFigureSheet*>(&sheet);
                EXPECT_NE(figureSheet, nullptr);
                // EXPECT_NE lets the code run on, and the ASSERT forms cannot be used in a
                // function that returns a value, so the null pointer is handled here by cancelling
                // the sheet.
                if (figureSheet == nullptr) {
                    return IDCANCEL;
                }
                EXPECT_EQ(Caption(sheet), CString(SJ(c.caption)));
                EXPECT_EQ(figureSheet->HasPage(figureSheet->ShapePage()), c.shapePage);
                EXPECT_TRUE(figureSheet->HasPage(figureSheet->PaintPage()));
                EXPECT_EQ(sheet.GetPageCount(), c.shapePage ? 5 : 4);
                EXPECT_TRUE(figureSheet->editsTransparency);
                // Writes to the fields of two pages without activating either. They reach the
                // figure only if OK collects every page, which FigureOk makes it do.
                figureSheet->LinePage().colour = RGB(200, 0, 0);
                figureSheet->PaintPage().transparency = 55;
                return ok ? FigureOk(sheet) : INT_PTR{IDCANCEL};
            });
            Properties();
            EXPECT_EQ(fig->m_line.colour, ok ? RGB(200, 0, 0) : RGB(0, 0, 0)) << ok;
            EXPECT_EQ(fig->transparency, ok ? 55 : 0) << ok;
        }
        EXPECT_TRUE(CanUndo());
    }
}

TEST_F(PartPropertyEditorsTest, APolylineWithoutHeightKeepsThatAxisWhenSized) {
    MakeView(800, 600);
    auto poly = std::make_unique<CVxPolyParts>();
    // Three points on one level: 200 wide and 0 high. Sizing works by a factor of new over old,
    // which is 400 / 200 = 2 across but has no value down, 50 / 0.
    const DPoint pts[3] = {{kOriginX + 100, kOriginY + 100},
                           {kOriginX + 200, kOriginY + 100},
                           {kOriginX + 300, kOriginY + 100}};
    poly->SetPoints(pts, 3);
    CVxPolyParts* part = Add(std::move(poly));
    Select(part);
    SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
        EXPECT_EQ(Caption(sheet), "連続直線"_sj);
        EXPECT_EQ(PositionOf(sheet)->angleEditable, 0);
        TypePosition(sheet, IDC_POSITION_WIDTH, "40");
        TypePosition(sheet, IDC_POSITION_HEIGHT, "5");
        return FigureOk(sheet);
    });
    Properties();
    const DRect box = PartFrameBox(*part);
    EXPECT_NEAR(box.right - box.left, 400.0, 1e-6);
    EXPECT_NEAR(box.bottom - box.top, 0.0, 1e-6) << "no height to scale: the axis stays";
    // A factor taken from the missing height would leave infinite or undefined coordinates, so one
    // point is checked to be an ordinary number as well.
    EXPECT_TRUE(std::isfinite(part->GetPoints()[2].x));
}

TEST_F(PartPropertyEditorsTest, FigureSettingsOverALineAndARectangleHasNoFillPage) {
    MakeView(800, 600);
    auto* line = Add(PartWithPoints<CVxLineParts>({kOriginX + 100, kOriginY + 100},
                                                  {kOriginX + 300, kOriginY + 100}));
    auto* rect = Add(PartWithPoints<CVxFigParts>({kOriginX + 100, kOriginY + 200},
                                                 {kOriginX + 300, kOriginY + 300}));
    rect->m_kind = CVxFigParts::kRectangle;
    // The two widths differ so that the line page has no common value to show. Its width text must
    // then be empty, and an empty width on OK must leave 3 and 7 as they are.
    line->m_line.width = 3.0;
    rect->m_line.width = 7.0;
    view->GetCurrentBlock()->Deselect(nullptr);
    view->GetCurrentBlock()->Select(line, 0);
    // The second argument of 1 adds the rectangle to the selection, where the 0 above started it
    // with the line. The sheet must offer only what both parts have, hence no fill page and no
    // shape page.
    view->GetCurrentBlock()->Select(rect, 1);
    for (const bool ok : {false, true}) {
        SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
            auto* figureSheet = dynamic_cast<CFigureSheet*>(&sheet);
            EXPECT_NE(figureSheet, nullptr);
            if (figureSheet == nullptr) {
                return IDCANCEL;
            }
            EXPECT_EQ(Caption(sheet), "図形の設定"_sj);
            EXPECT_FALSE(figureSheet->HasPage(figureSheet->PaintPage()));
            EXPECT_FALSE(figureSheet->HasPage(figureSheet->ShapePage()));
            EXPECT_EQ(figureSheet->LinePage().widthText, CString()) << "widths differ";
            figureSheet->LinePage().colour = RGB(0, 120, 0);
            return ok ? FigureOk(sheet) : INT_PTR{IDCANCEL};
        });
        view->SendMessage(WM_COMMAND, ID_FIGURE_SETTINGS, 0);
        for (CVxParts* part : {static_cast<CVxParts*>(line), static_cast<CVxParts*>(rect)}) {
            // Lines and figures each have an m_line of their own, so the class is asked first. The
            // cast to a figure in the other branch holds because the loop visits just these two
            // parts.
            const LineAttr& attr = dynamic_cast<CVxLineParts*>(part) != nullptr
                                       ? static_cast<CVxLineParts*>(part)->m_line
                                       : static_cast<CVxFigParts*>(part)->m_line;
            EXPECT_EQ(attr.colour == RGB(0, 120, 0), ok);
        }
        EXPECT_EQ(line->m_line.width, 3.0) << "an undecided width stays each part's own";
        EXPECT_EQ(rect->m_line.width, 7.0);
    }
}

} // namespace

TEST_F(PartPropertyEditorsTest, ACalendarTakesItsSettingsAndTypedSizeWithItsAngleKept) {
    MakeView(800, 600);
    auto* calendar = Add(PartWithPoints<CVxCalendarParts>({kOriginX + 100, kOriginY + 100},
                                                          {kOriginX + 400, kOriginY + 400}));
    // The angle cannot be typed on this sheet, so it must survive both the new settings and the
    // new width. The draw points are worked out again because they depend on it.
    calendar->SetAngle(30.0);
    calendar->UpdateDrawPoints();
    calendar->style.year = 2025;
    Select(calendar);
    int angleShown = -1;
    int pages = 0;
    SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
        EXPECT_EQ(Caption(sheet), "カレンダー"_sj);
        pages = sheet.GetPageCount();
        angleShown = PositionOf(sheet)->angleEditable;
        // Changes the sheet's working copy, not the part. The part gets the new year only when OK
        // copies the settings back.
        dynamic_cast<CCalendarSheet&>(sheet).Working().style.year = 2030;
        TypePosition(sheet, IDC_POSITION_WIDTH, "40");
        return Leave(sheet);
    });
    Properties();
    EXPECT_EQ(pages, 5) << "the position page last";
    EXPECT_EQ(angleShown, 0);
    EXPECT_EQ(calendar->style.year, 2030);
    EXPECT_DOUBLE_EQ(calendar->GetAngle(), 30.0);
    const DRect box = PartFrameBox(*calendar);
    // The typed 40 mm applies to the frame before it is turned: the box grows from 300 to 400
    // although the calendar stands at 30 degrees.
    EXPECT_NEAR(box.right - box.left, 400.0, 1e-6);
    EXPECT_TRUE(CanUndo());
    EXPECT_TRUE(Modified());
}

// OK with nothing typed on the 位置 page changes nothing however often it is given, and what is
// typed there is kept, for every kind of part with the page; each starts off the 0.1 mm grid
// in place and size, as a part centred in its cell or drawn at a zoom does: 274.5 wide shows
// as 27.4 or 27.5, 20.5 high as 2.0 or 2.1, and neither is a change.
TEST_F(PartPropertyEditorsTest, OkWithNothingTypedChangesNothingAndATypedPlaceAndSizeStay) {
    MakeView(800, 600);
    const DPoint a{kOriginX + 318.45, kOriginY + 437.55};
    const DPoint b{a.x + 274.5, a.y + 20.5};
    // Shifts a finished part so that the upper left corner of its frame is at a. It serves parts
    // whose size comes from their contents or their curve, which cannot simply be given the two
    // corners.
    const auto moved = [&a](std::unique_ptr<CVxParts> part) {
        const DRect box = PartFrameBox(*part);
        part->MoveBy(a.x - box.left, a.y - box.top);
        return part;
    };
    const auto text = [&a, &b](std::unique_ptr<CVexaTextParts> part) {
        part->m_text = "ABC";
        part->SetFrame(a.x, a.y, b.x, b.y);
        return std::unique_ptr<CVxParts>(std::move(part));
    };
    // A line's box is its own, whatever way it leans.
    const auto placed = [](CVxParts& part) {
        const bool line = dynamic_cast<CVxLineParts*>(&part) != nullptr;
        return PlacedBoxOf(PartFrameBox(part), line ? 0.0 : part.GetAngle());
    };
    // takesSize: the typed width is the part's; a table and a QR code size themselves by their
    // contents. sheet: the part has the page; a plain text has no sheet at all.
    const struct {
        const char* name;
        // A function rather than a finished part, so each part is made only when its turn comes.
        // That matters for the barcode, whose making runs a sheet of its own that must be over
        // before the answers below are set up.
        std::function<std::unique_ptr<CVxParts>()> make;
        bool takesSize = true;
        bool sheet = true;
    } cases[] = {
        {"rectangle", [&] { return PartWithPoints<CVxFigParts>(a, b); }},
        {"line", [&] { return PartWithPoints<CVxLineParts>(a, b); }},
        {"polygon",
         [&] {
             auto polygon = std::make_unique<CVxPolyParts>();
             // The middle and last points are chosen to reach b.x and b.y, so the polygon's box is
             // still 274.5 by 20.5.
             const DPoint pts[3] = {a, {b.x, a.y + 10.25}, {a.x + 100.25, b.y}};
             polygon->SetPoints(pts, 3);
             return std::unique_ptr<CVxParts>(std::move(polygon));
         }},
        {"curve",
         [&] {
             auto curve = std::make_unique<CVxBezierParts>();
             curve->AddPoint(a.x, a.y);
             curve->AddPoint(b.x, b.y);
             return moved(std::move(curve));
         }},
        {"photo", [&] { return PartWithPoints<CVexaPhotoParts>(a, b); }},
        {"illustration", [&] { return PartWithPoints<CVxImageParts>(a, b); }},
        {"calendar",
         [&] {
             auto calendar = PartWithPoints<CVxCalendarParts>(a, b);
             calendar->style.year = 2025;
             return std::unique_ptr<CVxParts>(std::move(calendar));
         }},
        {"table",
         [&] {
             auto table = std::make_unique<CVxHyouParts>();
             table->Create(DefaultHyouAttrRecord(), DPoint{b.x - a.x, b.y - a.y});
             const DPoint corners[2] = {a, b};
             table->SetPoints(corners, 2);
             table->UpdateDrawPoints();
             return std::unique_ptr<CVxParts>(std::move(table));
         },
         false},
        {"metafile", [&] { return PartWithPoints<CVxWmfParts>(a, b); }},
        {"group",
         [&] {
             auto group = std::make_unique<CVxGroupParts>();
             CVxPartsPtrList children;
             // The first child starts at a and the second ends at b, so the group's box is the
             // same 274.5 by 20.5 as that of the single parts.
             children.AddTail(PartWithPoints<CVxFigParts>(a, {a.x + 100, a.y + 10}).release());
             children.AddTail(PartWithPoints<CVxFigParts>({a.x + 100, a.y + 10}, b).release());
             group->AddParts(children);
             return std::unique_ptr<CVxParts>(std::move(group));
         }},
        {"barcode", [&] { return moved(MadeBarcode()); }},
        {"QR code",
         [&] {
             auto code = PartWithPoints<CVxQRcodeParts>(a, b);
             code->qrData.name = "ABC";
             code->qrData.reading = "ｴｰﾋﾞｰｼｰ"_sj;
             code->qrData.tel1 = "0312345678";
             // Brings the frame to the square of its symbol beforehand. Otherwise the first OK
             // would do so, and the test would take that for an unwanted change.
             code->RestoreStandardRatio();
             return moved(std::move(code));
         },
         false},
        {"numbering",
         [&] {
             auto numbering = PartWithPoints<CVxNumberingParts>(a, b);
             numbering->startText = "1";
             numbering->formatText = "####";
             numbering->textStyle.size = 120;
             return std::unique_ptr<CVxParts>(std::move(numbering));
         }},
        {"decorated text", [&] { return text(std::make_unique<CVexaTextParts>()); }},
        {"year label", [&] { return text(std::make_unique<CVexaYearParts>()); }},
        {"month label", [&] { return text(std::make_unique<CVexaMonthParts>()); }},
        {"plain text",
         [&] {
             auto plain = std::make_unique<CVxTextParts>();
             plain->SetFrameRect(a.x, a.y, b.x, b.y);
             return std::unique_ptr<CVxParts>(std::move(plain));
         },
         true, false},
    };
    for (const auto& c : cases) {
        CVxParts* part = Add(c.make());
        Select(part);
        int sheets = 0;
        // OK with nothing typed, as often as asked: the box stays the expected one; a typed
        // place shows back as typed (x and y, when given).
        const auto untouchedOks = [&](int oks, const DRect& expected, const char* when,
                                      const char* x = nullptr, const char* y = nullptr) {
            for (int ok = 1; ok <= oks; ++ok) {
                CString shown[4];
                SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
                    ++sheets;
                    EXPECT_TRUE(sheet.SetActivePage(sheet.GetPageCount() - 1));
                    const int ids[4] = {IDC_POSITION_LEFT, IDC_POSITION_TOP, IDC_POSITION_WIDTH,
                                        IDC_POSITION_HEIGHT};
                    for (int i = 0; i < 4; ++i) {
                        PositionOf(sheet)->GetDlgItemText(ids[i], shown[i]);
                    }
                    return FigureOk(sheet);
                });
                Properties();
                const DRect box = placed(*part);
                const std::string at = std::string(c.name) + ", " + when + " OK " +
                                       std::to_string(ok) + " (" + shown[0].c_str() + ", " +
                                       shown[1].c_str() + ", " + shown[2].c_str() + " x " +
                                       shown[3].c_str() + ")";
                EXPECT_NEAR(box.left, expected.left, 1e-9) << at;
                EXPECT_NEAR(box.top, expected.top, 1e-9) << at;
                EXPECT_NEAR(box.right, expected.right, 1e-9) << at;
                EXPECT_NEAR(box.bottom, expected.bottom, 1e-9) << at;
                if (x != nullptr && c.sheet) {
                    EXPECT_EQ(shown[0], CString(x)) << at;
                    EXPECT_EQ(shown[1], CString(y)) << at;
                }
            }
        };
        untouchedOks(2, placed(*part), "as made,");

        int sizeEditable = 0;
        {
            SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
                ++sheets;
                sizeEditable = PositionOf(sheet)->sizeEditable;
                TypePosition(sheet, IDC_POSITION_LEFT, "20");
                TypePosition(sheet, IDC_POSITION_TOP, "10");
                if (sizeEditable != 0) {
                    // 27.6 is neither of the roundings of 27.45 that the page may show, so it
                    // counts as a real change whichever of them stood there.
                    TypePosition(sheet, IDC_POSITION_WIDTH, "27.6");
                }
                return FigureOk(sheet);
            });
            Properties();
        }
        const DRect typed = placed(*part);
        if (c.sheet) {
            EXPECT_NEAR(typed.left, kOriginX + 200, 1e-6) << c.name;
            EXPECT_NEAR(typed.top, kOriginY + 100, 1e-6) << c.name;
            // Both conditions are needed: a QR code offers the field but ignores the number, while
            // a text or a barcode shows its size without a field to type in.
            if (sizeEditable != 0 && c.takesSize) {
                EXPECT_NEAR(typed.right - typed.left, 276.0, 1e-6) << c.name;
            }
        }
        // Starts from the box as it is after typing, so the typed place must hold through three
        // more OKs. The page shows one decimal, hence 20.0 for the 20 that was typed.
        untouchedOks(3, typed, "typed,", "20.0", "10.0");
        // Two sheets as made, one for typing and three afterwards make six. The plain text must
        // open none at all.
        EXPECT_EQ(sheets, c.sheet ? 6 : 0) << c.name;
        view->GetCurrentBlock()->Deselect(nullptr);
        // Each part is taken out, after being deselected, so that the next one stands alone in the
        // block.
        view->GetCurrentBlock()->RemovePart(part, true);
    }
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
}

// On a user paper of 1030 x 1456 mm, a rectangle 1200 mm down its cell keeps a sheet it can
// leave: the page refuses only a place its saved design could not be read back with, and
// names the range that place may take.
TEST_F(PartPropertyEditorsTest, APartFarDownATallUserPaperIsEditedThroughItsPositionPage) {
    MakeView(800, 600, PlainPaper(10300.0, 14560.0));
    const DPoint corner = view->CellOrigin();
    // Half of 14560 is 7280, with the sign of the upper edge. An ASSERT, because the places below
    // mean nothing if the view was not made on this paper.
    ASSERT_DOUBLE_EQ(corner.y, -7280.0);
    auto* fig = Add(PartWithPoints<CVxFigParts>({corner.x + 100, corner.y + 12000},
                                                {corner.x + 300, corner.y + 12100}));
    Select(fig);
    CString shownY;
    bool leftUntouched = false;
    bool refusedFarRight = true;
    SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
        EXPECT_TRUE(sheet.SetActivePage(sheet.GetPageCount() - 1));
        shownY = PositionOf(sheet)->topText;
        // Trying to go to the first page is how the test asks the position page whether it can be
        // left: the switch fails when the page refuses its values. At 1200 mm down, with nothing
        // typed, it has to let go.
        leftUntouched = sheet.SetActivePage(0) != FALSE;
        // One tenth beyond the upper limit of 10495 that the message names, so the check sits
        // right at the edge of the range.
        TypePosition(sheet, IDC_POSITION_LEFT, "10495.1");
        refusedFarRight = sheet.SetActivePage(0) == FALSE;
        // Puts an allowed value in place of the refused one; with 10495.1 still in the field the
        // page could not be left and OK would not get through.
        TypePosition(sheet, IDC_POSITION_LEFT, "10");
        TypePosition(sheet, IDC_POSITION_TOP, "1400");
        return FigureOk(sheet);
    });
    Properties();
    EXPECT_EQ(shownY, CString("1200.0"));
    EXPECT_TRUE(leftUntouched) << "the page as it opened is left";
    EXPECT_TRUE(refusedFarRight);
    // Exactly one message is expected, from the refused place. Leaving the page untouched and the
    // final OK must not add another.
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"位置は -9485～10495mm の範囲で指定してください。"});
    const DRect box = PartFrameBox(*fig);
    // 1400 mm is 14000 tenths below the cell's upper edge, still on the paper of 14560 but far
    // beyond what an A4 sheet could hold.
    EXPECT_NEAR(box.top, corner.y + 14000, 1e-6) << "the typed place is taken";
    EXPECT_NEAR(box.left, corner.x + 100, 1e-6);
}
