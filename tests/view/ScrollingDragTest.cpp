// Drags in the block editor while the view scrolls, by itself past an edge or by the keys or
// the wheel: the drag's outline follows the page, and once the drag is over (released or given
// up with Escape) the window shows what a repaint of it shows, with no outline left behind. Each
// scroll, of however many lines or bars, paints what it uncovered once.
#include "BlockViewFixture.h"
#include "engine/VxRectParts.h"
#include "platform/ui/KeyCodes.h"
#include "view/EditingTools.h"

#include <functional>
#include <string>

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

namespace {

enum class Edge { bottom, right, top, left };

// A frame that shows as its rectangle: straight edges look the same painted whole or in the
// strips a scroll uncovers, where a slanting line may step a pixel apart.
class PlainFrame : public CVxRectParts {
public:
    void Draw(CDC* dc, const PartDrawOptions* /*options*/) override {
        ++draws;
        DPoint c[4];
        GetFrameCorners(c, 0.0);
        const POINT poly[5] = {{static_cast<LONG>(c[0].x), static_cast<LONG>(c[0].y)},
                               {static_cast<LONG>(c[1].x), static_cast<LONG>(c[1].y)},
                               {static_cast<LONG>(c[2].x), static_cast<LONG>(c[2].y)},
                               {static_cast<LONG>(c[3].x), static_cast<LONG>(c[3].y)},
                               {static_cast<LONG>(c[0].x), static_cast<LONG>(c[0].y)}};
        dc->Polyline(poly, 5);
    }
    CVxParts* Clone() const override { return new PlainFrame(*this); }

    // The paints that drew the frame.
    int draws = 0;
};

struct DragKind {
    const char* name;
    // Readies the tool and gives the document point the drag starts at.
    std::function<DPoint()> begin;
};

class ScrollingDragTest : public BlockViewTest {
protected:
    ScrollingDragTest() { SetEditingToolMaker(MakeStandardEditingTools); }
    ~ScrollingDragTest() override { SetEditingToolMaker(nullptr); }

    // A 300 % view of a plain A4 page scrolled to its middle, so that it scrolls every way,
    // with one selected frame in the window's middle.
    void Prepare() {
        if (view != nullptr) {
            view->DestroyWindow();
            view = nullptr;
        }
        MakeView(400, 300);
        view->SetZoomPreset(ID_ZOOM_PRESET_FIRST + 6);
        view->GetTools().SelectTool(toolSelect, view->GetCurrentBlock(), nullptr);
        CVxPartsList* block = view->GetCurrentBlock();
        block->DeleteAll();
        auto* frame = new PlainFrame;
        const DPoint pts[2] = {{-100, -60}, {100, 60}};
        frame->SetPoints(pts, 2);
        frame->UpdateDrawPoints();
        block->AddPart(frame);
        block->Select(frame, 0);
        part = frame;
        plain = frame;
        const POINT centre = ToDevice(0, 0);
        view->ScrollTo(WM_HSCROLL, view->GetScrollPosition().x + centre.x - 200);
        view->ScrollTo(WM_VSCROLL, view->GetScrollPosition().y + centre.y - 150);
        view->Invalidate(TRUE);
        view->UpdateWindow();
    }
    void MouseAt(UINT message, POINT p, UINT flags) {
        view->SendMessage(message, flags, MAKELPARAM(p.x, p.y));
    }
    // Where the mouse is held, 20 pixels past the edge.
    static POINT Beyond(Edge edge) {
        switch (edge) {
        case Edge::bottom:
            return {230, 320};
        case Edge::right:
            return {420, 170};
        case Edge::top:
            return {170, -20};
        case Edge::left:
            return {-20, 130};
        }
        return {};
    }
    // The view's timer repeats the mouse move while the button is held; the desktop paints
    // what each scroll uncovered before the next one comes.
    void Hold(POINT at, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            MouseAt(WM_MOUSEMOVE, at, MK_LBUTTON);
            view->UpdateWindow();
        }
    }
    // A handle's size in pixels follows the scroll position (its size in document units is
    // whole), so handles scrolled into place and handles painted or taken away there may differ
    // by a row: the boxes of every part's handles, grown by two pixels, are left out.
    QRegion HandleBoxes() {
        QRegion boxes;
        CVexaroEvent& env = view->GetEvent();
        const auto& parts = view->GetCurrentBlock()->GetParts();
        for (POSITION at = parts.GetHeadPosition(); at != nullptr;) {
            CVxParts* shown = parts.GetNext(at);
            for (int h = 0; h < shown->GetHandleCount(&env); ++h) {
                DRect r;
                env.GetHandleRect(&r, shown, h);
                const POINT a = ToDevice(r.left, r.top);
                const POINT b = ToDevice(r.right, r.bottom);
                boxes += QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                               QPoint(std::max(a.x, b.x), std::max(a.y, b.y)))
                             .adjusted(-2, -2, 2, 2);
            }
        }
        return boxes;
    }
    // The pixels of the window shown now that a repaint changes.
    int ChangedByARepaint() {
        const QImage shown = view->GetWidget()->grab().toImage();
        view->Invalidate(TRUE);
        view->UpdateWindow();
        const QImage repainted = view->GetWidget()->grab().toImage();
        const QRegion handles = HandleBoxes();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                count += shown.pixel(x, y) != repainted.pixel(x, y) && !handles.contains({x, y});
            }
        }
        return count;
    }
    std::vector<DragKind> Kinds() {
        const auto handle = [this](int index) {
            DPoint h;
            part->GetHandlePoint(&h, &view->GetEvent(), index);
            return h;
        };
        return {
            {"moving the selection",
             [] {
                 return DPoint{0, 0};
             }},
            {"a size handle", [handle] { return handle(4); }},
            {"a rubber band",
             [] {
                 return DPoint{-150, -100};
             }},
            {"drawing a rectangle",
             [this] {
                 view->GetTools().SelectTool(toolRect, view->GetCurrentBlock(), new CVxRectParts);
                 return DPoint{-150, -100};
             }},
            {"turning with the rotate tool",
             [this, handle] {
                 view->GetTools().SelectTool(toolRotate, view->GetCurrentBlock(), nullptr);
                 return handle(0);
             }},
        };
    }

    CVxParts* part = nullptr;
    PlainFrame* plain = nullptr;
};

TEST_F(ScrollingDragTest, AHeldDragLeavesNoOutlineWhenReleasedOrGivenUp) {
    const Edge edges[] = {Edge::bottom, Edge::right, Edge::top, Edge::left};
    const char* edgeNames[] = {"bottom", "right", "top", "left"};
    for (const bool escape : {false, true}) {
        for (size_t e = 0; e < std::size(edges); ++e) {
            for (const DragKind& kind : Kinds()) {
                SCOPED_TRACE(std::string(kind.name) + " past the " + edgeNames[e] + " edge" +
                             (escape ? ", given up" : ", released"));
                Prepare();
                const DPoint from = kind.begin();
                const POINT scrolled = view->GetScrollPosition();
                MouseAt(WM_LBUTTONDOWN, ToDevice(from.x, from.y), MK_LBUTTON);
                Hold(Beyond(edges[e]), 8);
                EXPECT_NE(view->GetScrollPosition().x + view->GetScrollPosition().y,
                          scrolled.x + scrolled.y)
                    << "the view did not scroll";
                if (escape) {
                    view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
                }
                MouseAt(WM_LBUTTONUP, Beyond(edges[e]), 0);
                EXPECT_EQ(ChangedByARepaint(), 0);
            }
        }
    }
}

// Page Up and Page Down, or the wheel, scroll the view while the button is held; the outline
// on the screen scrolls with the page, and the next move takes it away from where it went.
TEST_F(ScrollingDragTest, AViewScrolledByKeysOrWheelDuringADragLeavesNoOutline) {
    struct Scroller {
        const char* name;
        std::function<void(POINT)> scroll;
    };
    const Scroller scrollers[] = {
        {"page down", [this](POINT) { view->SendMessage(WM_KEYDOWN, VK_NEXT, 0); }},
        {"page up", [this](POINT) { view->SendMessage(WM_KEYDOWN, VK_PRIOR, 0); }},
        {"the wheel turned down",
         [this](POINT at) {
             view->ClientToScreen(&at);
             view->SendMessage(WM_MOUSEWHEEL,
                               MAKEWPARAM(MK_LBUTTON, static_cast<WORD>(-WHEEL_DELTA)),
                               MAKELPARAM(at.x, at.y));
         }},
    };
    for (const Scroller& scroller : scrollers) {
        for (const DragKind& kind : Kinds()) {
            SCOPED_TRACE(std::string(kind.name) + ", " + scroller.name);
            Prepare();
            const DPoint from = kind.begin();
            const POINT press = ToDevice(from.x, from.y);
            const POINT held{press.x + 30, press.y + 20};
            MouseAt(WM_LBUTTONDOWN, press, MK_LBUTTON);
            MouseAt(WM_MOUSEMOVE, held, MK_LBUTTON);
            const POINT scrolled = view->GetScrollPosition();
            scroller.scroll(held);
            view->UpdateWindow();
            EXPECT_NE(view->GetScrollPosition().y, scrolled.y) << "the view did not scroll";
            Hold(held, 2);
            MouseAt(WM_LBUTTONUP, held, 0);
            EXPECT_EQ(ChangedByARepaint(), 0);
        }
    }
}

// A wheel notch scrolls its lines one by one and the hand moves along both bars, where one paint
// after the message shows the page: the window is painted once, and shows what a repaint shows.
TEST_F(ScrollingDragTest, AScrollPaintsWhatItUncoversOnce) {
    const struct {
        const char* name;
        std::function<void()> scroll;
    } scrollers[] = {
        {"a wheel notch",
         [this] {
             POINT at{200, 150};
             view->ClientToScreen(&at);
             view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                               MAKELPARAM(at.x, at.y));
         }},
        {"page down", [this] { view->SendMessage(WM_KEYDOWN, VK_NEXT, 0); }},
        {"a slanting move of the hand",
         [this] {
             view->GetTools().SelectTool(toolScroll, view->GetCurrentBlock(), nullptr);
             MouseAt(WM_LBUTTONDOWN, {200, 150}, MK_LBUTTON);
             plain->draws = 0;
             MouseAt(WM_MOUSEMOVE, {170, 130}, MK_LBUTTON);
             MouseAt(WM_LBUTTONUP, {170, 130}, 0);
         }},
    };
    for (const auto& scroller : scrollers) {
        SCOPED_TRACE(scroller.name);
        Prepare();
        // The frame reaches past the window, so that every strip a scroll uncovers draws it.
        const DPoint wide[2] = {{-900, -900}, {900, 900}};
        plain->SetPoints(wide, 2);
        plain->UpdateDrawPoints();
        view->Invalidate(TRUE);
        view->UpdateWindow();
        const POINT before = view->GetScrollPosition();
        plain->draws = 0;
        scroller.scroll();
        view->UpdateWindow();
        EXPECT_NE(view->GetScrollPosition().y, before.y) << "the view did not scroll";
        EXPECT_EQ(plain->draws, 1);
        EXPECT_EQ(ChangedByARepaint(), 0);
    }
}

} // namespace
