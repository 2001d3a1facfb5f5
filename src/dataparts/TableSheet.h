// The sheet "表罫線" around the table page: the look of a new table, and what OK on the page
// of an existing table does to it.
#pragma once

#include "dataparts/TableRecords.h"

#include <memory>

class CVxHyouParts;
class CWnd;

// Runs the sheet with the table page alone: on OK a new table of the page's counts and looks,
// 254 x 254 units; null on Cancel.
std::unique_ptr<CVxHyouParts> NewTableFromSheet(CWnd* parent = nullptr);

// The page's record applied to an existing table: its lines and fill when the counts are the
// table's own, else only the new counts (the page's lines and fill are not applied then).
void ApplyTablePageRecord(CVxHyouParts& table, const HyouAttrRecord& record);
