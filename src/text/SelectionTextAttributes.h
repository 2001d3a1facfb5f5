// The face, size and letter colour that the selected decorated texts share: the decoration
// block of the first of them, and for each of the three whether every other one agrees.
#pragma once

#include "engine/TextAttributeBlocks.h"
#include "platform/base/WinTypes.h"

class CVexaTextParts;
class CVxEventDefine;
class CVxPartsList;

class SelectionTextAttributes {
public:
    SelectionTextAttributes(CVxEventDefine* env, CVxPartsList* parts);

    void SetAll(int value);
    void Reset() { SetAll(1); }
    // The colour of the first stop (of the stop count) at position, or -1.
    static COLORREF FindStopColour(int position, const TextFillRecord& fill);
    // Fills block from the selection's unlocked decorated texts.
    void Collect(TextDecorationBlock& block);
    void CompareOne(CVexaTextParts& part, TextDecorationBlock& block, int first);

    CVxPartsList* m_parts;
    CVxEventDefine* m_env;
    int m_sameFace = 1;
    int m_sameSize = 1;
    int m_sameColour = 1;
};
