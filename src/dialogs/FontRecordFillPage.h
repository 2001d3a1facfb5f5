// What the letter colour and shadow tabs of the text settings sheet share: each edits a fill
// record of the decoration (the tab says which), holds its own copy of the fill picture and knows
// the kind of fill chosen. The record's pattern, colours, gradient and repeat count move between
// it and the controls here.
#pragma once

#include "dialogs/FontFillPage.h"
#include "engine/TextAttributeBlocks.h"

class CVxImageItem;

class CFontRecordFillPage : public CFontFillPage {
    DECLARE_DYNAMIC(CFontRecordFillPage)

public:
    CFontRecordFillPage(UINT templateId, GradientChooserSettings chooserSettings, int kind);
    ~CFontRecordFillPage() override;

    // The picture becomes the page's own copy (null: none).
    void SetImage(CVxImageItem* picture);
    CVxImageItem* Image() const { return m_image; }
    int Kind() const { return m_kind; }
    COLORREF ButtonColour(int button) const;

protected:
    // The record the tab edits.
    virtual TextFillRecord& Record() = 0;

    void AfterGradientTaken() override;
    void AfterRepeatChanged() override;

    // The combo's hatch (when one is chosen) and the colour buttons into the record as its type
    // takes them.
    void StorePatternAndButtons();
    // The colour buttons from the record as type shows them, repainted when they change.
    void LoadButtonsFromRecord(int type);
    // The chooser's kind and gradient follow the record.
    void SyncChooser();

    afx_msg void OnPicture();

    CVxImageItem* m_image = nullptr;
    int m_kind;

    DECLARE_MESSAGE_MAP()
};
