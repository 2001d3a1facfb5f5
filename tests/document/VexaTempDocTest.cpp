#include "document/VexaTempDoc.h"

#include "DesignBuilder.h"

#include <gtest/gtest.h>

TEST(VexaTempDocTest, LabelSizeIsTheFirstLabelOfAGridOrFreeFormElseThePaper) {
    CSheetForm a4;
    CSheetForm emptyGrid = GridForm({});
    emptyGrid.width = 1000.0;
    emptyGrid.height = 1480.0;
    const struct {
        const char* name;
        CSheetForm form;
        DPoint size;
    } cases[] = {
        {"plain A4", a4, {2100.0, 2970.0}},
        {"grid", GridForm({{860.0, 540.0, {100.0, 1000.0}, {100.0, 700.0}}}), {860.0, 540.0}},
        {"free",
         FreeForm({{50.0, 60.0, 300.0, 200.0}, {400.0, 60.0, 500.0, 100.0}}),
         {300.0, 200.0}},
        {"grid without labels", emptyGrid, {1000.0, 1480.0}},
    };
    for (const auto& c : cases) {
        CVexaTempDoc loader;
        loader.form = c.form;
        const DPoint size = loader.GetLabelSize();
        EXPECT_DOUBLE_EQ(size.x, c.size.x) << c.name;
        EXPECT_DOUBLE_EQ(size.y, c.size.y) << c.name;
    }
    EXPECT_DOUBLE_EQ(CVexaTempDoc().GetLabelSize().x, -1.0) << "no paper before a form is given";
}
