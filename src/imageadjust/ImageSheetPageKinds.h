// The pages of the image adjustment sheet, each built by the subsystem that owns it. The
// application installs the one implementation; a page it does not make (or every page, while
// none is installed) is shown as a blank page under its tab caption, so the sheets keep their
// tab order and open before all their pages exist.
#pragma once

#include <memory>

class CDibSheet;
class CPropertyPage;

enum class DibPage {
    style,
    trans,
    frame,
    bright,
    filter,
    check,
    kirinuki,
    trimming,
    effect,
    bokashi,
    color,
    toneCurve,
};
inline constexpr int kDibPageCount = 12;

class ImageSheetPageKinds {
public:
    virtual ~ImageSheetPageKinds() = default;
    // The page, reading and editing what the sheet holds; null when this kind has none yet.
    virtual std::unique_ptr<CPropertyPage> CreatePage(DibPage page, CDibSheet& sheet) = 0;
};

// Null when none is installed.
ImageSheetPageKinds* GetImageSheetPageKinds();
void SetImageSheetPageKinds(ImageSheetPageKinds* kinds);

// What the soft-edge page offers the sheet's arrow keys: whether one of its pattern buttons
// has the focus, and a move of its selection by an arrow key.
class SoftEdgeKeys {
public:
    virtual ~SoftEdgeKeys() = default;
    virtual bool PatternHasFocus() = 0;
    virtual void MoveSelection(int key) = 0;
};
