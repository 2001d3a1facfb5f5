// The block editor view's text-style commands: bold, italic, underline, shadow, writing
// direction and alignment. With suitable texts selected they change those through the main
// frame's text operations (which also set the text bar's buttons); otherwise they change the
// document's defaults that new texts start from, so a style chosen before typing sticks.
#include "document/VexaroDoc.h"
#include "engine/PartParams.h"
#include "engine/VxPartsList.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/CmdUI.h"
#include "resources/ToolBarResources.h"
#include "view/BlockViewHost.h"
#include "view/TextStyleOperations.h"
#include "view/VexaroView.h"

#include <cstdint>

namespace {

// What a text must be for a command to act on it: the view's text test with its five flags.
struct TextTest {
    // These are the arguments of SelectionHasText in its order, so the initialisers below depend
    // on it. The second one is not read there and has no effect on the result.
    int decorated;
    int ignored;
    int art;
    int refuseDeformed;
    int refuseArched;
};

// A command's index in the table is also its bit number in the default style: bold is bit 0,
// italic bit 1, underline bit 2. Reordering the table would change what a stored default means.
struct StyleCommand {
    UINT id;
    TextTest test;
    BOOL (TextStyleOperations::*apply)(CVxPartsList*, CVxEventDefine*, int*);
    void (TextStyleOperations::*update)(CVxPartsList*, int*);
};

// Underline cannot follow an arch or a deformed outline; shadow is drawn by decorated texts only.
constexpr StyleCommand kStyleCommands[4] = {
    {ID_TEXT_BOLD,
     {1, 1, 1, 0, 0},
     &TextStyleOperations::ApplyBold,
     &TextStyleOperations::UpdateBoldButton},
    {ID_TEXT_ITALIC,
     {1, 1, 1, 0, 0},
     &TextStyleOperations::ApplyItalic,
     &TextStyleOperations::UpdateItalicButton},
    {ID_TEXT_UNDERLINE,
     {1, 1, 0, 1, 1},
     &TextStyleOperations::ApplyUnderline,
     &TextStyleOperations::UpdateUnderlineButton},
    {ID_TEXT_SHADOW,
     {1, 0, 0, 0, 0},
     &TextStyleOperations::ApplyShadow,
     &TextStyleOperations::UpdateShadowButton},
};
// Must equal the index of the shadow entry, which keeps its default in a flag of its own instead
// of a style bit.
constexpr int kShadowMember = 3;
constexpr TextTest kLayoutTest = {1, 1, 0, 0, 0};
// Accepts texts that underline refuses, which lets OnUpdateTextStyle tell an unsuitable text from
// no text at all.
constexpr TextTest kAnyDecoratedTest = {1, 0, 0, 0, 0};

// An id outside the table falls back to 0, the entry for bold.
int StyleMember(UINT id) {
    for (int i = 0; i < 4; ++i) {
        if (kStyleCommands[i].id == id) {
            return i;
        }
    }
    return 0;
}

TextStyleOperations* FrameOperations() {
    BlockViewHost* host = GetBlockViewHost();
    return host != nullptr ? host->GetTextStyleOperations() : nullptr;
}

// The default style bit of bold, italic or underline, or the default shadow flag.
bool DefaultStyle(const TextDecorationBlock& defaults, int member) {
    if (member == kShadowMember) {
        return defaults.shadowOn != 0;
    }
    // A style of 5 is 1 + 4, so bold and underline are on and italic is off.
    return (defaults.style & (1u << member)) != 0;
}

void ToggleDefaultStyle(TextDecorationBlock& defaults, int member) {
    if (member == kShadowMember) {
        defaults.shadowOn = defaults.shadowOn != 0 ? 0 : 1;
    } else {
        // The exclusive or flips one bit and keeps the others: toggling bold turns 5 into 4, and
        // toggling it again restores 5.
        defaults.style = static_cast<std::uint16_t>(defaults.style ^ (1u << member));
    }
}

bool Passes(const CVexaroView& view, const TextTest& t) {
    return view.SelectionHasText(t.decorated, t.ignored, t.art, t.refuseDeformed, t.refuseArched);
}

} // namespace

// The command's test decides the target: selected texts that pass it are changed, otherwise the
// document's default is toggled. If the texts pass but the frame's operations are missing, nothing
// happens; the default is not changed in their place.
void CVexaroView::OnTextStyle(UINT id) {
    const int member = StyleMember(id);
    const StyleCommand& command = kStyleCommands[member];
    if (Passes(*this, command.test)) {
        TextStyleOperations* frame = FrameOperations();
        if (frame == nullptr) {
            return;
        }
        m_event.BeforeModify();
        if ((frame->*command.apply)(m_block, &m_event, &textStyleState)) {
            MarkModified();
        }
    } else if (CVexaroDoc* doc = GetDocument()) {
        ToggleDefaultStyle(doc->textDefaults.decoration, member);
    }
}

void CVexaroView::OnUpdateTextStyle(CCmdUI* pCmdUI) {
    const int member = StyleMember(pCmdUI->m_nID);
    const StyleCommand& command = kStyleCommands[member];
    bool enabled = !SelectionHasLocked();
    // With decorated texts selected, underline is enabled only if none of the unlocked ones is
    // arched or deformed. One straight and one arched text therefore disable it. With no decorated
    // text selected this step is skipped, and the button stays available for the default.
    if (command.id == ID_TEXT_UNDERLINE && Passes(*this, kAnyDecoratedTest)) {
        enabled = enabled && Passes(*this, command.test);
    }
    pCmdUI->Enable(enabled);
    // The same test as in OnTextStyle, so the check mark shows the state that a click would
    // change.
    if (Passes(*this, command.test)) {
        if (TextStyleOperations* frame = FrameOperations()) {
            (frame->*command.update)(m_block, &textStyleState);
            pCmdUI->SetCheck(textStyleState != 0 ? 1 : 0);
        }
    } else if (const CVexaroDoc* doc = GetDocument()) {
        pCmdUI->SetCheck(DefaultStyle(doc->textDefaults.decoration, member) ? 1 : 0);
    }
}

void CVexaroView::OnWritingDirection(UINT id) {
    const std::int32_t vertical = id == ID_WRITE_VERTICAL ? 1 : 0;
    if (Passes(*this, kLayoutTest)) {
        m_event.BeforeModify();
        CClientDC dc(this);
        // The block cannot be null here: without one the selection is empty and the test above
        // fails.
        if (m_block->ApplyParamToSelection(1, kParamVertical, &vertical, 0, &m_event, &dc) != 0) {
            MarkModified();
        }
    } else if (CVexaroDoc* doc = GetDocument()) {
        // The default counts the other way round from kParamVertical: 0 is vertical and 1 is
        // horizontal.
        doc->textDefaults.layout.direction = vertical != 0 ? 0 : 1;
    }
}

void CVexaroView::OnUpdateWritingDirection(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!SelectionHasLocked());
    const bool verticalItem = pCmdUI->m_nID == ID_WRITE_VERTICAL;
    if (Passes(*this, kLayoutTest)) {
        int vertical = 0;
        TextStyleOperations* frame = FrameOperations();
        if (frame != nullptr && frame->SelectionVerticalFlag(m_block, &vertical)) {
            // Serves both menu items: a common flag of 0 checks the horizontal item and clears the
            // vertical one. Without a common answer the check mark is not touched.
            pCmdUI->SetCheck((vertical != 0) == verticalItem ? 1 : 0);
        }
    } else if (const CVexaroDoc* doc = GetDocument()) {
        const bool verticalDefault = doc->textDefaults.layout.direction == 0;
        pCmdUI->SetCheck(verticalDefault == verticalItem ? 1 : 0);
    }
}

void CVexaroView::OnTextAlignment(UINT id) {
    // The alignment is the distance from ID_ALIGN_LEFT, so the command ids must follow one another
    // in the order of the alignment values. OnUpdateTextAlignment relies on the same rule.
    const int value = static_cast<int>(id - ID_ALIGN_LEFT);
    if (Passes(*this, kLayoutTest)) {
        TextStyleOperations* frame = FrameOperations();
        if (frame == nullptr) {
            return;
        }
        m_event.BeforeModify();
        if (frame->ApplyAlignment(0, m_block, &m_event, value)) {
            MarkModified();
        }
    } else if (CVexaroDoc* doc = GetDocument()) {
        doc->textDefaults.layout.alignment = value;
    }
}

void CVexaroView::OnUpdateTextAlignment(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!SelectionHasLocked());
    const int value = static_cast<int>(pCmdUI->m_nID - ID_ALIGN_LEFT);
    if (Passes(*this, kLayoutTest)) {
        int common = 0;
        TextStyleOperations* frame = FrameOperations();
        // The check mark is set only when the operations report an alignment for the selection;
        // otherwise this handler leaves it alone.
        if (frame != nullptr && frame->SelectionAlignment(m_block, &common)) {
            pCmdUI->SetCheck(common == value ? 1 : 0);
        }
    } else if (const CVexaroDoc* doc = GetDocument()) {
        pCmdUI->SetCheck(doc->textDefaults.layout.alignment == value ? 1 : 0);
    }
}
