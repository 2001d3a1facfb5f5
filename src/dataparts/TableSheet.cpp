/*
 * Runs the one-page property sheet that makes a new table, and applies an edited page record to an
 * existing one.
 */
#include "dataparts/TableSheet.h"

#include "dataparts/HyouInfoPage.h"
#include "dataparts/VxTableParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/PropertySheet.h"

std::unique_ptr<CVxHyouParts> NewTableFromSheet(CWnd* parent) {
    CHyouInfoPage page;
    CPropertySheet sheet("表罫線"_sj, parent);
    // Takes away the Apply button: the record is read just once, after OK has closed the sheet.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&page);
    if (sheet.DoModal() != IDOK) {
        return nullptr;
    }
    auto table = std::make_unique<CVxHyouParts>();
    table->Create(page.record, DPoint{254.0, 254.0});
    return table;
}

void ApplyTablePageRecord(CVxHyouParts& table, const HyouAttrRecord& record) {
    if (record.rows == table.GetRows() && record.cols == table.GetCols()) {
        table.SetCellAttr(record);
    } else {
        table.Resize(record.rows, record.cols);
    }
}
