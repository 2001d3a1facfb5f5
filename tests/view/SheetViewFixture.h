// A sheet view over a design of one sheet, in a window of its own, with the profile in a
// temporary folder, the recording view host of the block editor tests and a host that records
// what the sheet view asks of the main frame. The default paper is A4 with a grid of 2 x 3
// labels of 80 x 60 mm, designed label by label.
#pragma once

#include "BlockViewFixture.h"
#include "CommandProbe.h"
#include "ShapePart.h"
#include "document/ChildView.h"
#include "platform/ui/ClientDC.h"
#include "view/SheetViewHost.h"
#include "view/VexaSheetView.h"

class RecordingSheetHost : public SheetViewHost {
public:
    RecordingSheetHost() { SetSheetViewHost(this); }
    ~RecordingSheetHost() override { SetSheetViewHost(nullptr); }

    void ShowBlockEditor() override { ++editorOpened; }

    int editorOpened = 0;
};

// Answers every message box with the next answer of the list (IDNO once it is used up) and
// keeps the texts (UTF-8).
class AnsweringBoxes {
public:
    explicit AnsweringBoxes(std::vector<int> answers) : m_answers(std::move(answers)) {
        m_old = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            texts.push_back(cp932::ToUtf8(r.text.c_str()));
            return m_next < m_answers.size() ? m_answers[m_next++] : IDNO;
        });
    }
    ~AnsweringBoxes() { AfxSetMessageBoxAnswerer(m_old); }
    AnsweringBoxes(const AnsweringBoxes&) = delete;
    AnsweringBoxes& operator=(const AnsweringBoxes&) = delete;

    std::vector<std::string> texts;

private:
    std::vector<int> m_answers;
    size_t m_next = 0;
    MessageBoxAnswerer m_old;
};

inline CSheetForm SixLabels(double secondRowHeight = 600.0) {
    return GridForm({{800.0, 600.0, {100.0, 1100.0}, {200.0, 1000.0}},
                     {800.0, secondRowHeight, {100.0, 1100.0}, {1800.0}}});
}

class SheetViewTest : public ::testing::Test {
protected:
    void MakeView(int width, int height, const CSheetForm& form = SixLabels(), int groupDesign = 0,
                  int rememberedLabel = 0) {
        design.NewDesign(form, 1, groupDesign);
        design.document->m_bAutoDelete = FALSE;
        DocumentAppData& app = design.host.data;
        ASSERT_GE(app.currentSheet, 1);
        app.sheetViews[static_cast<size_t>(app.currentSheet - 1)]->labelIndex = rememberedLabel;
        view = new CVexaSheetView;
        CCreateContext context;
        context.m_pCurrentDoc = design.document.get();
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_VISIBLE | WS_CHILD,
                                 CRect(0, 0, width, height), nullptr, 1, &context));
        view->OnInitialUpdate();
        ASSERT_NE(view->GetCurrentPage(), nullptr);
    }
    void TearDown() override {
        if (view != nullptr) {
            view->DestroyWindow();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CVexaroDoc& Doc() { return *design.document; }
    // The document point of a paper point measured from the paper's top-left corner.
    DPoint OnPaper(double x, double y) {
        const DRect paper = Doc().GetPaperRect();
        return {paper.left + x, paper.top + y};
    }
    // The middle of a label of the six-label grid.
    DPoint LabelCentre(int label) {
        const double x = label % 2 == 0 ? 500.0 : 1500.0;
        const double y = 500.0 + 800.0 * (label / 2);
        return OnPaper(x, y);
    }
    POINT ToDevice(const DPoint& p) {
        CDC* dc = view->GetViewWindow()->GetClientDC(true);
        POINT d{static_cast<LONG>(p.x), static_cast<LONG>(p.y)};
        dc->LPtoDP(&d, 1);
        view->GetViewWindow()->ReleaseClientDC(dc);
        return d;
    }
    void Mouse(UINT message, const DPoint& p, UINT flags = 0) {
        const POINT d = ToDevice(p);
        view->SendMessage(message, flags, MAKELPARAM(d.x, d.y));
    }
    void Drag(int from, int to, UINT flags) {
        Mouse(WM_LBUTTONDOWN, LabelCentre(from), MK_LBUTTON | flags);
        Mouse(WM_MOUSEMOVE, LabelCentre(to), MK_LBUTTON | flags);
        Mouse(WM_LBUTTONUP, LabelCentre(to), flags);
    }
    void Key(UINT key) { view->SendMessage(WM_KEYDOWN, key, 0); }
    ItemState Update(UINT id) { return QueryCommandState(view, id); }
    CVxPartsList* PageOfLabel(int label) { return Doc().GetPage(label); }
    COLORREF PixelAt(const DPoint& p) {
        const POINT d = ToDevice(p);
        CClientDC dc(view);
        return dc.GetPixel(d.x, d.y);
    }
    void Repaint() {
        view->Invalidate(TRUE);
        view->UpdateWindow();
    }

    ScopedProfile profile;
    RecordingViewHost host;
    RecordingSheetHost sheetHost;
    DesignFixture design;
    CVexaSheetView* view = nullptr;
};
