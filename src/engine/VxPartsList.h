// The parts of one label cell: they are owned here in stacking order (the head is the front-most
// part), together with the optional page background part and the current selection (the head
// is the part selected last). The tools and commands select, hit-test and change parts through
// the list, and the document stores it.
#pragma once

#include "engine/DRect.h"
#include "engine/PartsPtrList.h"

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;
class CDC;
class CDocument;
class CVxEventDefine;
class CVxParts;

class CVxPartsList {
public:
    explicit CVxPartsList(CDocument* owner = nullptr);
    ~CVxPartsList();
    CVxPartsList(const CVxPartsList&) = delete;
    CVxPartsList& operator=(const CVxPartsList&) = delete;

    // Refuses null and a part already in the list; else the part becomes the front-most.
    bool AddPart(CVxParts* part);
    // False, and nothing deleted, when the part is not in the list.
    bool RemovePart(CVxParts* part, bool deletePart);
    // Deletes the background and every part; true when there was a background.
    bool DeleteAll();
    // Deletes the current background and takes the given one (or none).
    CVxParts* SetBackground(CVxParts* background);
    void SetBackgroundRect(const DRect& r);
    CVxParts* GetBackground() const { return m_background; }
    bool HasBackground() const { return m_hasBackground != 0; }

    bool IsSelected(CVxParts* part) const;
    // Selects a visible part at the head of the selection; with toggle, a selected part is
    // deselected instead. False when nothing changed.
    bool Select(CVxParts* part, int toggle);
    // Null empties the whole selection. False when nothing changed.
    bool Deselect(CVxParts* part);
    // The rubber band: selects the parts r catches (whole: only those entirely inside) and
    // returns the parts whose selection changed, for the caller to repaint and delete.
    std::unique_ptr<CVxPartsPtrList> SelectRect(const DRect& r, int whole, CVxEventDefine* env);

    // The front-most visible part under the point.
    CVxParts* HitTestParts(double x, double y, CVxEventDefine* env);
    // The first selected part, from the selection head, with a handle under the point.
    CVxParts* HitTestSelectionHandles(double x, double y, int* handle, CVxEventDefine* env,
                                      int spare);
    CVxParts* HitTestSelectionDetail(double x, double y, int* out, CVxEventDefine* env);
    // The box of the selected parts' frames; all zero without a selection.
    DRect* GetSelectionBounds(DRect* out);

    // Sets one attribute on every selected part; non-zero when a part took it. Without
    // continueOnRefusal the first refusal ends the walk.
    int ApplyParamToSelection(int continueOnRefusal, int id, const void* value, int extra,
                              CVxEventDefine* env, CDC* dc);
    bool HasWmfPart() const;
    void ClearRenderCaches();

    // Raises CArchiveException on damaged data, leaving the list as it was.
    void Serialize(CArchive& ar);

    // Reorder the parts freely; add and remove them only through AddPart and RemovePart.
    CVxPartsPtrList& GetParts() { return m_parts; }
    const CVxPartsPtrList& GetParts() const { return m_parts; }
    const CVxPartsPtrList& GetSelection() const { return m_selection; }
    // A new value whenever the selection changes, never the same in two lists: whoever shows
    // the selection compares it with the value it showed instead of the parts themselves.
    std::uint64_t GetSelectionStamp() const { return m_selectionStamp; }

    CDocument* owner;
    // The part being edited in place; the list's own operations leave it alone.
    CVxParts* editingPart = nullptr;

private:
    // Where the last walk from the head found each part, its node and its points. A walk over
    // thousands of parts waits on memory, not on arithmetic: it asks for the parts some steps
    // ahead from here, so that their memory is on its way while the current one is tested. Only
    // a hint, never read through: the walk follows the list itself and mends every entry it
    // finds out of date.
    struct WalkHint {
        const void* node = nullptr;
        const void* part = nullptr;
        const void* points = nullptr;
    };
    // Calls visit on each part from the head and returns the first part it accepts, or null.
    template <class Visit>
    CVxParts* WalkFromHead(Visit visit);
    void StampSelection();

    int m_hasBackground = 0;
    CVxParts* m_background = nullptr;
    CVxPartsPtrList m_parts;
    CVxPartsPtrList m_selection;
    std::uint64_t m_selectionStamp = 0;
    std::vector<WalkHint> m_walkHints;
};
