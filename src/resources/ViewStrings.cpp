/*
 * Registers the Japanese warnings for zooming past either limit and for a grid pitch outside 1 to
 * 100.
 */
#include "resources/ViewStrings.h"

#include "platform/base/StringTable.h"

namespace {

const StringResource kStrings[] = {
    {IDS_ZOOM_IN_LIMIT, "これ以上の拡大表示はできません！"},
    {IDS_ZOOM_OUT_LIMIT, "これ以上の縮小表示はできません！"},
    {IDS_GRID_PITCH_RANGE, "グリッドのピッチは１から１００の間で指定してください。"},
};

} // namespace

void RegisterViewStrings() {
    RegisterStringTable(kStrings);
}
