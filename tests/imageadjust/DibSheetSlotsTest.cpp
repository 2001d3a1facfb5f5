// The image sheet over fake pages installed in its slots: the page made for a slot takes the
// place of the blank one, and the arrow keys reach the soft-edge page's pattern buttons only in
// the type-0 sheet and only while one of them has the focus.
#include "imageadjust/DibSheet.h"
#include "imageadjust/SlotPage.h"
#include "platform/ui/Wnd.h"
#include "support/SheetAnswer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class FakeSoftEdgePage : public CSlotPage, public SoftEdgeKeys {
public:
    FakeSoftEdgePage() : CSlotPage("パターンぼかし") {}
    bool PatternHasFocus() override { return focus; }
    void MoveSelection(int key) override { moves.push_back(key); }
    bool focus = true;
    std::vector<int> moves;
};

class FakeKinds : public ImageSheetPageKinds {
public:
    FakeKinds() { SetImageSheetPageKinds(this); }
    ~FakeKinds() override { SetImageSheetPageKinds(nullptr); }
    std::unique_ptr<CPropertyPage> CreatePage(DibPage page, CDibSheet& sheet) override {
        if (page != DibPage::bokashi) {
            return nullptr;
        }
        sheets.push_back(&sheet);
        return std::make_unique<FakeSoftEdgePage>();
    }
    std::vector<CDibSheet*> sheets;
};

// Sends a key-down and a key-up of key to the page as the program's input passes them on;
// how many of the two the sheet took.
int PressOn(CWnd& page, WPARAM key) {
    int taken = 0;
    for (const UINT message : {UINT{WM_KEYDOWN}, UINT{WM_KEYUP}}) {
        MSG msg{page.GetSafeHwnd(), message, key, 0, 0, {0, 0}};
        taken += CWnd::WalkPreTranslateTree(nullptr, &msg) ? 1 : 0;
    }
    return taken;
}

TEST(DibSheetSlotsTest, ArrowKeysMoveTheSoftEdgeSelectionOncePerPress) {
    struct Case {
        int type;
        bool focus;
        WPARAM key;
        int taken;
        size_t moves;
    };
    // Type 3 shows the page too but has no key hook; a letter is never taken.
    for (const Case c : {Case{0, true, 0x27, 2, 1}, Case{0, false, 0x27, 0, 0},
                         Case{0, true, 'A', 0, 0}, Case{3, true, 0x27, 0, 0}}) {
        FakeKinds kinds;
        CDibSheet sheet("イメージ", c.type);
        ASSERT_EQ(kinds.sheets.size(), 1u);
        EXPECT_EQ(kinds.sheets[0], &sheet);
        auto* page = dynamic_cast<FakeSoftEdgePage*>(sheet.Page(DibPage::bokashi));
        ASSERT_NE(page, nullptr);
        page->focus = c.focus;
        int taken = -1;
        SheetAnswer answer([&](CPropertySheet& s) -> INT_PTR {
            s.SetActivePage(page);
            taken = PressOn(*page, c.key);
            return IDCANCEL;
        });
        sheet.DoModal();
        EXPECT_EQ(taken, c.taken) << c.type << " " << c.key;
        EXPECT_EQ(page->moves.size(), c.moves) << c.type << " " << c.key;
    }
}

} // namespace
