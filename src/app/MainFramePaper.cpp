// The main frame's paper change: the paper of the current sheet chosen anew, and the design
// scaled to it or kept at its size.
#include "app/MainFrame.h"
#include "app/TabCtrlView.h"
#include "app/VexaroApp.h"
#include "document/HostedSheetView.h"
#include "document/PaperChange.h"
#include "document/VexaroDoc.h"
#include "platform/base/CodePage.h"
#include "platform/ui/MessageBox.h"
#include "print/AskPaperChangeDlg.h"
#include "print/SelectForm.h"

void CMainFrame::OnPaperChange() {
    CVexaroApp* app = GetVexaroApp();
    CVexaroDoc* doc = app ? app->Sheets().document : nullptr;
    if (!doc) {
        return;
    }
    CSelectForm dialog(this);
    if (!app->PreparePaperDialog(dialog) || dialog.DoModal() != IDOK) {
        return;
    }
    CAskPaperChangeDlg ask(this);
    if (ask.DoModal() != IDOK) {
        return;
    }
    PaperChange change(*doc, dialog.chosenForm, dialog.resultPortrait, dialog.resultSameLayout);
    // Labels with a design that the new paper has no place for go only when the user agrees.
    if (const int lost = change.LostPages(); lost > 0) {
        const CString format =
            "新しい用紙にはラベルが足りないため、デザインのある%d枚のラベルが失われます。\n"
            "よろしいですか？"_sj;
        const CString question = FormatString(format.c_str(), lost);
        if (AfxShowMessageBox(this, question, AfxGetAppName(), MB_YESNO | MB_ICONQUESTION) !=
            IDYES) {
            return;
        }
    }
    change.Apply(ask.scaleChoice == 0);

    CVxPartsList* first = doc->GetPage(0);
    doc->Host().SetEditorPage(first, PageHandOver::anotherPage);
    HostedSheetView* sheet = GetSheetView();
    if (sheet) {
        sheet->SetCurrentPage(first);
        sheet->UpdateScrollSizes();
    }
    doc->UpdateAllViews(nullptr);
    if (sheet) {
        sheet->ShowCurrentCell();
    }
    doc->Host().SelectDocumentPrinter();
}
