// What the text settings sheet edits: the caller fills it from a decorated text part (or a year
// or month label) before the sheet runs and takes it back after OK. The pictures it holds are
// its own copies, released when it goes.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/TextAttributeBlocks.h"
#include "engine/VxParts.h"
#include "platform/base/CString.h"

#include <memory>

class CVxImageItem;

// The kinds of text the sheet edits.
enum TextLabelKind : int { kPlainText = 0, kYearLabel = 1, kMonthLabel = 2 };

struct TextSettingsRecord {
    // A text box without a border line until the caller says otherwise.
    TextSettingsRecord() { border.style = 0; }
    ~TextSettingsRecord();
    TextSettingsRecord(const TextSettingsRecord&) = delete;
    TextSettingsRecord& operator=(const TextSettingsRecord&) = delete;

    // Holds copies of the pictures of the decoration's picture fills (none for other fills).
    void SetFillImages(CVxImageItem* letter, CVxImageItem* shadow);
    void SetBackgroundImage(CVxImageItem* item);

    double reference = 254.0; // units per inch
    CString text;
    TextDecorationBlock decoration;
    CVxImageItem* letterImage = nullptr;
    CVxImageItem* shadowImage = nullptr;
    TextDeformationBlock deformation;
    TextCharacterBlock character;
    int autoArch = 0;
    int labelKind = kPlainText;
    // The year or the month; -1 for the current one.
    int labelValue = -1;
    int labelFormat = 0;
    int actualSize = 0;
    // What the preview found beyond its window and where it scrolled to, in 0.1 mm.
    double previewExtent[2] = {0.0, 0.0};
    double scrollOffset[2] = {0.0, 0.0};
    int newPart = 0;
    int emptyTextAllowed = 0;
    // Half the text box, at least 1 for an existing part; 0 for a new one.
    double halfWidth = 0.0;
    double halfHeight = 0.0;
    LineAttr border;
    FillAttr background;
    CVxImageItem* backgroundImage = nullptr;
    int backgroundTransparency = 0;
    // Percent of the half width and half height.
    double cornerRadius[2] = {0.0, 0.0};
    double margin[2] = {0.0, 0.0};
    std::unique_ptr<CVxParts> imageFrame;
};
