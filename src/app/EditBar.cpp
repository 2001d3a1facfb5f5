/*
 * Builds the column's buttons from the placement and picture tables in the resources.
 */
#include "app/EditBar.h"

#include "resources/ToolBarResources.h"

IMPLEMENT_DYNAMIC(CEditBar, CToolButtonBar)

void CEditBar::SetupButtons() {
    CreateButtons(EditBarPlacements(), EditBarButtons(), kEditBarImageWidth, kEditBarImageHeight);
}
