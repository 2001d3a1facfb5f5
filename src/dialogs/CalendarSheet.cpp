/*
 * Runs the calendar's property sheet on a working copy. The pages edit m_working, and Apply copies
 * it into the edited part; closing the sheet without OK after an Apply restores the part from a
 * backup made in OnInitDialog. LoadFromPart and ApplyToPart move settings between a part and the
 * working copy, while LoadDefaults and SaveDefaults exchange them with the user profile, block by
 * block. For a new calendar there is no backup, and the Apply button stays disabled.
 */
#include "dialogs/CalendarSheet.h"

#include "calendar/CalendarBlocks.h"
#include "dialogs/PositionPage.h"
#include "engine/AttributeRecords.h"
#include "engine/VxEventDefine.h"
#include "images/CellImageItem.h"
#include "images/VxImageItem.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/CalendarSheetTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>

IMPLEMENT_DYNAMIC(CCalendarSheet, CPSheet)

namespace {

// The shortest profile values that LoadBlock accepts, and also how much of a value its reader gets
// to see. A reader that asks for more runs into the end of the archive, and the block then keeps
// its old contents. A change to a block's stored form must therefore be matched here.
constexpr UINT kStyleBytes = 344;
constexpr UINT kFillBytes = 136;
constexpr UINT kStyle2Bytes = 108;
constexpr UINT kStyle3Bytes = 308;
constexpr UINT kStyle5Bytes = 28;
constexpr UINT kStyle6Bytes = 140;
constexpr int kDefaultFit = 3;

// A block as its raw record and back, through the same field-by-field form documents use.
template <class Block, class Writer>
void SaveBlock(const char* key, const Block& block, Writer write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar, block);
        // Closing flushes the archive's buffer into the file; without it the length taken below
        // could be too short.
        ar.Close();
    }
    const UINT bytes = static_cast<UINT>(file.GetLength());
    // Detach hands the buffer over to this function, so it has to be freed after the profile has
    // written it.
    BYTE* data = file.Detach();
    GetUserProfile().WriteProfileBinary(CCalendarSheet::kSection, key, data, bytes);
    free(data);
}

// A value shorter than the block is ignored; a longer one gives its first bytes.
template <class Block, class Reader>
void LoadBlock(const char* key, UINT size, Block& block, Reader read) {
    BYTE* data = nullptr;
    UINT bytes = 0;
    if (!GetUserProfile().GetProfileBinary(CCalendarSheet::kSection, key, &data, &bytes)) {
        return;
    }
    // Owned before the length is tested, so that the early return frees it too.
    std::unique_ptr<BYTE[]> owned(data);
    if (bytes < size) {
        return;
    }
    // Read into a copy, so that an archive error halfway through leaves the caller's block whole
    // instead of partly overwritten.
    Block loaded = block;
    try {
        CMemFile file(owned.get(), size);
        CArchive ar(&file, CArchive::load);
        read(ar, loaded);
    } catch (const CArchiveException&) {
        return;
    }
    block = loaded;
}

// The fill as the profile keeps it: its in-memory record, field by field.
void WriteRawFill(CArchive& ar, const FillAttr& f) {
    const GradientAttr& g = f.gradient;
    ar << f.type << f.pattern << static_cast<int>(f.colour1) << static_cast<int>(f.colour2);
    ar << g.kind << g.resolution << g.angle << g.centre.x << g.centre.y << g.stopCount;
    ar.Write(g.positions, sizeof g.positions);
    ar.Write(g.colours, sizeof g.colours);
    ar << g.repeat << g.waveFlags << g.parameterA << g.parameterB << g.carried[0] << g.carried[1];
    ar.Write(g.padding, sizeof g.padding);
}

// The values the drawing picks entries or loops by are brought into their ranges.
void ReadRawFill(CArchive& ar, FillAttr& f) {
    GradientAttr& g = f.gradient;
    int colour1 = 0;
    int colour2 = 0;
    ar >> f.type >> f.pattern >> colour1 >> colour2;
    f.colour1 = static_cast<COLORREF>(colour1);
    f.colour2 = static_cast<COLORREF>(colour2);
    ar >> g.kind >> g.resolution >> g.angle >> g.centre.x >> g.centre.y >> g.stopCount;
    // Unlike the >> operators, Read returns a short count instead of throwing, so the shortage is
    // turned into the exception that LoadBlock catches.
    if (ar.Read(g.positions, sizeof g.positions) != sizeof g.positions ||
        ar.Read(g.colours, sizeof g.colours) != sizeof g.colours) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    ar >> g.repeat >> g.waveFlags >> g.parameterA >> g.parameterB >> g.carried[0] >> g.carried[1];
    if (ar.Read(g.padding, sizeof g.padding) != sizeof g.padding) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    // A stored stop count of 40 becomes 8 and one of 0 becomes 2; a repeat of 0 becomes 1.
    f.type = std::clamp(f.type, 0, 4);
    f.pattern = std::clamp(f.pattern, 0, 5);
    g.stopCount = std::clamp(g.stopCount, 2, 8);
    g.repeat = std::clamp(g.repeat, 1, 10);
    // An infinity or NaN from the raw bytes would spread through every calculation made with it.
    for (double* value : {&g.angle, &g.centre.x, &g.centre.y}) {
        if (!std::isfinite(*value)) {
            *value = 0.0;
        }
    }
}

} // namespace

// Turns a typed angle into the one the part stores, which runs the other way round, in whole
// tenths of a degree from 0.0 to 359.9. Typed 30 gives 3600 - 300 = 3300 and so 330.0; typed 0
// gives 3600 % 3600 = 0. Further decimals are cut off, so 12.34 counts as 12.3.
double CalendarAngleFromTyped(double typed) {
    const long tenths = static_cast<long>(std::trunc(10.0 * typed));
    long stored = (3600 - tenths) % 3600;
    // The remainder is negative for angles above 360: 400 gives -400, which becomes 3200 and so
    // 320.0.
    if (stored < 0) {
        stored += 3600;
    }
    return static_cast<double>(stored) / 10.0;
}

// A page that sits on another kind of sheet, or on none, is ignored.
void NotifySheetModified(CPropertyPage& page) {
    if (auto* sheet = dynamic_cast<CCalendarSheet*>(page.GetSheet())) {
        sheet->OnPageModified();
    }
}

CCalendarSheet::CCalendarSheet(LPCSTR caption, CWnd* pParentWnd, UINT iSelectPage)
    : CPSheet(caption, pParentWnd, iSelectPage), m_working(std::make_unique<CVxCalendarParts>()) {
    // The order in which the pages are added is the order of the tabs, and iSelectPage counts by
    // it.
    AddPage(&m_format);
    AddPage(&m_style);
    AddPage(&m_paint);
    AddPage(&m_option);
}

// The render caches are emptied while both calendars still exist; the members themselves are
// destroyed after this body.
CCalendarSheet::~CCalendarSheet() {
    m_working->drawImage.ClearRenderCache();
    if (m_backup) {
        m_backup->drawImage.ClearRenderCache();
    }
}

// A value that is missing, too short or unreadable leaves its block in the working calendar as it
// is, so the blocks load independently of one another. The fitting is the exception: without a
// stored value it becomes 3.
void CCalendarSheet::LoadDefaults() {
    CVxCalendarParts& w = *m_working;
    LoadBlock("Style", kStyleBytes, w.style,
              [](CArchive& ar, CalendarStyleBlock& b) { ReadCalendarBlock(ar, b); });
    LoadBlock("Fill", kFillBytes, w.fill, ReadRawFill);
    LoadBlock("Style2", kStyle2Bytes, w.style2,
              [](CArchive& ar, CalendarStyle2Block& b) { ReadCalendarBlock(ar, b); });
    w.fillFit = static_cast<std::int32_t>(
        GetUserProfile().GetProfileInt(kSection, "ImageType", kDefaultFit));
    LoadBlock("Style3", kStyle3Bytes, w.style3,
              [](CArchive& ar, CalendarStyle3Block& b) { ReadCalendarBlock(ar, b); });
    LoadBlock("Style5", kStyle5Bytes, w.style5,
              [](CArchive& ar, CalendarStyle5Block& b) { ReadCalendarBlock(ar, b); });
    LoadBlock("Style6", kStyle6Bytes, w.style6,
              [](CArchive& ar, CalendarStyle6Block& b) { ReadCalendarBlock(ar, b); });
}

// Stores the style blocks, the fill and the fitting under the keys LoadDefaults reads. The
// pictures, the transparency and the edge blur are not stored, so a default fill of type 4 comes
// back without its picture, which CheckPictures then asks for.
void CCalendarSheet::SaveDefaults() {
    const CVxCalendarParts& w = *m_working;
    SaveBlock("Style", w.style,
              [](CArchive& ar, const CalendarStyleBlock& b) { WriteCalendarBlock(ar, b); });
    SaveBlock("Fill", w.fill, WriteRawFill);
    SaveBlock("Style2", w.style2,
              [](CArchive& ar, const CalendarStyle2Block& b) { WriteCalendarBlock(ar, b); });
    GetUserProfile().WriteProfileInt(kSection, "ImageType", w.fillFit);
    SaveBlock("Style3", w.style3,
              [](CArchive& ar, const CalendarStyle3Block& b) { WriteCalendarBlock(ar, b); });
    SaveBlock("Style5", w.style5,
              [](CArchive& ar, const CalendarStyle5Block& b) { WriteCalendarBlock(ar, b); });
    SaveBlock("Style6", w.style6,
              [](CArchive& ar, const CalendarStyle6Block& b) { WriteCalendarBlock(ar, b); });
}

void CCalendarSheet::LoadFromPart(const CVxCalendarParts& part) {
    CVxCalendarParts& w = *m_working;
    w.style = part.style;
    w.style2 = part.style2;
    w.style3 = part.style3;
    w.style5 = part.style5;
    w.style6 = part.style6;
    w.fill = part.fill;
    // The working calendar gets its own clone of the picture, so replacing it on the fill page
    // does not touch the part's. Without a picture in the part, an earlier one is cleared.
    w.SetImageItem(part.GetImageItem() != nullptr ? part.GetImageItem()->Clone() : nullptr);
    w.transparency = part.transparency;
    w.edgeBlur = part.edgeBlur;
    w.fillFit = part.fillFit;
    w.SetWeekdayCellImage(part.GetWeekdayCellImage());
    w.SetDateCellImage(part.GetDateCellImage());
}

void CCalendarSheet::ApplyToPart(CVxCalendarParts& part) {
    CVxCalendarParts& w = *m_working;
    // The weekday and date cell images belong to background kinds 3 and 5. With another kind they
    // are released from the working calendar before the copy, so the part does not carry an unused
    // image.
    if (w.style.weekdayBackKind != 3) {
        w.ReleaseWeekdayCellImage();
    }
    if (w.style.dateBackKind != 5) {
        w.ReleaseDateCellImage();
    }
    part.style = w.style;
    part.style2 = w.style2;
    part.style3 = w.style3;
    part.style5 = w.style5;
    part.style6 = w.style6;
    part.fill = w.fill;
    part.SetImageItem(w.GetImageItem() != nullptr ? w.GetImageItem()->Clone() : nullptr);
    part.transparency = w.transparency;
    part.edgeBlur = w.edgeBlur;
    part.fillFit = w.fillFit;
    part.SetWeekdayCellImage(w.GetWeekdayCellImage());
    part.SetDateCellImage(w.GetDateCellImage());
    // What the part had rendered with its former settings no longer fits.
    part.drawImage.ClearRenderCache();
}

void CCalendarSheet::InitPaintPage() {
    m_paint.LoadFrom(*m_working);
}

// For a new calendar the button is disabled whatever is asked for, as there is no existing part to
// apply to.
void CCalendarSheet::EnableApply(BOOL enable) {
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) {
        apply->EnableWindow(newCalendar == 0 && enable);
    }
}

void CCalendarSheet::OnPageModified() {
    if (newCalendar == 0) {
        EnableApply(TRUE);
    }
}

int CCalendarSheet::GetCount() const {
    return m_format.GetCount();
}

INT_PTR CCalendarSheet::DoModal() {
    // The pages are made with the sheet's window, so the fill page's settings go in first.
    InitPaintPage();
    // Cleared at each run, so that a sheet shown again does not take an Apply or OK of the
    // previous run for its own.
    m_applied = 0;
    m_accepted = 0;
    m_destroyed = false;
    return CPSheet::DoModal();
}

BOOL CCalendarSheet::OnInitDialog() {
    const BOOL result = CPSheet::OnInitDialog();
    AddButtonLeftOfOk(m_defaultButton, SJ("デフォルト(&D)"), IDC_CALENDAR_DEFAULT);
    // Taken before any Apply can change the part. It is the state that UpdateEditedPart restores
    // when it is called to revert.
    if (newCalendar == 0 && editedPart != nullptr) {
        m_backup.reset(editedPart->Clone(false));
    }
    // The position and angle are saved separately from the clone, and RestoreEditedPart puts them
    // back only when there is a position page.
    if (positionPage != nullptr && editedPart != nullptr) {
        m_savedNoPrint = editedPart->noPrint;
        m_savedAngle = editedPart->GetAngle();
        if (editedPart->GetPointCount() >= 2) {
            m_savedCorners[0] = editedPart->GetPoints()[0];
            m_savedCorners[1] = editedPart->GetPoints()[1];
        }
    }
    EnableApply(newCalendar == 0 ? TRUE : FALSE);
    // The load in DoModal came before the windows existed; this one also brings the fill page's
    // controls up to date if they have been made.
    InitPaintPage();
    return result;
}

// Looks for a background that is set to a picture but has none. It reports the first one found,
// brings its page to the front and returns false. The page already in front is skipped; the fill
// page makes this test itself in OnKillActive.
bool CCalendarSheet::CheckPictures() {
    const CVxCalendarParts& w = *m_working;
    CPropertyPage* active = GetActivePage();
    if (active != &m_style) {
        const char* missing = nullptr;
        if (w.style.weekdayBackKind == 3 && w.GetWeekdayCellImage() == nullptr) {
            missing = "曜日の背景色のイメージを指定して下さい。";
        } else if (w.style.dateBackKind == 5 && w.GetDateCellImage() == nullptr) {
            missing = "日付の背景色のイメージを指定して下さい。";
        }
        if (missing != nullptr) {
            AfxMessageBox(SJ(missing), MB_OK);
            SetActivePage(&m_style);
            return false;
        }
    }
    if (active != &m_paint && w.fill.type == 4 && w.GetImageItem() == nullptr) {
        AfxMessageBox(SJ("背景の塗り潰しに使うイラストの指定がありません。"), MB_OK);
        SetActivePage(&m_paint);
        return false;
    }
    return true;
}

BOOL CCalendarSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (id == IDC_CALENDAR_DEFAULT) {
        OnDefaultButton();
        return TRUE;
    }
    if (id == IDOK) {
        if (!CheckPictures()) {
            return TRUE;
        }
        // Set even when the page's own leave check keeps the sheet open.
        m_accepted = 1;
        return CPSheet::OnCommand(wParam, lParam);
    }
    if (id == ID_APPLY_NOW) {
        // Apply does not leave the page, so the fill page's own leave check does not run and its
        // test is made here.
        if (GetActivePage() == &m_paint && m_paint.LacksPicture()) {
            AfxMessageBox(SJ("塗り潰しに使うイラストの指定がありません。"), MB_OK);
            return TRUE;
        }
        // A position page that has been initialised must accept its entries first; if it refuses,
        // the part is left unchanged.
        if (positionPage == nullptr || positionPage->initialised == 0 ||
            static_cast<CPropertyPage*>(positionPage)->OnKillActive()) {
            // Called at most once in a run of the sheet, while the part is still unchanged,
            // because m_applied is set right after the first update.
            if (m_applied == 0 && beforeFirstApply) {
                beforeFirstApply();
            }
            UpdateEditedPart(false);
            m_applied = 1;
        }
        return TRUE;
    }
    return CPSheet::OnCommand(wParam, lParam);
}

// Copies the working calendar into the edited part, or the backup when reverting. The part is
// invalidated before and after, since it may cover a different area once it has been moved or
// turned.
void CCalendarSheet::UpdateEditedPart(bool revert) {
    if (editedPart == nullptr) {
        return;
    }
    editedPart->Invalidate(env, TRUE);
    if (revert) {
        if (m_backup) {
            RestoreEditedPart(*editedPart, *m_backup);
        }
    } else {
        ApplyToPart(*editedPart);
        // The angle and place come from the position page's text fields rather than the working
        // calendar, so they are handled apart from ApplyToPart.
        if (newCalendar == 0 && positionPage != nullptr) {
            editedPart->SetAngle(CalendarAngleFromTyped(crt::atof(positionPage->angleText)));
            if (placePart) {
                placePart(*editedPart, positionPage->leftText, positionPage->topText);
            }
        }
    }
    editedPart->Invalidate(env, TRUE);
}

void CCalendarSheet::RestoreEditedPart(CVxCalendarParts& part, CVxCalendarParts& backup) {
    if (positionPage != nullptr) {
        part.noPrint = m_savedNoPrint;
        part.SetAngle(m_savedAngle);
        part.SetPoints(m_savedCorners, 2);
    }
    part.RestoreFrameState(backup);
    part.CopyAttributes(backup);
    part.drawImage.ClearRenderCache();
}

// Registers the working calendar as it stands, whether or not it has been applied; the edited part
// is not touched.
void CCalendarSheet::OnDefaultButton() {
    SaveDefaults();
    AfxMessageBox(SJ("現在の設定をデフォルトとして登録しました"), MB_OK);
}

// Undoes earlier Applies when an existing calendar's sheet closes without OK. m_destroyed lets
// this happen once even if DestroyWindow is called again. With nothing applied the part was never
// changed here and is left alone.
BOOL CCalendarSheet::DestroyWindow() {
    if (!m_destroyed && GetSafeHwnd() != nullptr) {
        m_destroyed = true;
        if (newCalendar == 0 && m_accepted == 0 && m_applied != 0) {
            UpdateEditedPart(true);
        }
    }
    return CPSheet::DestroyWindow();
}
