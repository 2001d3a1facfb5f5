/*
 * Manages the state of a calendar part: its setting blocks, its pictures, copying, archiving and
 * the names shown for a date. The background picture is a raw pointer with a use count, so clones
 * can share it, while each part owns its two cell pictures alone. The copy constructor leaves all
 * three pictures out, and Clone adds them afterwards. In Serialize, fields read earlier decide
 * which pictures follow, so the order of the steps is part of the stored form.
 */
#include "calendar/VxCalendarParts.h"

#include "calendar/CalendarDates.h"
#include "calendar/Kyuureki.h"
#include "images/CellImageItem.h"
#include "images/VxImageItem.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CodePage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

IMPLEMENT_SERIAL(CVxCalendarParts, CVxRectParts, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr std::int32_t kFillImage = 4;
constexpr std::int32_t kWeekdayBackPicture = 3;
constexpr std::int32_t kDateBackPicture = 5;

const CString& RokuyoName(int number) {
    // The names are static, as is the empty fallback, so the returned reference stays valid after
    // the call.
    static const std::array<CString, 6> names = {"先勝"_sj, "友引"_sj, "先負"_sj,
                                                 "仏滅"_sj, "大安"_sj, "赤口"_sj};
    static const CString none;
    return number >= 0 && number < 6 ? names[static_cast<size_t>(number)] : none;
}

const CString& SolarTermName(int number) {
    static const std::array<CString, 24> names = {
        "小寒"_sj, "大寒"_sj, "立春"_sj, "雨水"_sj, "啓蟄"_sj, "春分"_sj, "清明"_sj, "穀雨"_sj,
        "立夏"_sj, "小満"_sj, "芒種"_sj, "夏至"_sj, "小暑"_sj, "大暑"_sj, "立秋"_sj, "処暑"_sj,
        "白露"_sj, "秋分"_sj, "寒露"_sj, "霜降"_sj, "立冬"_sj, "小雪"_sj, "大雪"_sj, "冬至"_sj};
    static const CString none;
    // Terms are numbered from 1, unlike the rokuyo above: 6 gives names[5], 春分, and 0 gives the
    // empty name.
    return number >= 1 && number <= 24 ? names[static_cast<size_t>(number - 1)] : none;
}

CString ZassetsuName(int flags) {
    // The values are single bits, and 192 = 128 + 64 is the one combination that has a name; any
    // other gives an empty string.
    switch (flags) {
    case 1:
        return "節分"_sj;
    case 2:
        return "八十八夜"_sj;
    case 4:
        return "二百十日"_sj;
    case 8:
        return "入梅"_sj;
    case 16:
        return "半夏生"_sj;
    case 32:
        return "土用"_sj;
    case 64:
        return "彼岸"_sj;
    case 128:
        return "社日"_sj;
    case 192:
        return "社日／彼岸"_sj;
    default:
        return CString();
    }
}

} // namespace

CVxCalendarParts::CVxCalendarParts() {
    const CivilDate today = CurrentLocalMonth();
    style.year = today.year;
    style.month = today.month;
    DefaultAttributeRecords(nullptr, nullptr, &fill);
    fill.colour1 = 0xC0C0C0;
}

CVxCalendarParts::CVxCalendarParts(const CVxCalendarParts& other)
    : CVxRectParts(other), style(other.style), fill(other.fill), fillFit(other.fillFit),
      style2(other.style2), style3(other.style3), style5(other.style5), style6(other.style6) {}

CVxCalendarParts::~CVxCalendarParts() {
    ReleaseImages();
}

CVxParts* CVxCalendarParts::Clone() const {
    return Clone(false);
}

namespace {

std::unique_ptr<CCellImageItem> CopyCellImage(const CCellImageItem* item) {
    return std::unique_ptr<CCellImageItem>(item != nullptr ? item->Clone() : nullptr);
}

void ReplaceCellImage(std::unique_ptr<CCellImageItem>& held, const CCellImageItem* item) {
    // Setting the picture already held keeps that object, so pointers obtained from the getters
    // stay valid.
    if (item != nullptr && item == held.get()) {
        return;
    }
    held = CopyCellImage(item);
}

// The cell picture's presence flag, then its own form.
void SerializeCellImage(CArchive& ar, std::unique_ptr<CCellImageItem>& held) {
    if (ar.IsStoring()) {
        ar << (held != nullptr ? 1 : 0);
        if (held != nullptr) {
            held->Serialize(ar);
        }
        return;
    }
    // When the flag is 0, held is left untouched, so the caller has to drop an older picture
    // before reading.
    int present = 0;
    ar >> present;
    if (present != 0) {
        held = std::make_unique<CCellImageItem>();
        held->Serialize(ar);
    }
}

} // namespace

CVxCalendarParts* CVxCalendarParts::Clone(bool share) const {
    auto* copy = new (std::nothrow) CVxCalendarParts(*this);
    if (copy == nullptr) {
        return copy;
    }
    copy->m_weekdayCellImage = CopyCellImage(m_weekdayCellImage.get());
    copy->m_dateCellImage = CopyCellImage(m_dateCellImage.get());
    if (m_fillImage == nullptr) {
        return copy;
    }
    if (share) {
        // Both parts now point to the same picture, and the count makes ReleaseImageItem delete it
        // only when the last holder lets go.
        ++m_fillImage->m_nUseCount;
        copy->m_fillImage = m_fillImage;
    } else {
        copy->m_fillImage = m_fillImage->Clone();
        if (copy->m_fillImage != nullptr) {
            // The new picture has this copy as its single holder, so its count starts at 1
            // whatever the source's count was.
            copy->m_fillImage->m_nUseCount = 1;
        }
    }
    return copy;
}

void CVxCalendarParts::CopyAttributes(const CVxCalendarParts& source) {
    // Without this test, copying a part onto itself would release the pictures before they could
    // be cloned.
    if (&source == this) {
        return;
    }
    ReleaseImages();
    transparency = source.transparency;
    edgeBlur = source.edgeBlur;
    style = source.style;
    style2 = source.style2;
    style3 = source.style3;
    fill = source.fill;
    if (source.m_fillImage != nullptr) {
        m_fillImage = source.m_fillImage->Clone();
        if (m_fillImage != nullptr) {
            m_fillImage->m_nUseCount = 1;
        }
    }
    fillFit = source.fillFit;
    m_weekdayCellImage = CopyCellImage(source.m_weekdayCellImage.get());
    m_dateCellImage = CopyCellImage(source.m_dateCellImage.get());
}

void CVxCalendarParts::RestoreFrameState(const CVxCalendarParts& source) {
    m_locked = source.m_locked;
    noPrint = source.noPrint;
    m_flags = source.m_flags;
    extraValue = source.extraValue;
    m_angle = source.m_angle;
    m_flips = source.m_flips;
    // Comes last because the points have to reflect the angle and flips just taken over.
    UpdateDrawPoints();
}

void CVxCalendarParts::ReleaseImageItem() {
    if (m_fillImage != nullptr) {
        // A count below 2 means that this part is the last holder. With three holders, the first
        // release lowers the count to 2, the second to 1, and the third deletes the picture.
        if (m_fillImage->m_nUseCount < 2) {
            delete m_fillImage;
        } else {
            --m_fillImage->m_nUseCount;
        }
    }
    m_fillImage = nullptr;
}

void CVxCalendarParts::ReleaseImages() {
    ReleaseImageItem();
    ReleaseWeekdayCellImage();
    ReleaseDateCellImage();
}

void CVxCalendarParts::ReleaseWeekdayCellImage() {
    m_weekdayCellImage.reset();
}

void CVxCalendarParts::ReleaseDateCellImage() {
    m_dateCellImage.reset();
}

void CVxCalendarParts::SetWeekdayCellImage(const CCellImageItem* item) {
    ReplaceCellImage(m_weekdayCellImage, item);
}

void CVxCalendarParts::SetDateCellImage(const CCellImageItem* item) {
    ReplaceCellImage(m_dateCellImage, item);
}

void CVxCalendarParts::SetImageItem(CVxImageItem* item) {
    // Releasing first could delete the very picture being set, and resetting its count to 1 would
    // forget other parts that share it.
    if (item != nullptr && item == m_fillImage) {
        return;
    }
    ReleaseImageItem();
    if (item != nullptr) {
        item->m_nUseCount = 1;
        m_fillImage = item;
    }
}

void CVxCalendarParts::Serialize(CArchive& ar) {
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        WriteCalendarBlock(ar, style);
        WriteFillAttr(ar, fill);
        if (fill.type == kFillImage) {
            // A picture fill that lost its picture is stored as an empty picture, so that the
            // reader still finds the picture's form where the fill type says it is.
            if (m_fillImage != nullptr) {
                m_fillImage->Serialize(ar);
            } else {
                CVxImageItem empty;
                empty.Serialize(ar);
            }
            ar << static_cast<int>(fillFit);
        }
        WriteCalendarBlock(ar, style2);
        // The kind was written with the style block, so the reader already knows whether a cell
        // picture follows here.
        if (style.weekdayBackKind == kWeekdayBackPicture) {
            SerializeCellImage(ar, m_weekdayCellImage);
        }
        if (style.dateBackKind == kDateBackPicture) {
            SerializeCellImage(ar, m_dateCellImage);
        }
        // The fitting is stored here for every fill type, even when it already followed the
        // picture. Reading must consume both values to stay aligned with the data.
        ar << static_cast<int>(fillFit);
        WriteCalendarBlock(ar, style3);
        WriteCalendarBlock(ar, style5);
        WriteCalendarBlock(ar, style6);
        return;
    }
    // A reused part must lose its old pictures first, because the stored form may hold none to
    // replace them.
    ReleaseImages();
    ReadCalendarBlock(ar, style);
    ReadFillAttr(ar, fill);
    int fit = 3;
    if (fill.type == kFillImage) {
        // The part holds the picture before reading it, so if the read throws, the part still
        // releases it.
        m_fillImage = new CVxImageItem;
        m_fillImage->m_nUseCount = 1;
        m_fillImage->Serialize(ar);
        ar >> fit;
    }
    ReadCalendarBlock(ar, style2);
    if (style.weekdayBackKind == kWeekdayBackPicture) {
        SerializeCellImage(ar, m_weekdayCellImage);
    }
    if (style.dateBackKind == kDateBackPicture) {
        SerializeCellImage(ar, m_dateCellImage);
    }
    // This value replaces the one read after a picture fill.
    ar >> fit;
    // Keeps a stored value within the four fitting modes: 7 becomes 3 and -1 becomes 0.
    fillFit = std::clamp(fit, 0, 3);
    ReadCalendarBlock(ar, style3);
    ReadCalendarBlock(ar, style5);
    ReadCalendarBlock(ar, style6);
}

int CVxCalendarParts::GetDayNames(int year, int month, int day, DayNames& names) {
    int oldYear = 0;
    int oldMonth = 0;
    int oldDay = 0;
    // Starts at -1 because 0 is a real rokuyo (先勝); for the solar term and the zassetsu, 0 already
    // means none.
    int rokuyo = -1;
    int sekki = 0;
    int zassetsu = 0;
    CKyuureki().Lookup(year, month, day, oldYear, oldMonth, oldDay, rokuyo, sekki, zassetsu);
    names.oldYear = oldYear;
    names.oldMonth = oldMonth;
    names.oldDay = oldDay;
    names.rokuyo = RokuyoName(rokuyo);
    names.solarTerm = SolarTermName(sekki);
    names.zassetsu = ZassetsuName(zassetsu);
    return 1;
}

COLORREF CVxCalendarParts::PaleColor(COLORREF colour) {
    const auto pale = [](int c) {
        // Adds 50 to the channel, takes the square root on a scale of 0 to 1 and rounds: 0 becomes
        // 113, while 255 would become 279 and is clamped to 255. Even black therefore turns into a
        // mid grey.
        const int v = static_cast<int>(std::sqrt((c + 50) / 255.0) * 255.0 + 0.5);
        return std::clamp(v, 0, 255);
    };
    return RGB(pale(GetRValue(colour)), pale(GetGValue(colour)), pale(GetBValue(colour)));
}
