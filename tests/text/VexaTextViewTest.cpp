// A decorated text selected in the block editor: nine handles, the middle one on the text's
// middle point. The picture goes where VX_SCREENSHOT_DIR names for a person to look at.
#include "DecoratedTextFixture.h"
#include "support/GoldenImage.h"
#include "view/BlockViewFixture.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

namespace {

class VexaTextViewTest : public BlockViewTest {
protected:
    QImage Shoot() {
        view->Invalidate(TRUE);
        view->UpdateWindow();
        return view->GetWidget()->grab().toImage();
    }
    // Handle pixels are the paper inverted: anything but white and the text's colours.
    int InvertedAround(const QImage& image, const DPoint& at) {
        const POINT p = ToDevice(at.x, at.y);
        int n = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const QRgb c = image.pixel(p.x + dx, p.y + dy);
                n += c == qRgb(0, 0, 0) || c == qRgb(0, 255, 255) || c == qRgb(255, 0, 255) ||
                     c == qRgb(255, 255, 0) || c == qRgb(0, 0, 255) || c == qRgb(255, 0, 0);
            }
        }
        return n;
    }
};

} // namespace

TEST_F(VexaTextViewTest, SelectedTextShowsNineHandles) {
    MakeView(800, 600);
    CVxPartsList* block = view->GetCurrentBlock();
    CVexaTextParts* text = MakeText("選択した飾り文字", -700, -200, 1400, 200, 480).release();
    text->m_decoration.letterFill.colour1 = RGB(40, 90, 200);
    text->m_decoration.shadowOn = 1;
    text->m_decoration.shadowOffsetX = 6;
    text->m_decoration.shadowOffsetY = 6;
    text->m_decoration.shadowFill.type = 1;
    text->m_decoration.shadowFill.colour1 = RGB(190, 190, 200);
    block->AddPart(text);
    block->Select(text, 0);
    const QImage image = Shoot();
    SaveForReview(image, "text_selected_in_view.png");
    ASSERT_EQ(text->GetHandleCount(&view->GetEvent()), 9);
    for (int h = 0; h < 9; ++h) {
        DPoint p;
        text->GetHandlePoint(&p, &view->GetEvent(), h);
        EXPECT_GT(InvertedAround(image, p), 0) << "handle " << h;
    }
}
