// The drawing engine's entry and the functions the three layouts share.
#include "calendar/CalendarDates.h"
#include "calendar/CalendarSchedule.h"
#include "calendar/InstalledFaces.h"
#include "calendar/ScheduleDataArray.h"
#include "calendar/VxCalendarParts.h"
#include "engine/VxFDC.h"
#include "images/CellImageItem.h"
#include "images/DIB.h"
#include "images/ImageAdjustSettings.h"
#include "images/ShapeRender.h"
#include "images/VxImageItem.h"
#include "images/WMF.h"
#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MulDiv.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiFunctions.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ResourceTables.h"
#include "resources/MoonBitmaps.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

constexpr std::int32_t kFillImage = 4;
constexpr std::int32_t kWeekdayBackPicture = 3;
constexpr std::int32_t kDateBackPicture = 5;
// Larger bitmap resources are not moon pictures.
constexpr int kMaxMarkSide = 1024;
// The moon pictures kept at the sizes they are drawn at; more sizes than this start the store
// anew.
constexpr size_t kMaxKeptMarkSizes = 240;

// Counts characters, not bytes, of code page 932 text: a lead byte followed by another byte is one
// character, and a lead byte that ends the text counts as one by itself. The bytes 82 A0 41 give
// 2. DrawFittedText steps through its text by the same test, so the two must change together.
int CharacterCount(const CString& text) {
    int count = 0;
    const int length = text.GetLength();
    for (int i = 0; i < length; ++count) {
        const bool twoBytes =
            i + 1 < length && cp932::IsLeadByte(static_cast<unsigned char>(text[i]));
        i += twoBytes ? 2 : 1;
    }
    return count;
}

// The negative height asks GDI for the height of the characters without the internal leading, and
// a width of 0 lets it choose the face's own proportions. Angles are in tenths of a degree, so
// -900 turns the line a quarter clockwise and the text runs down the page.
bool MakeTextFont(CFont& font, int height, int width, bool vertical, const CString& face,
                  const InstalledFace& installed) {
    return font.CreateFont(-std::max(height, 1), std::max(width, 0), vertical ? -900 : 0,
                           vertical ? -900 : 0, FW_NORMAL, 0, 0, 0, installed.charSet,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                           installed.pitchAndFamily, face) != FALSE;
}

// The packed picture of a bitmap resource at the depth the context draws in: 24 bits from 9
// bits a pixel on, else a colour table of 256, 16 or 2 entries. Null when it cannot be made.
HGLOBAL MakeMarkDib(CDC* dc, int resourceId) {
    RegisterMoonBitmaps();
    const BitmapResource* resource = FindBitmapResource(static_cast<UINT>(resourceId));
    if (resource == nullptr || resource->width <= 0 || resource->height <= 0 ||
        resource->width > kMaxMarkSide || resource->height > kMaxMarkSide) {
        return nullptr;
    }
    const int width = resource->width;
    const int height = resource->height;
    CImageList pictures;
    if (!pictures.Create(static_cast<UINT>(resourceId), width, 0, CLR_NONE)) {
        return nullptr;
    }
    CDC memory;
    CBitmap bitmap;
    // The bitmap is made compatible with the target context, not with the new memory context: that
    // one still holds its one-bit default bitmap and would give a monochrome picture.
    if (!memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, width, height)) {
        return nullptr;
    }
    CBitmap* old = memory.SelectObject(&bitmap);
    pictures.Draw(&memory, 0, POINT{0, 0}, ILD_NORMAL);
    // The bitmap has to leave the memory context here, because GetDIBits requires one that is not
    // selected into a context.
    memory.SelectObject(old);

    const int depth = dc->GetDeviceCaps(BITSPIXEL) * dc->GetDeviceCaps(PLANES);
    const int bits = depth >= 9 ? 24 : depth >= 5 ? 8 : depth >= 2 ? 4 : 1;
    const int colours = bits == 24 ? 0 : 1 << bits;
    // Rows are padded to whole groups of four bytes. A width of 33 at 24 bits is 792 bits, which
    // gives 25 groups, or 100 bytes for 99 bytes of pixels.
    const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    const size_t header = sizeof(BITMAPINFOHEADER) + static_cast<size_t>(colours) * 4;
    // One block holds the header, the colour table and the rows, in that order. GHND clears it, so
    // the header fields not set below are zero.
    HGLOBAL block = GlobalAlloc(GHND, header + stride * static_cast<size_t>(height));
    if (block == nullptr) {
        return nullptr;
    }
    auto* info = static_cast<BITMAPINFO*>(GlobalLock(block));
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = static_cast<WORD>(bits);
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biSizeImage = static_cast<DWORD>(stride * static_cast<size_t>(height));
    info->bmiHeader.biClrUsed = static_cast<DWORD>(colours);
    // The positive height in the header asks for rows from the bottom up. The call also fills the
    // colour table when the depth has one. Fewer lines than asked for count as failure, and the
    // block is freed here.
    const int lines =
        GetDIBits(memory.GetSafeHdc(), static_cast<HBITMAP>(bitmap), 0, static_cast<UINT>(height),
                  reinterpret_cast<BYTE*>(info) + header, info, DIB_RGB_COLORS);
    GlobalUnlock(block);
    if (lines != height) {
        GlobalFree(block);
        return nullptr;
    }
    // The unlocked block now belongs to the caller, who must free it or hand it on.
    return block;
}

} // namespace

// The pass mask goes unchanged to the layout. DrawTransparent asks for both passes at once with 3,
// or for 1 and 2 in separate calls. A layout kind other than 1 and 2 is drawn as the month grid.
void CVxCalendarParts::DrawLayout(CDC* dc, int left, int top, int right, int bottom, int passMask) {
    switch (style.layoutKind) {
    case 1:
        DrawDayRow(dc, left, top, right, bottom, passMask);
        break;
    case 2:
        DrawDayColumn(dc, left, top, right, bottom, passMask);
        break;
    default:
        DrawMonthGrid(dc, left, top, right, bottom, passMask);
        break;
    }
}

// Gives false, with no font made, when the face is not installed, so the caller must check the
// result before selecting the font. Kind 1 takes the weekday settings and any other kind those of
// the dates; kind 3 is bold whatever the date setting says.
bool CVxCalendarParts::CreateItemFont(CDC* dc, CFont& font, int height, int kind) const {
    const char* face = kind == 1 ? style.weekdayFace : style.dateFace;
    const InstalledFace installed = FindInstalledFace(*dc, face);
    if (!installed.found) {
        return false;
    }
    int weight = FW_NORMAL;
    BYTE underline = 0;
    BYTE italic = 0;
    if (kind == 1) {
        weight = style.weekdayBold ? FW_BOLD : FW_NORMAL;
        underline = style.weekdayUnderline ? 1 : 0;
        italic = style.weekdayItalic ? 1 : 0;
    } else {
        weight = kind == 3 || style.dateBold ? FW_BOLD : FW_NORMAL;
        underline = style.dateUnderline ? 1 : 0;
        italic = style.dateItalic ? 1 : 0;
    }
    return font.CreateFont(-std::max(height, 1), 0, 0, 0, weight, italic, underline, 0,
                           installed.charSet, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           PROOF_QUALITY, installed.pitchAndFamily, face) != FALSE;
}

// Draws one line of text in a box. The font first takes the full size of the box across the line
// and the text is measured with it; if it is too long, autoSize chooses a narrower and perhaps
// lower font. The characters are then placed by align: 0 at the start, 1 in the middle, 2 at the
// end, 3 spread from edge to edge.
void CVxCalendarParts::DrawFittedText(CDC* dc, const RECT& box, const char* face, COLORREF colour,
                                      bool vertical, int align, bool autoSize,
                                      const CString& text) {
    if (text.IsEmpty()) {
        return;
    }
    // The matching RestoreDC brings back the colour, the font and the character spacing. It must
    // run before the local fonts are destroyed, since a font still selected in a context cannot be
    // deleted.
    const int saved = dc->SaveDC();
    dc->SetTextColor(colour);
    const InstalledFace installed = FindInstalledFace(*dc, face);
    // A face name with a leading @ selects the variant whose full-width characters are turned, so
    // they stand upright once the whole line is turned a quarter.
    const CString faceName = vertical ? CString("@") + CString(face) : CString(face);
    int height = vertical ? box.right - box.left : box.bottom - box.top;
    const int extent = vertical ? box.bottom - box.top : box.right - box.left;

    CFont font;
    if (MakeTextFont(font, height, 0, vertical, faceName, installed)) {
        dc->SelectObject(&font);
    }
    const int length = dc->GetTextExtent(text).cx;
    CFont condensed;
    if (length > extent && length > 0) {
        if (!autoSize) {
            // Without autoSize the text keeps its size and begins at the start of the box, so only
            // its end runs over.
            align = 0;
        } else {
            // Down to a ratio of 0.6 only the width shrinks: height 24, extent 75 and length 100
            // give x = 0.75 and a character width of 9. Below that the height shrinks too, and the
            // width stays at 0.3 of it: extent 50 gives x = 0.5, height 20 and width 6.
            const double x = static_cast<double>(extent) / length;
            int width = 0;
            if (x >= 0.6) {
                width = static_cast<int>(x * height * 0.5);
            } else {
                height = std::max(static_cast<int>(x * height / 0.6), 2);
                width = static_cast<int>(height * 0.6 * 0.5);
            }
            if (MakeTextFont(condensed, height, std::max(width, 1), vertical, faceName,
                             installed)) {
                dc->SelectObject(&condensed);
            }
            // The width asked for only roughly gives the length wanted, so the remaining
            // difference is spread between the characters.
            align = 3;
        }
    }

    const int bytes = text.GetLength();
    const int characters = CharacterCount(text);
    std::vector<int> partial(static_cast<size_t>(bytes), 0);
    int fit = 0;
    SIZE whole{};
    // Yields the running width up to each byte and, in fit, how many bytes lie within the extent.
    // Entries of partial past fit are not filled in, which is why they are used only when the
    // whole text fits.
    dc->GetTextExtentExPoint(text, bytes, extent, &fit, partial.data(), &whole);
    const auto place = [&](int along, LPCSTR start, int count) {
        if (vertical) {
            // On a line turned clockwise the top of the characters faces right, so the point given
            // to TextOut is the line's right side: the box's left edge plus the height, which is
            // the reduced one if the font was made lower.
            dc->TextOut(box.left + height, box.top + along, start, count);
        } else {
            dc->TextOut(box.left + along, box.top, start, count);
        }
    };
    const int slackAll = extent - whole.cx;
    const int offset = align == 1 ? slackAll / 2 : align == 2 ? slackAll : 0;
    if (fit == bytes) {
        const int slack = align == 3 ? slackAll : 0;
        int before = 0;
        for (int i = 0, at = 0; at < bytes; ++i) {
            const bool twoBytes =
                at + 1 < bytes && cp932::IsLeadByte(static_cast<unsigned char>(text[at]));
            const int count = twoBytes ? 2 : 1;
            int along = before + offset;
            if (slack != 0 && characters > 1) {
                // Multiplying before dividing keeps rounding errors from adding up, so the last
                // character ends at the far edge. A slack of 10 over 3 characters moves them by 0,
                // 5 and 10. A single character has no gap to widen and stays at the start.
                along += i * slack / (characters - 1);
            }
            place(along, text.c_str() + at, count);
            at += count;
            // A two-byte character ends at its second byte, so the next one starts at the running
            // width stored there.
            before = partial[static_cast<size_t>(at - 1)];
        }
    } else {
        if (align == 3 && characters > 1) {
            // The text is still too long here, so the slack is normally negative and draws the
            // characters together: -6 over 4 characters is -2 for each gap.
            dc->SetTextCharacterExtra(slackAll / (characters - 1));
        }
        place(align == 3 ? 0 : offset, text.c_str(), bytes);
    }
    dc->RestoreDC(saved);
}

// The edges of the item box are thousandths of the cell, so the layout scales with it: in a cell
// 200 wide, a left edge of 250 lies 50 from the cell's left.
void CVxCalendarParts::DrawItemInBox(CDC* dc, const RECT& cell, const ItemBox& box,
                                     const char* face, COLORREF colour, bool vertical, int align,
                                     bool autoSize, const CString& text) {
    if (text.IsEmpty()) {
        return;
    }
    const int width = cell.right - cell.left;
    const int height = cell.bottom - cell.top;
    const RECT r{
        cell.left + MulDiv(width, box.left, 1000), cell.top + MulDiv(height, box.top, 1000),
        cell.left + MulDiv(width, box.right, 1000), cell.top + MulDiv(height, box.bottom, 1000)};
    DrawFittedText(dc, r, face, colour, vertical, align, autoSize, text);
}

CString CVxCalendarParts::FormatMoonAge(double age, bool kanji, bool space) {
    CString number;
    number.Format("%.1f", age);
    if (kanji) {
        // The decimal point is changed before the digits, so the text passed to ToKanjiDigits
        // already has the full-width middle dot.
        number.Replace(".", "・"_sj);
        ToKanjiDigits(number);
    }
    // The prefix is on unless the profile says 0. With it, an age of 14.8 reads "月齢 14.8", or
    // "月齢14.8" when space is false.
    if (GetUserProfile().GetProfileInt("Config", "AddGetsureiPrefix", 1) == 0) {
        return number;
    }
    return (space ? "月齢 "_sj : "月齢"_sj) + number;
}

// The largest box with the picture's proportions, centred in the given one. A box of 100 by 60 and
// a picture of 40 by 40 give ratios of 0.4 across and 0.67 down; the larger one limits the size,
// so the result is 60 by 60 with 20 free on either side. A box or picture without area gives the
// box back unchanged.
RECT CVxCalendarParts::FitPictureBox(const RECT& box, int width, int height) {
    const int boxWidth = box.right - box.left;
    const int boxHeight = box.bottom - box.top;
    if (boxWidth <= 0 || boxHeight <= 0 || width <= 0 || height <= 0) {
        return box;
    }
    const double dh = static_cast<double>(height) / boxHeight;
    const double dw = static_cast<double>(width) / boxWidth;
    RECT fitted = box;
    if (dh <= dw) {
        const int newHeight = static_cast<int>(height / dw + 0.5);
        // The same whole margin comes off both sides, so an odd remainder leaves the result one
        // pixel larger than computed.
        const int margin = (boxHeight - newHeight) / 2;
        fitted.top += margin;
        fitted.bottom -= margin;
    } else {
        const int newWidth = static_cast<int>(width / dh + 0.5);
        const int margin = (boxWidth - newWidth) / 2;
        fitted.left += margin;
        fitted.right -= margin;
    }
    return fitted;
}

// An opaque picture is simply stretched into the box. Otherwise the transparent colour goes in as
// the first key colour of the adjust settings, and the drawing leaves out what matches it.
void CVxCalendarParts::DrawBitmapTransparent(CDIB& picture, CDC* dc, const RECT& box,
                                             bool transparent, COLORREF transparentColour) {
    if (!transparent) {
        picture.DrawInRect(dc, box, TRUE, FALSE);
        return;
    }
    ImageAdjustSettings settings;
    settings.keyColoursOn = 1;
    settings.keyColours[0] = transparentColour;
    picture.Draw(dc, box, &settings, 0, 0, FALSE, FALSE, FALSE, 0, FALSE, FALSE);
}

void CVxCalendarParts::DrawScheduleMark(CDC* dc, const RECT& box, CObject* mark) {
    // A null mark, or one that is not a metafile, fails the cast and draws nothing.
    auto* metafile = dynamic_cast<CWMF*>(mark);
    if (metafile == nullptr) {
        return;
    }
    // Only the proportions of the metafile's bounds matter; the size it plays at comes from the
    // box.
    const RECT& frame = metafile->m_rcBounds;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    metafile->Play(dc, FitPictureBox(box, width, height));
}

void CVxCalendarParts::DrawMoonMark(CDC* dc, const RECT& box, int resourceId) {
    // A month grid draws up to 42 of them at every repaint, each small: every picture is made
    // once for each depth it is drawn at, and kept again at each size it is drawn at, so that
    // the transparent colour is looked for in the pixels drawn rather than in the whole picture.
    static std::map<std::pair<int, int>, std::unique_ptr<CDIB>> pictures;
    // Keyed by resource, depth, width and height. Both stores are static, so all calendars share
    // them.
    static std::map<std::tuple<int, int, int, int>, std::unique_ptr<CDIB>> sized;
    const int depth = dc->GetDeviceCaps(BITSPIXEL) * dc->GetDeviceCaps(PLANES);
    const std::pair<int, int> key{resourceId, depth};
    auto found = pictures.find(key);
    if (found == pictures.end()) {
        HGLOBAL block = MakeMarkDib(dc, resourceId);
        if (block == nullptr) {
            return;
        }
        auto made = std::make_unique<CDIB>();
        // A result other than 0 means the picture did not take the block, so it is freed here.
        // Nothing is stored after a failure, and the next drawing tries again.
        if (made->Attach(block) != 0) {
            GlobalFree(block);
            return;
        }
        found = pictures.emplace(key, std::move(made)).first;
    }
    CDIB* picture = found->second.get();
    const RECT fitted = FitPictureBox(box, picture->GetWidth(), picture->GetHeight());
    const int width = fitted.right - fitted.left;
    const int height = fitted.bottom - fitted.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    // A smaller copy is made only when both sides shrink. Otherwise the full picture is used and
    // stretched while it is drawn.
    if (width < picture->GetWidth() && height < picture->GetHeight()) {
        const std::tuple<int, int, int, int> sizeKey{resourceId, depth, width, height};
        auto small = sized.find(sizeKey);
        if (small == sized.end()) {
            if (sized.size() >= kMaxKeptMarkSizes) {
                // Only the sized copies are dropped. The full pictures stay, so the pointer in
                // picture remains valid for the clone below.
                sized.clear();
            }
            // Resampling changes the picture itself, so it works on a clone and leaves the full
            // one intact for other sizes.
            std::unique_ptr<CDIB> copy(picture->Clone());
            if (!copy || copy->Resample(width, height) == 0) {
                return;
            }
            small = sized.emplace(sizeKey, std::move(copy)).first;
        }
        picture = small->second.get();
    }
    CProfile& profile = GetUserProfile();
    // Transparency is not part of the stored pictures but is asked for at each drawing, so a
    // changed setting needs no clearing of the stores.
    const bool transparent = profile.GetProfileInt("Config", "GetsureiTrans", 1) != 0;
    const auto colour =
        static_cast<COLORREF>(profile.GetProfileInt("Config", "GetsureiTransColor", 0));
    DrawBitmapTransparent(*picture, dc, fitted, transparent, colour);
}

// Fills other than an image go through the engine's fill context as a rectangle turned by 0
// degrees. An image is centred on r at the size fillFit selects, and nothing is drawn when there
// is no usable picture.
void CVxCalendarParts::DrawBackground(CDC* dc, const RECT& r) {
    if (fill.type != kFillImage) {
        const FillAttr working = MakeWorkingFill(fill, dc);
        CVxFDC fdc(dc->GetSafeHdc());
        fdc.SetAttributes(nullptr, nullptr, &working, m_fillImage, nullptr);
        fdc.DrawRotatedRect(r.left, r.top, r.right, r.bottom, 0.0,
                            DPoint{(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0});
        return;
    }
    CDIB* picture = m_fillImage != nullptr ? m_fillImage->GetImage() : nullptr;
    if (picture == nullptr || picture->IsEmpty() || picture->GetWidth() <= 0 ||
        picture->GetHeight() <= 0) {
        return;
    }
    const double aspect = static_cast<double>(picture->GetWidth()) / picture->GetHeight();
    const double width = r.right - r.left;
    const double height = r.bottom - r.top;
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    double w = width;
    double h = height;
    // 0 keeps the full height, 1 the full width, 2 stretches to both, and other values fit the
    // whole picture inside. With r 300 by 100 and a picture twice as wide as high, 0 and the last
    // case give 200 by 100, while 1 gives 300 by 150.
    switch (fillFit) {
    case 0:
        w = height * aspect;
        break;
    case 1:
        h = width / aspect;
        break;
    case 2:
        break;
    default:
        if (width / height > aspect) {
            w = height * aspect;
        } else {
            h = width / aspect;
        }
        break;
    }
    const RECT box{static_cast<LONG>(cx - w / 2), static_cast<LONG>(cy - h / 2),
                   static_cast<LONG>(cx + w / 2), static_cast<LONG>(cy + h / 2)};
    const int saved = dc->SaveDC();
    // Fits 0 and 1 can make the picture larger than r, so what sticks out is cut off here.
    dc->IntersectClipRect(&r);
    picture->Draw(dc, box, nullptr, 0, 0, FALSE, FALSE, FALSE, 0, FALSE, FALSE);
    dc->RestoreDC(saved);
}

// A picture background of the cells is drawn only with its picture, which this build cannot
// hold yet: such a cell stays unfilled.
namespace {

// A picture kind draws its picture, when there is one, stretched over the cell; any other kind
// but 0 fills the cell.
void FillCell(CDC* dc, const RECT& cell, COLORREF colour, std::int32_t kind,
              std::int32_t pictureKind, CCellImageItem* picture) {
    if (kind == pictureKind) {
        if (picture != nullptr) {
            picture->Draw(dc, cell);
        }
    } else if (kind != 0) {
        dc->FillSolidRect(&cell, colour);
    }
}

} // namespace

// The picture kinds of the two cell types differ: 3 means the picture here but a plain colour for
// a date cell, where 5 is the picture.
void CVxCalendarParts::FillWeekdayCell(CDC* dc, const RECT& cell, COLORREF colour) {
    FillCell(dc, cell, colour, style.weekdayBackKind, kWeekdayBackPicture,
             m_weekdayCellImage.get());
}

void CVxCalendarParts::FillDateCell(CDC* dc, const RECT& cell, COLORREF colour) {
    FillCell(dc, cell, colour, style.dateBackKind, kDateBackPicture, m_dateCellImage.get());
}

void CVxCalendarParts::DrawSplitLine(CDC* dc, CPen* pen, const RECT& cell, bool extraInset) {
    if (style5.splitCentreLine != 1) {
        return;
    }
    RECT r = cell;
    // A length setting of 0 takes a fifth off each end, 1 a tenth, and others nothing. The extra
    // inset then takes a tenth of what is left: a cell 100 wide goes to 60 and then to 48.
    const int divisor = style5.splitLineLength == 0 ? 5 : style5.splitLineLength == 1 ? 10 : 0;
    if (divisor != 0) {
        const int dx = (r.right - r.left) / divisor;
        const int dy = (r.bottom - r.top) / divisor;
        r = RECT{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
    }
    if (extraInset) {
        const int dx = (r.right - r.left) / 10;
        const int dy = (r.bottom - r.top) / 10;
        r = RECT{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
    }
    // The pen stays the caller's. The old one is selected again at the end so that the caller can
    // delete its pen.
    CPen* old = dc->SelectObject(pen);
    if (style5.splitKind == 1) {
        dc->MoveTo(r.left, r.bottom);
        dc->LineTo(r.right, r.top);
    } else {
        const int middle = (r.top + r.bottom) / 2;
        dc->MoveTo(r.left, middle);
        dc->LineTo(r.right, middle);
    }
    dc->SelectObject(old);
}

// Sets a flag for each weekday that a schedule entry of the month marks as off. The flags are
// cleared first, so the early returns report no days off.
void CVxCalendarParts::GetWeeklyDaysOff(int flags[7], int month) const {
    std::fill(flags, flags + 7, 0);
    if (style.showSchedule == 0) {
        return;
    }
    const CScheduleDataArray* schedule = GetCalendarSchedule();
    if (schedule == nullptr) {
        return;
    }
    for (const auto& entry : schedule->entries) {
        if (entry && entry->month == month && entry->dayOff >= 2 &&
            entry->dayOff <= CScheduleData::kDayOffLast) {
            // Value 2 sets flag 1 and so on upwards, while the last value wraps round to flag 0.
            // The highest index is therefore kDayOffLast - 2, which has to stay below 7. Two
            // entries for the same weekday set the same flag.
            flags[entry->dayOff == CScheduleData::kDayOffLast ? 0 : entry->dayOff - 1] = 1;
        }
    }
}
