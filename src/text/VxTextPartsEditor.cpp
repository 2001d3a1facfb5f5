// Typing into the plain text part: an editor laid over the unturned frame takes keys and the
// input method; the typed bytes keep per-byte styles, and ending the edit writes the text block
// and lays it out.
#include "engine/Geometry.h"
#include "engine/VxEventDefine.h"
#include "engine/VxPartsList.h"
#include "engine/VxViewWindow.h"
#include "platform/base/CodePage.h"
#include "platform/ui/InPlaceTextEdit.h"
#include "text/MeasuringDC.h"
#include "text/VxTextParts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr BYTE kLineBreak = 0x0A;

} // namespace

CharStyle CVxTextParts::DefaultStyle() {
    CharStyle style;
    const CString face = "ＭＳ 明朝"_sj;
    // One byte less than the field is copied at most, which leaves room for the closing zero.
    std::memcpy(style.faceName, face.c_str(),
                std::min<std::size_t>(face.GetLength(), sizeof style.faceName - 1));
    style.sizeUnit = 0;
    // In unit 0 a size is counted in tenths of a point, so 240 stands for 24 points.
    style.size = 240; // 24 points
    style.widthPercent = 100;
    style.heightPercent = 100;
    style.slantAngle = 14.0;
    style.letterFillType = 1;
    return style;
}

// Copies text and styles out of the buffer and opens an editor window over the frame. Returns 0
// when the part is locked, is already being edited, or has no window to hold the editor. Until the
// edit ends, m_typedStyles and m_typedStyleOf stand for the part's styles.
int CVxTextParts::BeginInPlaceEdit(CVxPartsList* list, CVxEventDefine* env) {
    if (IsLocked() || m_editor != nullptr || env == nullptr || env->GetView() == nullptr ||
        env->GetView()->GetEditorParent() == nullptr || m_pointCount < 2) {
        return 0;
    }
    // A part made by the text tool has no style yet: it starts as horizontal text in the
    // default face, so that what is typed shows.
    if (m_block == nullptr && m_currentStyle.size == 0) {
        m_currentStyle = DefaultStyle();
        m_settings.direction = 1;
    }
    const bool opened = OpenEditBuffer() != 0;
    if (!m_buffer) {
        return 0;
    }
    const TextEditBuffer& b = *m_buffer;
    // These copies must be complete before CloseEditBuffer, since b refers into the buffer.
    m_typedStyles.assign(b.styles, b.styles + b.styleCount);
    // One entry for each byte of text, so a double-byte character has two. The insert and delete
    // handlers keep this vector as long as the editor's text.
    m_typedStyleOf.assign(b.styleIndex, b.styleIndex + b.byteCount);
    const CString text(reinterpret_cast<const char*>(b.text), b.byteCount);
    if (opened) {
        CloseEditBuffer();
    }
    m_editor = std::make_unique<CInPlaceTextEdit>();
    const RECT none{0, 0, 1, 1};
    if (!m_editor->Create(none, env->GetView()->GetEditorParent(), 0, this)) {
        m_editor.reset();
        return 0;
    }
    m_editor->SetText(text);
    DPoint size{0.0, SizeInWorld(m_typedStyles.empty() ? m_currentStyle : m_typedStyles[0])};
    env->LogicalToDeviceSize(size);
    // The height can come out negative when the device axis runs the other way, hence the absolute
    // value; 8 pixels is the least.
    m_editor->SetTextHeight(std::max(8, static_cast<int>(std::abs(size.y))));
    MoveInPlaceEditor(env);
    m_editor->SetFocus();
    if (list != nullptr) {
        list->editingPart = this;
    }
    return 1;
}

// Refusing with false leaves the style index of each byte untouched. That happens when the text
// would outgrow the buffer, the position lies outside the text, or the style table is full.
bool CVxTextParts::OnTextInserted(int at, const CString& bytes) {
    const std::size_t size = m_typedStyleOf.size() + static_cast<std::size_t>(bytes.GetLength());
    if (size > TextEditBuffer::kMaxBytes || at < 0 ||
        static_cast<std::size_t>(at) > m_typedStyleOf.size()) {
        return false;
    }
    // New bytes take the style of the byte before the caret; at the start, the first byte's,
    // and in an empty text the current style.
    int style = 0;
    if (at > 0) {
        // Typing at position 3 takes the style of byte 2.
        style = m_typedStyleOf[static_cast<std::size_t>(at) - 1];
    } else if (!m_typedStyleOf.empty()) {
        style = m_typedStyleOf[0];
    } else {
        const auto found =
            std::find_if(m_typedStyles.begin(), m_typedStyles.end(), [&](const CharStyle& s) {
                // Compares the whole record byte by byte, so a style is reused only when nothing
                // in it differs.
                return std::memcmp(&s, &m_currentStyle, sizeof s) == 0;
            });
        if (found == m_typedStyles.end()) {
            if (m_typedStyles.size() >= TextEditBuffer::kMaxStyles) {
                return false;
            }
            m_typedStyles.push_back(m_currentStyle);
            style = static_cast<int>(m_typedStyles.size() - 1);
        } else {
            style = static_cast<int>(found - m_typedStyles.begin());
        }
    }
    m_typedStyleOf.insert(m_typedStyleOf.begin() + at, static_cast<std::size_t>(bytes.GetLength()),
                          static_cast<BYTE>(style));
    return true;
}

// Clamps the range to the bytes that exist: deleting 10 from position 5 in a text of 8 removes the
// last three entries.
void CVxTextParts::OnTextDeleted(int at, int count) {
    const std::size_t from =
        std::min<std::size_t>(static_cast<std::size_t>(at), m_typedStyleOf.size());
    const std::size_t to =
        std::min<std::size_t>(from + static_cast<std::size_t>(count), m_typedStyleOf.size());
    m_typedStyleOf.erase(m_typedStyleOf.begin() + static_cast<std::ptrdiff_t>(from),
                         m_typedStyleOf.begin() + static_cast<std::ptrdiff_t>(to));
}

void CVxTextParts::FocusInPlaceEdit(int /*state*/) {
    if (m_editor != nullptr) {
        m_editor->SetFocus();
    }
}

// Shared by ending and cancelling. It drops the typed styles, so StoreTypedText has to run before
// it.
void CVxTextParts::CloseEditor() {
    if (m_editor != nullptr) {
        m_editor->DestroyWindow();
        m_editor.reset();
    }
    m_typedStyles.clear();
    m_typedStyleOf.clear();
    // The list may already name another part as the one being edited; only this part's own entry
    // is cleared.
    if (ownerList != nullptr && ownerList->editingPart == this) {
        ownerList->editingPart = nullptr;
    }
}

// Writes the typed bytes and styles into the edit buffer, splits them into lines, then measures
// and lays them out. Returns 0 when no buffer opens, otherwise the result of the layout, or 1 for
// an empty text.
int CVxTextParts::StoreTypedText(const CString& text) {
    const bool opened = OpenEditBuffer() != 0;
    if (!m_buffer) {
        return 0;
    }
    TextEditBuffer& b = *m_buffer;
    // The shortest of the three lengths wins, so each byte stored has a style and fits the buffer.
    const std::size_t n = std::min<std::size_t>({static_cast<std::size_t>(text.GetLength()),
                                                 m_typedStyleOf.size(), TextEditBuffer::kMaxBytes});
    b.byteCount = static_cast<std::uint16_t>(n);
    std::memcpy(b.text, text.c_str(), n);
    std::copy(m_typedStyleOf.begin(), m_typedStyleOf.begin() + static_cast<std::ptrdiff_t>(n),
              b.styleIndex);
    b.styleCount = static_cast<std::uint16_t>(m_typedStyles.size());
    std::copy(m_typedStyles.begin(), m_typedStyles.end(), b.styles);
    b.CompactStyles();
    // One line a paragraph; the layout breaks them to the frame.
    b.lineCount = 0;
    for (std::size_t start = 0; start < n;) {
        std::size_t end = start;
        while (end < n && b.text[end] != kLineBreak) {
            // Double-byte characters are stepped over whole, so that a trail byte is not tested. A
            // lead byte that ends the text counts as one.
            end += cp932::IsLeadByte(b.text[end]) && end + 1 < n ? 2 : 1;
        }
        // The break belongs to the line it ends: "AB", a break and "C" give a line of bytes 0 to 2
        // and one of byte 3.
        end = std::min(end + 1, n);
        TextLineRecord& line = b.lines[b.lineCount++];
        line = TextLineRecord{};
        line.firstByte = static_cast<std::uint16_t>(start);
        line.byteCount = static_cast<std::uint16_t>(end - start);
        start = end;
        // When the line table is full, its last line takes all the text that remains, so no byte
        // is lost.
        if (b.lineCount == TextEditBuffer::kMaxLines && start < n) {
            b.lines[b.lineCount - 1].byteCount = static_cast<std::uint16_t>(n - line.firstByte);
            break;
        }
    }
    int fitted = 1;
    if (n > 0) {
        m_currentStyle = b.styles[b.styleIndex[0]];
        MeasuringDC dc(nullptr);
        // The advances must be measured before Reflow can decide where lines break, and the frame
        // is fitted across the lines only after that.
        MeasureText(dc.Get());
        EnsureAdvanceExtent();
        fitted = Reflow(0);
        FitCrossExtent(true);
    }
    if (opened) {
        CloseEditBuffer();
    }
    return fitted;
}

// Stores first and closes second, because the text lives in the editor and its styles in the
// vectors that CloseEditor clears.
InPlaceEditRecord* CVxTextParts::EndInPlaceEdit(InPlaceEditRecord* record) {
    if (m_editor != nullptr) {
        StoreTypedText(m_editor->GetText());
    }
    CloseEditor();
    if (record != nullptr) {
        record->active = 0;
    }
    return record;
}

// Nothing is written back, so the part keeps the text it had before the edit.
void CVxTextParts::CancelInPlaceEdit(int /*state*/) {
    CloseEditor();
}

void CVxTextParts::MoveInPlaceEditor(const void* data) {
    auto* env = static_cast<CVxEventDefine*>(const_cast<void*>(data));
    if (m_editor == nullptr || env == nullptr || env->GetView() == nullptr) {
        return;
    }
    DPoint c[4];
    GetFrameCorners(c, 0.0);
    const DPoint centre = CenterOfDRect(GetFrameBox());
    // Turning the corners back by the part's angle gives the upright frame, on which the unturned
    // editor window is laid.
    RotatePoints(-m_angle * std::numbers::pi / 180.0, centre.x, centre.y, c, 4);
    DRect box;
    GetPointsBoundingBox(&box, c, 4);
    env->LogicalToDeviceRect(box);
    // A very small frame could shrink to nothing on screen, so width and height are kept at one
    // pixel or more.
    m_editor->SetWindowPos(nullptr, TruncateToInt(box.left), TruncateToInt(box.top),
                           std::max(1, TruncateToInt(box.right - box.left)),
                           std::max(1, TruncateToInt(box.bottom - box.top)), SWP_NOZORDER);
}
