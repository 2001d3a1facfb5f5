// What both editing views do before and at the start of a print job: the print sheet (or the
// default printer for a preview or a direct print), the printer holder and the copies, and the
// number of printer pages of one copy.
#pragma once

#include "platform/base/WinTypes.h"

class CPrintInfo;
class CVexaroDoc;

// What the user chose in the print sheet.
struct PrintChoices {
    bool asked = false; // false for a preview or a direct print: nothing was chosen
    int copies = 1;
    // 0 every sheet, 2 the sheets with the print mark, else the current sheet.
    int sheetChoice = 1;
};

// The print sheet over the document, its options page offering the sheet choice when
// multiSheet is set; the bleed box is stored into the document. A preview or a direct print
// takes the default printer instead. FALSE when the user cancelled or no printer context
// could be made.
BOOL RunPrintPreparation(CPrintInfo* pInfo, CVexaroDoc* doc, bool multiSheet,
                         PrintChoices& choices);

// After the print sheet: the application's printer holder serves the job's printer, and the
// copies go to whoever makes them: the driver's holder, the printer, or (copiesToRepeat) the
// view, which repeats its page loop.
void TakeJobPrinter(CPrintInfo* pInfo, int& copiesToRepeat);

// Printer pages of one copy: along a banner, its printable lengths; in split printing, the
// tiles chosen within the columns and rows; else 1.
int CountPrintPages(CVexaroDoc* doc);

// Before a job of the document's sheet whose copies the view repeats copiesToRepeat times: when
// a numbering part's barcode kind could not show the number of a label the job numbers, that
// label would print without it, so the user is asked. False when the user chose not to print.
bool ConfirmNumberingFits(const CVexaroDoc* doc, int copiesToRepeat);
