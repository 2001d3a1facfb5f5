// The material picker over a scripted browser and scripted sheets: what each result code of
// the browser becomes, the frame settings loop, and the background details.
#include "app/MaterialPicker.h"

#include "browser/ViewerPageKinds.h"
#include "browser/ViewerPropertyPage.h"
#include "browser/ViewerSheet.h"
#include "imageadjust/BackGroundSheet.h"
#include "imageadjust/DibSheet.h"
#include "images/DIB.h"
#include "images/DibUtil.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "images/VxWmfParts.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTables.h"
#include "shapes/VxBackGround.h"
#include "support/SheetAnswer.h"
#include "view/EditingPartKinds.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

enum : UINT { kFakeAlbum = 9611 };

// One label is enough, as the pages only have to exist. The template is registered in SetUp under
// the id that FakePage passes to its base.
const DialogItemTemplate kFakeItems[] = {
    {IDC_STATIC, "STATIC", "ページ", SS_LEFT | WS_VISIBLE, 7, 7, 60, 8},
};
const DialogTemplate kFakeTemplate = {
    kFakeAlbum, DS_CONTROL | WS_CHILD, "アルバム", "ＭＳ Ｐゴシック", 9, 0, 0, 200, 120,
    kFakeItems};

class FakePage : public CViewerPropertyPage {
public:
    FakePage() : CViewerPropertyPage(kFakeAlbum) {}
};

// Registers itself for as long as it lives. As a member of the fixture it is in place before any
// picker runs, and every page that a browser sheet asks for is then an empty one.
class FakeKinds : public ViewerPageKinds {
public:
    FakeKinds() { SetViewerPageKinds(this); }
    ~FakeKinds() override { SetViewerPageKinds(nullptr); }
    std::unique_ptr<CViewerPropertyPage> CreateAlbumPage() override {
        return std::make_unique<FakePage>();
    }
    std::unique_ptr<CViewerPropertyPage> CreateFolderPage() override {
        return std::make_unique<FakePage>();
    }
    std::unique_ptr<CViewerPropertyPage> CreateFavoritesPage() override {
        return std::make_unique<FakePage>();
    }
};

// A browser run as the test saw it.
struct BrowserRun {
    int kind;
    int showNone;
    int showDetails;
};

// The picture is a raw pointer that goes into the sheet's m_pChosenDib. Its width of 4 is what
// later checks use to recognise it.
CDIB* SmallPicture() {
    auto* dib = new CDIB;
    EXPECT_EQ(dib->Attach(AllocDib(4, 3, 24)), 0);
    return dib;
}

// The 4 x 3 picture with a mask, as a picture with transparent parts is handed over.
CDIB* MaskedPicture() {
    // The size field starts at 0 and is filled from the allocated block on the next line, since
    // only then is the block's real size known.
    DibMaskBlock mask{MakeGreyDib8(4, 3, FALSE), 0, 4, 3};
    mask.size = static_cast<DWORD>(GlobalSize(mask.hMask));
    auto* dib = new CDIB;
    EXPECT_EQ(dib->Attach(AllocDib(4, 3, 24), &mask), 0);
    return dib;
}

std::string Fixture(const char* name) {
    return std::string(VX_FIXTURES_DIR) + "/images/" + name;
}

class MaterialPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDialogTemplate(kFakeTemplate);
        // Messages are collected and answered with OK, so a picker that reports a problem does not
        // stop the test.
        m_oldBox = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            messages.push_back(r.text);
            return IDOK;
        });
    }
    void TearDown() override { AfxSetMessageBoxAnswerer(m_oldBox); }

    // Each sheet the picker runs takes the next step; a browser step gives the result code
    // (with a path or a handed-over picture), a sheet step answers the image or background
    // sheet.
    using Step = std::function<INT_PTR(CPropertySheet&)>;
    // Leaves in the sheet what a finished browser leaves there. The user's choice is in m_nResult,
    // and the returned IDOK only says that the browser was not cancelled. The path is copied into
    // the step, which runs after this call has ended, and the picture is created only when the
    // step runs. If the picker opens another kind of sheet, the reference cast throws and the test
    // fails.
    static Step Browser(int code, const std::string& path = {}, bool picture = false) {
        return [=](CPropertySheet& s) -> INT_PTR {
            auto& browser = dynamic_cast<CViewerSheet&>(s);
            browser.m_nResult = code;
            browser.m_strResultPath = path.c_str();
            browser.m_pChosenDib = picture ? SmallPicture() : nullptr;
            return IDOK;
        };
    }
    static Step BrowserWithMaskedPicture(int code) {
        return [=](CPropertySheet& s) -> INT_PTR {
            auto& browser = dynamic_cast<CViewerSheet&>(s);
            browser.m_nResult = code;
            browser.m_pChosenDib = MaskedPicture();
            return IDOK;
        };
    }
    // Sends the button's command as a click and then answers IDOK, the same as Answer(IDOK). What
    // sets the two apart for the picker is what the command handler left in the sheet.
    static Step Command(UINT id) {
        return [=](CPropertySheet& s) -> INT_PTR {
            s.SendMessage(WM_COMMAND, id, 0);
            return IDOK;
        };
    }
    // Ends the sheet with the given result without touching anything in it.
    static Step Answer(INT_PTR result) {
        return [=](CPropertySheet&) { return result; };
    }

    // Replaces the steps of any earlier script and answers every sheet with the next one in order.
    // The tests keep the returned object in a local variable for as long as the script is needed,
    // usually within a block of its own.
    SheetAnswer Script(std::deque<Step> steps) {
        m_steps = std::move(steps);
        return SheetAnswer([this](CPropertySheet& s) -> INT_PTR {
            if (auto* browser = dynamic_cast<CViewerSheet*>(&s)) {
                // Noted before the step runs, so these are the values the picker set up. Only
                // browser sheets are counted: picture and background sheets take a step without
                // adding a run.
                runs.push_back({browser->m_nKind, browser->m_nShowNone, browser->m_nShowDetails});
            }
            if (auto* background = dynamic_cast<CBackGroundSheet*>(&s)) {
                // Kept to compare addresses only. The part may be gone once the picker returns.
                sheetBackground = background->backgroundPart;
            }
            // One sheet more than the script expects fails the test, and IDCANCEL then lets the
            // picker finish instead of taking a step from an empty queue. The number of steps in a
            // script thus limits the number of sheets.
            EXPECT_FALSE(m_steps.empty());
            if (m_steps.empty()) {
                return IDCANCEL;
            }
            // Taken off the queue before it runs, so a sheet opened from within the step would get
            // the following one.
            Step step = std::move(m_steps.front());
            m_steps.pop_front();
            return step(s);
        });
    }

    FakeKinds kinds;
    // Collects over the whole test, across several scripts. Tests therefore look at the last entry
    // or clear the list before the part that matters.
    std::vector<BrowserRun> runs;
    std::vector<CString> messages;
    CVxBackGround* sheetBackground = nullptr;
    MaterialPicker picker;

private:
    std::deque<Step> m_steps;
    MessageBoxAnswerer m_oldBox;
};

TEST_F(MaterialPickerTest, PhotoNoneIsTrueWithoutAPart) {
    auto answer = Script({Browser(CViewerSheet::kResultNone)});
    std::unique_ptr<CVxParts> part;
    // Choosing "none" counts as a successful choice: TRUE with an empty pointer, whereas
    // cancelling gives FALSE. The TRUE passed in is what makes the browser offer it, seen below as
    // showNone 1.
    EXPECT_TRUE(picker.PickPhoto(part, TRUE));
    EXPECT_EQ(part, nullptr);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].kind, CViewerSheet::kPhoto);
    EXPECT_EQ(runs[0].showNone, 1);
}

TEST_F(MaterialPickerTest, CancelledOrUnreadableBrowsingBuildsNothing) {
    struct Case {
        Step step;
        const char* what;
    };
    // Cancelling, a path that does not exist and a file that cannot be decoded must look the same
    // to the caller: FALSE and no part.
    const std::vector<Case> cases = {
        {Answer(IDCANCEL), "cancel"},
        {Browser(CViewerSheet::kResultFile, "/nonexistent/picture.png"), "missing file"},
        {Browser(CViewerSheet::kResultFile, Fixture("png/bad-crc.png")), "broken file"},
    };
    for (const Case& c : cases) {
        auto answer = Script({c.step});
        std::unique_ptr<CVxParts> part;
        EXPECT_FALSE(picker.PickIllustration(part)) << c.what;
        EXPECT_EQ(part, nullptr) << c.what;
    }
}

TEST_F(MaterialPickerTest, StampsAreImagesAndMetafileIllustrationsMetafiles) {
    {
        // The browser gives the same result code for a PNG and, in the next block, for a metafile.
        // The picker decides from the file itself whether an image part or a metafile part is
        // built.
        auto answer = Script({Browser(CViewerSheet::kResultFile, Fixture("png/grey-alpha.png"))});
        std::unique_ptr<CVxImageParts> stamp;
        ASSERT_TRUE(picker.PickStamp(stamp));
        EXPECT_NE(stamp->GetDib(), nullptr);
        EXPECT_EQ(runs.back().kind, CViewerSheet::kStamp);
        // Stamps have no "none" choice, so the browser is opened without it.
        EXPECT_EQ(runs.back().showNone, 0);
    }
    {
        auto answer = Script({Browser(CViewerSheet::kResultFile, Fixture("metafiles/offset.wmf"))});
        std::unique_ptr<CVxParts> part;
        ASSERT_TRUE(picker.PickIllustration(part));
        EXPECT_NE(dynamic_cast<CVxWmfParts*>(part.get()), nullptr);
    }
    {
        // Here the browser hands over a finished picture instead of a path, and the width of 4
        // shows that it is this one that reaches the part.
        auto answer = Script({Browser(CViewerSheet::kResultImage, {}, true)});
        std::unique_ptr<CVxParts> part;
        ASSERT_TRUE(picker.PickIllustration(part));
        auto* image = dynamic_cast<CVxImageParts*>(part.get());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetDib()->GetWidth(), 4);
    }
}

TEST_F(MaterialPickerTest, ClipboardWithoutAPictureSaysSoAndBuildsNothing) {
    // Empties the clipboard first, so that a picture left there by something else cannot make the
    // test succeed in finding one.
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    auto answer = Script({Browser(CViewerSheet::kResultClipboard)});
    std::unique_ptr<CVxImageItem> item;
    EXPECT_FALSE(picker.PickFillImage(item, FALSE));
    EXPECT_EQ(item, nullptr);
    ASSERT_EQ(messages.size(), 1u);
}

TEST_F(MaterialPickerTest, DetailsWithoutAPictureEditAnEmptyBackground) {
    {
        // The script has one step, so PickBackground must return the empty background together
        // with the code for details and leave opening the details sheet to its caller.
        auto answer = Script({Browser(CViewerSheet::kResultDetailsNoPicture)});
        std::unique_ptr<CVxBackGround> background;
        EXPECT_EQ(picker.PickBackground(background, TRUE), MaterialPicker::kBackgroundDetails);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->m_picture, nullptr);
        EXPECT_EQ(runs.back().showDetails, 1);
    }
    {
        // Without a background to start from, the browser comes first and the details sheet
        // second, hence two steps.
        auto answer = Script({Browser(CViewerSheet::kResultDetailsNoPicture), Answer(IDOK)});
        std::unique_ptr<CVxBackGround> background;
        EXPECT_TRUE(picker.EditBackgroundDetails(background));
        ASSERT_NE(background, nullptr);
        // The very part that the sheet edited is handed to the caller, not another copy of it.
        EXPECT_EQ(sheetBackground, background.get());
        EXPECT_EQ(background->m_picture, nullptr);
    }
}

TEST_F(MaterialPickerTest, BackgroundDetailsOutcomes) {
    struct Case {
        Step sheet;
        BOOL result;
        bool kept;
        const char* what;
    };
    const std::vector<Case> cases = {
        {Answer(IDOK), TRUE, true, "OK takes the edited copy"},
        {Command(IDC_BACKGROUND_NONE), TRUE, false, "背景無し removes the background"},
        {Answer(IDCANCEL), FALSE, true, "Cancel keeps the old one"},
    };
    for (const Case& c : cases) {
        auto current = std::make_unique<CVxBackGround>();
        // Remembered to tell the old part from a new one. After OK or "none" it may have been
        // released, so it is compared but not used.
        CVxBackGround* old = current.get();
        auto answer = Script({c.sheet});
        EXPECT_EQ(picker.EditBackgroundDetails(current), c.result) << c.what;
        EXPECT_EQ(current != nullptr, c.kept) << c.what;
        // The sheet edits a copy, never the caller's part.
        EXPECT_NE(sheetBackground, old) << c.what;
        if (c.result == FALSE) {
            // On Cancel the caller keeps the same object, not an equal copy.
            EXPECT_EQ(current.get(), old) << c.what;
        }
        // With a background already there the details sheet opens at once, without the browser.
        EXPECT_TRUE(runs.empty()) << c.what;
    }
}

TEST_F(MaterialPickerTest, FrameSelectReopensTheBrowserWithoutDetails) {
    // A frame whose settings sheet sends the user back to the browser, where 枠なし is chosen.
    std::unique_ptr<CVxImageFrameParts> frame;
    {
        // Builds a picture through the picker just to have something to put into the frame, as the
        // frame's settings need one to work on.
        auto answer = Script({Browser(CViewerSheet::kResultImage, {}, true)});
        std::unique_ptr<CVxParts> part;
        ASSERT_TRUE(picker.PickIllustration(part));
        frame = std::make_unique<CVxImageFrameParts>();
        frame->CopyImageFrom(*dynamic_cast<CVxImageParts*>(part.get()));
    }
    // Drops the browser run that built the picture, so the count below covers only
    // EditFrameDetails.
    runs.clear();
    auto answer = Script({Command(IDC_DIB_FRAME_SELECT), Browser(CViewerSheet::kResultNone)});
    // Leaving the settings for the browser and choosing "none" there is a success that removes the
    // caller's frame: TRUE with an empty pointer.
    EXPECT_TRUE(picker.EditFrameDetails(frame));
    EXPECT_EQ(frame, nullptr);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].kind, CViewerSheet::kFrame);
    // The user has just come from the details, so this browser is opened without offering them.
    // PickFrame with TRUE behaves differently and keeps them on offer.
    EXPECT_EQ(runs[0].showDetails, 0);
}

TEST_F(MaterialPickerTest, PictureChosenForTheFrameFillGoesToTheFrame) {
    // What the fill page leaves in the sheet when the user chose a picture for the fill.
    const auto choosePicture = [](CPropertySheet& s) -> INT_PTR {
        auto& sheet = dynamic_cast<CDibSheet&>(s);
        sheet.fillRecord.flags = 1;
        sheet.fillRecord.fill.type = 4;
        sheet.chosenFillPicture = std::make_unique<CVxImageItem>();
        // The fill picture is 5 pixels wide and the frame's own picture 4, so the width checked
        // below shows which of the two arrived in the fill.
        sheet.chosenFillPicture->AttachDib(AllocDib(5, 5, 24));
        return IDOK;
    };
    std::unique_ptr<CVxImageFrameParts> frame;
    {
        // The first step chooses the frame picture in the browser and the second is the settings
        // sheet, where the fill picture is left behind.
        auto answer = Script({Browser(CViewerSheet::kResultDetails, {}, true), choosePicture});
        ASSERT_EQ(picker.PickFrame(frame, TRUE), MaterialPicker::kFrameEdited);
    }
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetFillImage(), nullptr);
    EXPECT_EQ(frame->GetFillImage()->GetImage()->GetWidth(), 5);
    EXPECT_EQ(frame->m_fillBlock.fill.type, 4);
    // The details of that frame again: its own picture goes back when none is chosen.
    const CVxImageItem* own = frame->GetFillImage();
    {
        auto answer = Script({Answer(IDOK)});
        ASSERT_TRUE(picker.EditFrameDetails(frame));
    }
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFillImage(), own);
    {
        // This time a picture is chosen in the sheet, and it has to replace the one the frame
        // already had.
        auto answer = Script({choosePicture});
        ASSERT_TRUE(picker.EditFrameDetails(frame));
    }
    ASSERT_NE(frame->GetFillImage(), nullptr);
    EXPECT_NE(frame->GetFillImage(), own);
}

TEST_F(MaterialPickerTest, HandedOverPicturesKeepTheirTransparentParts) {
    {
        // A frame picture taken through its details: its inside stays see-through.
        auto answer =
            Script({BrowserWithMaskedPicture(CViewerSheet::kResultDetails), Answer(IDOK)});
        // This picture goes through the browser and the settings sheet, the next one straight from
        // the browser into a part. The mask must survive both ways, or transparent areas would
        // turn solid.
        std::unique_ptr<CVxImageFrameParts> frame;
        ASSERT_EQ(picker.PickFrame(frame, TRUE), MaterialPicker::kFrameEdited);
        ASSERT_NE(frame, nullptr);
        EXPECT_NE(frame->GetDib()->GetMask().hMask, nullptr);
    }
    {
        auto answer = Script({BrowserWithMaskedPicture(CViewerSheet::kResultImage)});
        std::unique_ptr<CVxParts> part;
        ASSERT_TRUE(picker.PickIllustration(part));
        auto* image = dynamic_cast<CVxImageParts*>(part.get());
        ASSERT_NE(image, nullptr);
        EXPECT_NE(image->GetDib()->GetMask().hMask, nullptr);
    }
}

TEST_F(MaterialPickerTest, FrameDetailsLoopAndOutcomes) {
    {
        // Details with a picture, 枠選択 there, then the browser again (with details), cancelled.
        auto answer = Script({Browser(CViewerSheet::kResultDetails, {}, true),
                              Command(IDC_DIB_FRAME_SELECT), Answer(IDCANCEL)});
        std::unique_ptr<CVxImageFrameParts> frame;
        // Cancelling the second browser cancels the whole choice. The picker does not fall back on
        // the picture taken in the first one.
        EXPECT_EQ(picker.PickFrame(frame, TRUE), MaterialPicker::kFrameCancelled);
        // Three steps ran, but the settings sheet in the middle is not a browser, which leaves two
        // runs.
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[1].showDetails, 1);
    }
    {
        auto answer =
            Script({Browser(CViewerSheet::kResultDetails, {}, true), Command(IDC_DIB_FRAME_NONE)});
        std::unique_ptr<CVxImageFrameParts> frame;
        // "None" chosen in the settings sheet gives its own result code with no frame, so the
        // caller can tell it from cancelling.
        EXPECT_EQ(picker.PickFrame(frame, TRUE), MaterialPicker::kFrameNone);
        EXPECT_EQ(frame, nullptr);
    }
    {
        auto answer = Script({Browser(CViewerSheet::kResultDetails, {}, true), Answer(IDOK)});
        std::unique_ptr<CVxImageFrameParts> frame;
        EXPECT_EQ(picker.PickFrame(frame, TRUE), MaterialPicker::kFrameEdited);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetDib()->GetWidth(), 4);
    }
    {
        // A metafile in a frame album becomes a picture.
        auto answer = Script({Browser(CViewerSheet::kResultFile, Fixture("metafiles/offset.wmf"))});
        std::unique_ptr<CVxImageFrameParts> frame;
        // A file result without details needs no settings sheet, as the single step shows, and has
        // its own code apart from kFrameEdited.
        EXPECT_EQ(picker.PickFrame(frame, FALSE), MaterialPicker::kFrameFromFile);
        ASSERT_NE(frame, nullptr);
        EXPECT_NE(frame->GetDib(), nullptr);
    }
}

// A scanner that hands over a 5 x 4 picture, or nothing.
class FakeScanner : public EditingPartKinds {
public:
    // Takes the place of the editing part kinds for as long as it lives, and the destructor clears
    // the registration so that later tests do not reach a dead object.
    FakeScanner() { SetEditingPartKinds(this); }
    ~FakeScanner() override { SetEditingPartKinds(nullptr); }
    bool RefusesPointEdit(CVxParts&) override { return false; }
    void LayoutAfterCreation(CVxParts&, CVxEventDefine*) override {}
    HGLOBAL AcquireScannedPicture() override {
        // Counted before the outcome is decided, so an attempt that yields no picture counts too.
        ++scans;
        return scanning ? AllocDib(5, 4, 24) : nullptr;
    }
    bool scanning = true;
    int scans = 0;
};

TEST_F(MaterialPickerTest, ScannedPicturesBecomePhotosBackgroundsAndFillPictures) {
    FakeScanner scanner;
    {
        // The browser only reports that scanning was chosen. The picker then fetches the picture
        // itself, and the width of 5 shows that it came from the scanner.
        auto answer = Script({Browser(CViewerSheet::kResultTwain)});
        std::unique_ptr<CVxParts> part;
        ASSERT_TRUE(picker.PickPhoto(part, FALSE));
        auto* photo = dynamic_cast<CVexaPhotoParts*>(part.get());
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->GetDib()->GetWidth(), 5);
    }
    {
        auto answer = Script({Browser(CViewerSheet::kResultTwain)});
        std::unique_ptr<CVxBackGround> background;
        EXPECT_EQ(picker.PickBackground(background, FALSE), MaterialPicker::kBackgroundBuilt);
        ASSERT_NE(background, nullptr);
        EXPECT_NE(background->m_picture, nullptr);
    }
    {
        auto answer = Script({Browser(CViewerSheet::kResultTwain)});
        std::unique_ptr<CVxImageItem> item;
        EXPECT_TRUE(picker.PickFillImage(item, TRUE));
        EXPECT_NE(item, nullptr);
    }
    // From here the scanner returns nothing, as when the user gives up the scan. The picker then
    // has to report FALSE and build no part.
    scanner.scanning = false;
    {
        auto answer = Script({Browser(CViewerSheet::kResultTwain)});
        std::unique_ptr<CVxParts> part;
        EXPECT_FALSE(picker.PickIllustration(part));
        EXPECT_EQ(part, nullptr);
    }
    // Three successful scans and one without a picture: each pick scans once, and a failed scan is
    // not tried again.
    EXPECT_EQ(scanner.scans, 4);
}

} // namespace
