// Every dialog template that holds usable controls in one place (a page keeping the controls of
// several settings there and showing those of one setting at a time), opened through its
// dialog's own code: once open, and after every click on a box or a radio button and every
// choice in a short list, no usable control's centre lies under another usable control, so each
// takes the click a user gives it.
#include "AppFixture.h"
#include "app/AppInsertKinds.h"
#include "app/OpeningDlg.h"
#include "dataparts/DataPartSheets.h"
#include "dataparts/VxQRcodeParts.h"
#include "dialogs/FigureSheet.h"
#include "imageadjust/BackgroundPageKinds.h"
#include "imageadjust/DibPageKinds.h"
#include "imageadjust/DibSheet.h"
#include "images/DibTestUtil.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "print/PrintSetupDlg.h"
#include "resources/FigureSheetTemplates.h"
#include "shapes/VxBackGround.h"
#include "support/EveryDialogTemplate.h"
#include "support/ModalAnswer.h"
#include "support/PointerClick.h"
#include "support/SheetAnswer.h"
#include "support/ShownTemplate.h"

#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>

namespace {

// The controls of a window that take a click, in its order.
std::vector<CWnd*> ClickTakers(const CWnd& window) {
    std::vector<CWnd*> own;
    const QWidget* top = window.GetWidget()->window();
    for (CWnd* w : AfxDialogControls(&window)) {
        if (w->GetParent() == &window && Usable(w, top) && !IsLabel(w)) {
            own.push_back(w);
        }
    }
    return own;
}

// Each usable control whose centre lies under another usable control, with that control, as the
// window shows them now.
std::vector<std::pair<CWnd*, CWnd*>> Covered(const CWnd& window) {
    std::vector<std::pair<CWnd*, CWnd*>> covered;
    QWidget* top = window.GetWidget()->window();
    for (CWnd* w : ClickTakers(window)) {
        QWidget* widget = w->GetWidget();
        QWidget* hit = top->childAt(widget->mapTo(top, widget->rect().center()));
        if (hit == widget || widget->isAncestorOf(hit)) {
            continue;
        }
        CWnd* over = nullptr;
        for (QWidget* h = hit; h && !over; h = h->parentWidget()) {
            over = CWnd::FromWidget(h);
        }
        if (over && over != &window && Usable(over, top) && !IsLabel(over)) {
            covered.emplace_back(w, over);
        }
    }
    return covered;
}

bool IsRadio(const CWnd* w) {
    const DWORD type = w->GetStyle() & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool IsBox(const CWnd* w) {
    const DWORD type = w->GetStyle() & BS_TYPEMASK;
    return dynamic_cast<const CButton*>(w) &&
           (IsRadio(w) || type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
            type == BS_AUTO3STATE);
}

// A list with more entries than this is a list of things (fonts, printers), not of ways to set
// one thing.
constexpr int kShortList = 16;

// What the judging of the templates found.
struct Findings {
    std::map<std::string, std::string> faults; // fault, the step after which it showed first
    std::vector<std::string> unjudged;
    int steps = 0;
};

// Judges the window as its code shows it, then after each click on a box or a radio button and
// each choice in a short list. Push buttons are not pressed: they open further dialogs or end
// this one.
void JudgePlaces(CWnd& window, const std::string& name, Findings& found) {
    QCoreApplication::processEvents();
    const auto judge = [&](const std::string& after) {
        ++found.steps;
        for (const auto& [under, over] : Covered(window)) {
            found.faults.emplace(name + ": " + Describe(under) + " lies under " + Describe(over),
                                 after);
        }
    };
    if (ClickTakers(window).empty()) {
        found.faults.emplace(name + ": shows no control that takes a click", "opening");
    }
    judge("opening");
    for (CWnd* w : ClickTakers(window)) {
        QWidget* widget = w->GetWidget();
        if (!Usable(w, widget->window())) {
            continue; // a click before took it away
        }
        if (IsBox(w)) {
            // A box is turned over and back again, so that what it shows or hides is judged
            // both ways and the controls after it are judged as the dialog opened.
            auto* button = dynamic_cast<CButton*>(w);
            const int first = button->GetCheck();
            for (int click = 0; click < 3; ++click) {
                ClickWidgetAt(*widget, QRectF(widget->rect()).center());
                judge("click " + std::to_string(click + 1) + " on " + Describe(w));
                if (IsRadio(w) || button->GetCheck() == first || !Usable(w, widget->window())) {
                    break;
                }
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            if (combo->count() > kShortList) {
                found.unjudged.push_back(name + ": the choices of " + Describe(w) + " (" +
                                         std::to_string(combo->count()) + " entries)");
                continue;
            }
            for (int i = 0; i < combo->count(); ++i) {
                combo->setCurrentIndex(i);
                judge("choosing entry " + std::to_string(i) + " of " + Describe(w));
            }
        }
    }
}

class ControlsSharingAPlace : public AppFixture {
protected:
    // Opens a dialog through its own code; the pages and dialogs it shows are judged as they come.
    using Opener = std::function<void()>;

    std::vector<Opener> Openers() {
        return {
            [this] {
                COpeningDlg dialog(*m_app, Frame());
                dialog.DoModal();
            },
            // The text settings sheet, as 挿入 ▸ 文字 opens it.
            [this] { View()->SendMessage(WM_COMMAND, ID_INSERT_TEXT, 0); },
            OpenFigureSheet,
            OpenBackgroundSheet,
            [] { AppInsertKinds().OpenCalendarSheet(); },
            [] {
                CVxQRcodeParts part;
                EditQRCodeInSheet(part, {}, {}, nullptr);
            },
            OpenFrameDetailsSheet,
            [] {
                CPrintSetupDlg dialog(TRUE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                                PD_HIDEPRINTTOFILE | PD_NOSELECTION);
                dialog.DoModal();
            },
        };
    }

    static void OpenFigureSheet() {
        CFigureSheet sheet(IDS_FIGURE_SETTINGS);
        sheet.AddLinePage();
        sheet.AddPaintPage();
        sheet.AddShapePage();
        sheet.AddShadowPage();
        sheet.DoModal();
    }
    static void OpenBackgroundSheet() {
        BackgroundPageKinds kinds;
        CVxBackGround part;
        const DPoint corners[2] = {{-500, -300}, {500, 300}};
        part.SetPoints(corners, 2);
        CBackGroundSheet sheet("背景の詳細設定"_sj, -1);
        sheet.backgroundPart = &part;
        sheet.DoModal();
    }
    // The frame's details, as the material picker opens them: the colour page alone.
    static void OpenFrameDetailsSheet() {
        DibPageKinds kinds;
        CDIB picture;
        ASSERT_EQ(picture.Attach(dibtest::Make24(2, 1, {RGB(10, 20, 30), RGB(200, 150, 100)})),
                  kDibOk);
        CDibSheet sheet("枠の詳細設定"_sj, 6);
        sheet.sourceImage = &picture;
        sheet.DoModal();
    }
};

// A template whose usable controls share a place as the template alone shows them: its name and
// what lies under what.
struct Sharing {
    std::string name;
    std::vector<std::string> places;
};

std::map<UINT, Sharing> TemplatesSharingPlaces() {
    std::map<UINT, Sharing> sharing;
    for (const DialogTemplate* t : EveryDialogTemplate()) {
        Shown shown(*t);
        for (const auto& [under, over] : Covered(*shown.Window())) {
            sharing[t->id].name = Name(*t);
            sharing[t->id].places.push_back(Describe(under) + " under " + Describe(over));
        }
    }
    return sharing;
}

TEST_F(ControlsSharingAPlace, NoUsableControlLiesUnderAnotherOnceTheDialogsCodeHasArrangedThem) {
    const std::map<UINT, Sharing> sharing = TemplatesSharingPlaces();
    ASSERT_TRUE(Start());
    RunFirstMessage();
    ASSERT_NE(View(), nullptr);
    Findings found;
    std::set<UINT> judgedIds;
    // While a window is judged, whatever else a click on it opens is closed at once: a sheet or
    // a file dialog by its answer, another dialog here.
    QWidget* judged = nullptr;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!judged || !modal || modal == judged) {
            return;
        }
        if (CWnd* other = CWnd::FromWidget(modal)) {
            other->SendMessage(WM_COMMAND, IDCANCEL, 0);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    });
    closer.start();
    const auto judge = [&](CWnd& window, UINT id) {
        const auto shared = sharing.find(id);
        if (judged || shared == sharing.end() || judgedIds.count(id) != 0) {
            return;
        }
        judgedIds.insert(id);
        if (!window.GetWidget()->isVisible()) {
            found.faults.emplace(shared->second.name + ": its dialog did not show it", "opening");
            return;
        }
        judged = window.GetWidget()->window();
        JudgePlaces(window, shared->second.name, found);
        judged = nullptr;
    };
    SheetAnswer sheetAnswer([&](CPropertySheet& sheet) -> INT_PTR {
        if (judged) {
            return IDCANCEL;
        }
        sheet.ShowWindow(SW_SHOW);
        // One page a time, in a sheet just opened: what was clicked on one page may keep the
        // sheet from leaving it.
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            CPropertyPage* page = sheet.GetPage(i);
            const UINT id = page->GetTemplateID();
            if (sharing.count(id) != 0 && judgedIds.count(id) == 0) {
                sheet.SetActivePage(page);
                judge(*page, id);
                break;
            }
        }
        return IDCANCEL;
    });
    CPrintDialog::SetAnswerer([&](CPrintDialog& dialog) -> int {
        dialog.ShowWindow(SW_SHOW);
        judge(dialog,
              static_cast<UINT>(reinterpret_cast<UINT_PTR>(dialog.m_pd.lpSetupTemplateName)));
        return IDCANCEL;
    });
    const CFileDialog::Answerer files = CFileDialog::SetAnswerer([](CFileDialog&) {
        return CFileDialog::Answer{IDCANCEL, CString(), 0};
    });
    {
        ModalAnswer<COpeningDlg> opening([&](COpeningDlg& dialog) {
            if (!judged) {
                judge(dialog, dialog.GetTemplateID());
                dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
            }
        });
        // An opener runs again while its dialog still shows a page not judged yet.
        for (const Opener& open : Openers()) {
            for (size_t judgedBefore = ~size_t{0}; judgedIds.size() != judgedBefore;) {
                judgedBefore = judgedIds.size();
                open();
            }
        }
    }
    CFileDialog::SetAnswerer(files);
    CPrintDialog::SetAnswerer(nullptr);

    std::cout << "Not judged here: what the push buttons of these dialogs change when pressed "
                 "(they open further dialogs or end this one)\n";
    for (const std::string& what : found.unjudged) {
        std::cout << "Not judged here: " << what << "\n";
    }
    std::vector<std::string> faults;
    for (const auto& [fault, after] : found.faults) {
        faults.push_back(fault + " (after " + after + ")");
    }
    for (const auto& [id, shared] : sharing) {
        if (judgedIds.count(id) == 0) {
            faults.push_back(shared.name + ": " + shared.places.front() + " and " +
                             std::to_string(shared.places.size() - 1) +
                             " more; no way here to open its dialog through its own code");
        }
    }
    // The opening dialog, the fill pages of the text, figure, background, calendar and picture
    // sheets, the QR code page and the printer set-up.
    EXPECT_GE(sharing.size(), 13u);
    EXPECT_GT(found.steps, 100);
    std::string list;
    for (const std::string& fault : faults) {
        list += "\n  " + fault;
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << list;
}

} // namespace
