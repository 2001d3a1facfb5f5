// The view's text-style commands on a started program: they change the selected texts through
// the frame (which sets the text bar's buttons), or the document's defaults without a suitable
// selection; a locked part greys them all, and underline refuses arched or deformed texts. The
// text bar draws what the selection or the defaults hold, and a click goes by the texts.
#include "../text/DecoratedTextFixture.h"
#include "AppFixture.h"
#include "DrawnToolButton.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "platform/ui/CmdUI.h"
#include "resources/ToolBarResources.h"
#include "texteffects/VxArtTextParts.h"
#include "view/VexaroView.h"

#include <cstring>
#include <vector>

namespace {

constexpr UINT kBold = 32828;
constexpr UINT kItalic = 32880;
constexpr UINT kUnderline = 32881;
constexpr UINT kShadow = 32882;
constexpr UINT kVertical = 32865;
constexpr UINT kHorizontal = 32866;
// The four alignment commands have consecutive numbers, 32867 to 32870, and one test loops from
// this one to the last.
constexpr UINT kAlignLeft = 32867;
constexpr UINT kAlignJustify = 32870;

struct ItemState {
    bool enabled = true;
    int check = -1; // -1: left as it was
};

class TextStyleCommands : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        RunFirstMessage();
        view = Frame()->GetLayoutView();
        ASSERT_NE(view, nullptr);
        page = view->GetCurrentBlock();
        ASSERT_NE(page, nullptr);
        doc = view->GetDocument();
        ASSERT_NE(doc, nullptr);
    }
    // Alignment is 0 for left, 1 for centre, 2 for right and 3 for justified. The new text joins
    // the current selection, so tests that need it alone call DeselectAll first.
    CVexaTextParts* AddText(int alignment = 0) {
        CVexaTextParts* text = MakeText("飾り文字", 100, -300, 600, 200).release();
        text->m_character.alignment = alignment;
        page->AddPart(text);
        page->Select(text, 0);
        return text;
    }
    // Makes an art text, which is not a decorated text: bold works on both kinds, while the shadow
    // command passes over this one.
    CVxArtTextParts* AddArt() {
        auto* art = new CVxArtTextParts;
        art->m_scale = 254.0;
        std::strcpy(art->m_style.faceName, "IPAGothic");
        std::strcpy(art->m_style.text, "Art");
        art->m_style.charCount = art->m_style.textLength = 3;
        art->m_style.size = 240;
        const DPoint corners[2] = {{100, -600}, {500, -400}};
        art->SetPoints(corners, 2);
        page->AddPart(art);
        page->Select(art, 0);
        return art;
    }
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
    // Runs the view's update handling for one command with a probe in place of a menu item or
    // button. A handler that does not call SetCheck leaves check at -1, which is how the tests
    // recognise a mixed selection.
    ItemState Update(UINT id) {
        struct Probe : CCmdUI {
            ItemState state;
            void Enable(BOOL on) override {
                state.enabled = on != 0;
                // Marks the enabled state as decided. In MFC, DoUpdate with TRUE otherwise goes on
                // to set that state itself, from whether a handler for the command exists.
                m_bEnableChanged = TRUE;
            }
            void SetCheck(int check) override { state.check = check; }
            void SetText(LPCSTR) override {}
        } probe;
        probe.m_nID = id;
        probe.DoUpdate(view, TRUE);
        return probe.state;
    }
    bool ButtonChecked(UINT id) { return Frame()->GetTextBar().IsButtonChecked(id) != 0; }
    // Whether the bar's button is drawn in the checked look, after the frame's idle pass; the
    // other looks it might show are the normal and the disabled one.
    bool DrawnChecked(UINT id) {
        Frame()->OnIdleUpdateCmdUI();
        CDecoBar& bar = Frame()->GetTextBar();
        const QImage drawn = DrawnButton(bar, id);
        const QImage checked = ButtonLook(bar, DecoBarButtons(), id, CToolButton::kChecked);
        const QImage normal = ButtonLook(bar, DecoBarButtons(), id, CToolButton::kNormal);
        // If the two looks were the same picture, a match with the checked one would prove
        // nothing.
        EXPECT_NE(checked, normal) << id;
        EXPECT_TRUE(drawn == checked || drawn == normal) << id << " is drawn in another look";
        return drawn == checked;
    }

    CVexaroView* view = nullptr;
    CVxPartsList* page = nullptr;
    CVexaroDoc* doc = nullptr;
};

} // namespace

TEST_F(TextStyleCommands, WithoutATextEachCommandChangesTheDefaultsAndShowsThem) {
    // A copy and not a reference, since the commands below change the block itself.
    const TextDecorationBlock before = doc->textDefaults.decoration;
    Command(kBold);
    EXPECT_EQ(doc->textDefaults.decoration.style, before.style ^ 1);
    EXPECT_EQ(Update(kBold).check, (before.style & 1) == 0 ? 1 : 0);
    Command(kItalic);
    Command(kUnderline);
    // Bold is bit 1, italic bit 2 and underline bit 4, so the three commands together flip 1 + 2 +
    // 4 = 7.
    EXPECT_EQ(doc->textDefaults.decoration.style, before.style ^ 7);
    Command(kShadow);
    EXPECT_EQ(doc->textDefaults.decoration.shadowOn, before.shadowOn != 0 ? 0 : 1);
    Command(kShadow);
    // Compared as on or off, because any value other than 0 counts as on and turning the shadow on
    // writes 1.
    EXPECT_EQ(doc->textDefaults.decoration.shadowOn != 0, before.shadowOn != 0);

    Command(kVertical);
    // Direction 0 is vertical and 1 is horizontal.
    EXPECT_EQ(doc->textDefaults.layout.direction, 0);
    EXPECT_EQ(Update(kVertical).check, 1);
    EXPECT_EQ(Update(kHorizontal).check, 0);
    Command(kHorizontal);
    EXPECT_EQ(doc->textDefaults.layout.direction, 1);

    Command(kAlignJustify);
    EXPECT_EQ(doc->textDefaults.layout.alignment, 3);
    EXPECT_EQ(Update(kAlignJustify).check, 1);
    EXPECT_EQ(Update(kAlignLeft).check, 0);
    EXPECT_FALSE(doc->IsModified()) << "the defaults are not part of the design";
}

TEST_F(TextStyleCommands, SelectedTextsChangeAndTheButtonsFollow) {
    // Both texts are selected after these two calls, so a single command has to reach both.
    CVexaTextParts* first = AddText();
    CVexaTextParts* second = AddText();
    Command(kBold);
    EXPECT_EQ(first->m_decoration.style & 1, 1);
    EXPECT_EQ(second->m_decoration.style & 1, 1);
    EXPECT_TRUE(ButtonChecked(ID_TEXT_BOLD));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->textDefaults.decoration.style & 1, 0) << "the defaults stay";

    Command(kVertical);
    EXPECT_EQ(first->m_character.direction, 0);
    EXPECT_EQ(Update(kVertical).check, 1);
    EXPECT_EQ(Update(kHorizontal).check, 0);

    Command(kAlignJustify);
    EXPECT_EQ(second->m_character.alignment, 3);
    EXPECT_TRUE(ButtonChecked(ID_ALIGN_JUSTIFY));
    EXPECT_EQ(Update(kAlignJustify).check, 1);
}

TEST_F(TextStyleCommands, DifferingTextsLeaveTheChecksAsTheyWere) {
    AddText(1);
    AddText(2);
    // The selected texts have alignments 1 and 2, so there is no common one and no button may be
    // told to check or uncheck.
    for (UINT id = kAlignLeft; id <= kAlignJustify; ++id) {
        EXPECT_EQ(Update(id).check, -1) << id;
    }
    CVexaTextParts* vertical = AddText(1);
    // One vertical text among horizontal ones is enough to leave the direction undecided.
    vertical->m_character.direction = 0;
    EXPECT_EQ(Update(kVertical).check, -1);
    EXPECT_EQ(Update(kHorizontal).check, -1);
}

TEST_F(TextStyleCommands, ALockedPartGreysEveryItem) {
    AddText();
    // Only the second text is locked; the first shows that an unlocked part beside it does not
    // keep the commands enabled.
    AddText()->SetLocked(1);
    for (UINT id :
         {kBold, kItalic, kUnderline, kShadow, kVertical, kHorizontal, kAlignLeft, kAlignJustify}) {
        EXPECT_FALSE(Update(id).enabled) << id;
    }
}

TEST_F(TextStyleCommands, UnderlineIsGreyForArchedAndDeformedTexts) {
    struct Case {
        std::uint16_t mode;
        bool enabled;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        // Without this the deformed text of an earlier round would still be selected and could
        // grey underline for the wrong reason.
        view->DeselectAll();
        CVexaTextParts* text = AddText();
        text->m_deformation.mode = c.mode;
        EXPECT_EQ(Update(kUnderline).enabled, c.enabled) << c.mode;
        EXPECT_TRUE(Update(kBold).enabled) << c.mode;
    }
}

TEST_F(TextStyleCommands, ArtTextTakesBoldButShadowLooksOnlyAtDecoratedTexts) {
    const std::int16_t shadowBefore = doc->textDefaults.decoration.shadowOn;
    AddArt();
    Command(kShadow);
    EXPECT_NE(doc->textDefaults.decoration.shadowOn, shadowBefore)
        << "an art text alone is no shadow target: the default changes";
    // Turns the default shadow back, so that shadowBefore still holds for the comparison further
    // down.
    Command(kShadow);

    // The art text is still selected, but a decorated text is now there as well, so the shadow
    // command changes that text and leaves the default alone.
    CVexaTextParts* text = AddText();
    Command(kShadow);
    EXPECT_NE(text->m_decoration.shadowOn, 0);
    EXPECT_EQ(doc->textDefaults.decoration.shadowOn, shadowBefore);
    const std::uint16_t styleBefore = doc->textDefaults.decoration.style;
    Command(kBold);
    EXPECT_EQ(text->m_decoration.style & 1, 1);
    EXPECT_EQ(doc->textDefaults.decoration.style, styleBefore);
}

TEST_F(TextStyleCommands, WithNothingSelectedTheStyleButtonsDrawTheDefaults) {
    struct Case {
        UINT id;
        bool (*on)(const TextDecorationBlock&);
    };
    const Case cases[] = {
        {kBold, [](const TextDecorationBlock& d) { return (d.style & 1) != 0; }},
        {kItalic, [](const TextDecorationBlock& d) { return (d.style & 2) != 0; }},
        {kUnderline, [](const TextDecorationBlock& d) { return (d.style & 4) != 0; }},
        {kShadow, [](const TextDecorationBlock& d) { return d.shadowOn != 0; }},
    };
    for (const Case& c : cases) {
        const bool before = c.on(doc->textDefaults.decoration);
        EXPECT_EQ(DrawnChecked(c.id), before) << c.id;
        // Two commands per case: the first flips the default and the second restores it. Both
        // directions are seen drawn, and the next case starts from unchanged defaults.
        for (const bool turned : {!before, before}) {
            Command(c.id);
            ASSERT_EQ(c.on(doc->textDefaults.decoration), turned) << c.id;
            EXPECT_EQ(DrawnChecked(c.id), turned) << c.id;
        }
    }
}

TEST_F(TextStyleCommands, AnAlignmentButtonIsDrawnForTheSelectedTextsCommonAlignment) {
    CVexaTextParts* left = AddText(0);
    // Takes the left-aligned text out of the selection, so the centre command changes only the
    // second one.
    view->DeselectAll();
    CVexaTextParts* centred = AddText(0);
    Command(ID_ALIGN_CENTER);
    ASSERT_EQ(centred->m_character.alignment, 1);
    EXPECT_TRUE(DrawnChecked(ID_ALIGN_CENTER));

    view->DeselectAll();
    page->Select(left, 0);
    EXPECT_TRUE(DrawnChecked(ID_ALIGN_LEFT));
    for (UINT id : {ID_ALIGN_CENTER, ID_ALIGN_RIGHT, ID_ALIGN_JUSTIFY}) {
        EXPECT_FALSE(DrawnChecked(id)) << id;
    }

    // Texts that differ leave the buttons as they were.
    page->Select(centred, 0);
    EXPECT_TRUE(DrawnChecked(ID_ALIGN_LEFT));
    EXPECT_FALSE(DrawnChecked(ID_ALIGN_CENTER));
}

TEST_F(TextStyleCommands, AStyleClickTurnsTheTextsOverWhateverTheButtonShows) {
    struct Case {
        const char* what;
        std::vector<bool> bold;
        BOOL shown;
        bool boldAfter;
    };
    // If at least one text is bold, the click turns bold off for all of them; only when none is
    // bold does it turn bold on. In the third case bold and plain both end up plain.
    const Case cases[] = {
        {"a bold text under an unchecked button", {true}, FALSE, false},
        {"a plain text under a checked button", {false}, TRUE, true},
        {"bold and plain under an unchecked button", {true, false}, FALSE, false},
    };
    for (const Case& c : cases) {
        view->DeselectAll();
        std::vector<CVexaTextParts*> texts;
        for (const bool bold : c.bold) {
            texts.push_back(AddText());
            texts.back()->m_decoration.style = bold ? 1 : 0;
        }
        // Sets the button against what the texts hold, so that a command going by the button would
        // give the opposite result in the first two cases.
        Frame()->GetTextBar().SetButtonCheck(ID_TEXT_BOLD, c.shown);
        Command(kBold);
        for (CVexaTextParts* text : texts) {
            EXPECT_EQ((text->m_decoration.style & 1) != 0, c.boldAfter) << c.what;
        }
        // The button has to end in step with the texts, even where it was wrong before the click.
        EXPECT_EQ(ButtonChecked(ID_TEXT_BOLD), c.boldAfter) << c.what;
    }
}
