// What the block editor view's text-style commands need of the main frame: the bold, italic,
// underline, shadow and alignment operations on the selected texts, which also set the text
// bar's buttons, and the common writing direction and alignment of the selection.
#pragma once

#include "platform/base/WinTypes.h"

class CVxEventDefine;
class CVxPartsList;

class TextStyleOperations {
public:
    virtual ~TextStyleOperations() = default;

    // Toggle one style on every selected text; the new state goes to *state.
    virtual BOOL ApplyBold(CVxPartsList* page, CVxEventDefine* env, int* state) = 0;
    virtual BOOL ApplyItalic(CVxPartsList* page, CVxEventDefine* env, int* state) = 0;
    virtual BOOL ApplyUnderline(CVxPartsList* page, CVxEventDefine* env, int* state) = 0;
    virtual BOOL ApplyShadow(CVxPartsList* page, CVxEventDefine* env, int* state) = 0;
    // Alignment 0 left .. 3 justified.
    virtual BOOL ApplyAlignment(int extra, CVxPartsList* page, CVxEventDefine* env, int value) = 0;
    // The bar button shows the selected texts' common style, or *state when none answers.
    virtual void UpdateBoldButton(CVxPartsList* page, int* state) = 0;
    virtual void UpdateItalicButton(CVxPartsList* page, int* state) = 0;
    virtual void UpdateUnderlineButton(CVxPartsList* page, int* state) = 0;
    virtual void UpdateShadowButton(CVxPartsList* page, int* state) = 0;
    // FALSE when the selected texts disagree or none answers.
    virtual BOOL SelectionAlignment(CVxPartsList* page, int* value) = 0;
    virtual BOOL SelectionVerticalFlag(CVxPartsList* page, int* value) = 0;
};
