/*
 * Walks the selection and compares each unlocked decorated text with a block copied from the first
 * one. Collect resets the three agreement flags, then CompareOne can only lower them, so one
 * disagreement settles a flag for the rest of the walk. If no text qualifies, the flags stay 1 and
 * only the block's style is written.
 */
#include "text/SelectionTextAttributes.h"

#include "engine/VxPartsList.h"
#include "text/VexaTextParts.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kGradientFill = 3;
constexpr int kImageFill = 4;

int FillType(const TextFillRecord& fill) {
    return fill.type & 0xFFFF;
}

// The colour a letter fill shows for the comparison: a gradient's colour at its start.
COLORREF LetterColour(const TextFillRecord& fill) {
    // A gradient that starts in red therefore agrees with a plain red fill.
    return FillType(fill) == kGradientFill ? SelectionTextAttributes::FindStopColour(0, fill)
                                           : fill.colour1;
}

} // namespace

SelectionTextAttributes::SelectionTextAttributes(CVxEventDefine* env, CVxPartsList* parts)
    : m_parts(parts), m_env(env) {}

void SelectionTextAttributes::SetAll(int value) {
    m_sameFace = value;
    m_sameSize = value;
    m_sameColour = value;
}

COLORREF SelectionTextAttributes::FindStopColour(int position, const TextFillRecord& fill) {
    // At most eight stops are searched, whatever count the record carries.
    const int stops = std::min<int>(fill.stopCount, 8);
    for (int i = 0; i < stops; ++i) {
        if (fill.stopPositions[i] == position) {
            return fill.stopColours[i];
        }
    }
    return static_cast<COLORREF>(-1);
}

void SelectionTextAttributes::Collect(TextDecorationBlock& block) {
    Reset();
    block.style = 0;
    if (!m_parts) {
        return;
    }
    int first = 1;
    const CVxPartsPtrList& selection = m_parts->GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        auto* text = dynamic_cast<CVexaTextParts*>(selection.GetNext(pos));
        if (!text || text->IsLocked()) {
            continue;
        }
        CompareOne(*text, block, first);
        // Cleared only after a comparison, so skipped parts ahead of the first usable text do not
        // take its place.
        first = 0;
    }
}

void SelectionTextAttributes::CompareOne(CVexaTextParts& part, TextDecorationBlock& block,
                                         int first) {
    // The copy below brings the first text's style back, so a style survives only when a single
    // text is compared; the next call clears it.
    block.style = 0;
    const TextDecorationBlock& own = part.m_decoration;
    if (first) {
        block = own;
    }
    // The length limit keeps the comparison inside the field even if a name fills it.
    if (m_sameFace && std::strncmp(own.faceName, block.faceName, sizeof own.faceName) != 0) {
        m_sameFace = 0;
    }
    if (m_sameSize && own.size != block.size) {
        m_sameSize = 0;
    }
    if (!m_sameColour) {
        return;
    }
    // A picture fill has no colour to disagree on: the next text's colour stands instead.
    if (FillType(block.letterFill) == kImageFill) {
        // Only the fill is replaced; face and size remain the first text's. With picture, red and
        // blue in turn, red is adopted here and blue then disagrees.
        block.letterFill = own.letterFill;
        return;
    }
    if (FillType(own.letterFill) == kImageFill) {
        return;
    }
    if (LetterColour(block.letterFill) != LetterColour(own.letterFill)) {
        m_sameColour = 0;
    }
}
