/*
 * Works on three parallel vectors (sheet objects, view records and names) while the document holds
 * the pages of one sheet, the current one. An operation first checks that the vectors are in step,
 * then stores the document's pages into the current sheet's object before indexes or entries
 * change, and loads a sheet back where the shown one changes. The application data names the
 * current sheet twice: currentSheet counts from 1, shownSheetIndex from 0, so both have to be
 * moved together.
 */
#include "app/SheetOperations.h"

#include "document/ChildDoc.h"
#include "document/ChildView.h"
#include "document/VexaroDoc.h"
#include "platform/base/CException.h"

#include <algorithm>

namespace {

constexpr int kMaxNumber = DocumentAppData::kMaxSheets;

DocumentAppData& Data(CVexaroDoc& document) {
    return document.Host().AppData();
}

void CheckInStep(const DocumentAppData& app) {
    if (app.sheetViews.size() != app.sheets.size() || app.sheetNames.size() != app.sheets.size()) {
        AfxThrowInvalidArgException();
    }
}

int CurrentIndex(const DocumentAppData& app) {
    const int index = app.currentSheet - 1;
    if (index < 0 || index >= static_cast<int>(app.sheets.size())) {
        AfxThrowInvalidArgException();
    }
    return index;
}

// Unlike CurrentIndex, a current sheet number outside the vector is passed over here, so selecting
// or copying works when there is nothing to store into.
void StoreCurrent(DocumentAppData& app) {
    const int index = app.currentSheet - 1;
    if (index >= 0 && index < static_cast<int>(app.sheets.size())) {
        app.sheets[static_cast<size_t>(index)]->StoreFromDocument();
    }
}

// Drops the document's pages first, so the caller must already have stored them or its latest
// edits are lost.
void Load(CVexaroDoc& document, int index) {
    document.DeleteAllPages();
    Data(document).sheets[static_cast<size_t>(index)]->LoadIntoDocument(TRUE);
}

// The number a name carries after the base: its digits' value, 0 for none; -1 when anything
// else follows or the number is above the limit (counted without overflow).
int NumberAfterBase(const CString& name, const CString& base) {
    if (name.GetLength() < base.GetLength() || name.Left(base.GetLength()) != base) {
        return -1;
    }
    int value = 0;
    for (int i = base.GetLength(); i < name.GetLength(); ++i) {
        const char c = name[i];
        if (c < '0' || c > '9') {
            return -1;
        }
        // Stops accumulating once the limit is passed, so a long run of digits cannot overflow.
        // With a limit of 50, "1234" gives 1, 12, 123, skips the 4 and ends as -1; the loop still
        // runs on to reject a later non-digit.
        if (value <= kMaxNumber) {
            value = value * 10 + (c - '0');
        }
    }
    return value <= kMaxNumber ? value : -1;
}

template <typename T>
void MoveEntry(std::vector<T>& entries, int from, int to) {
    // The target is the index after the removal: moving 0 to 2 in A B C D gives B C D, then B C A
    // D.
    auto item = std::move(entries[static_cast<size_t>(from)]);
    entries.erase(entries.begin() + from);
    entries.insert(entries.begin() + to, std::move(item));
}

} // namespace

CString MakeSheetName(const CString& base, const std::vector<CString>& names) {
    bool used[kMaxNumber + 1] = {};
    for (const CString& name : names) {
        const int n = NumberAfterBase(name, base);
        if (n >= 0) {
            used[n] = true;
        }
    }
    int number = 1;
    // The bound is tested before the array is read. If every number up to the limit is taken, the
    // result carries the limit plus one.
    while (number <= kMaxNumber && used[number]) {
        ++number;
    }
    return base + FormatString("%d", number);
}

void SelectSheet(CVexaroDoc& document, int index, bool keepModified) {
    DocumentAppData& app = Data(document);
    CheckInStep(app);
    if (index < 0 || index >= static_cast<int>(app.sheets.size())) {
        AfxThrowInvalidArgException();
    }
    // Read before the store and the load, so that whatever they do to the flag can be undone
    // below.
    const BOOL modified = document.IsModified();
    // Must come before currentSheet changes; otherwise the old sheet's pages would be stored into
    // the newly chosen one.
    StoreCurrent(app);
    app.currentSheet = index + 1;
    // Another sheet opens at its first page; the design remembers which sheet is shown.
    if (index != app.shownSheetIndex) {
        app.shownSheetIndex = index;
        app.shownPageIndex = 0;
    }
    Load(document, index);
    if (keepModified) {
        document.SetModifiedFlag(modified);
    }
}

void CopySheet(CVexaroDoc& document, int position, const CString& name) {
    DocumentAppData& app = Data(document);
    CheckInStep(app);
    // A position equal to the count is valid and appends the copy.
    if (position < 0 || position > static_cast<int>(app.sheets.size()) ||
        static_cast<int>(app.sheets.size()) >= DocumentAppData::kMaxSheets) {
        AfxThrowInvalidArgException();
    }
    StoreCurrent(app);
    auto copy = std::make_unique<CChildDoc>(&document);
    // The copy is filled from the document, which still holds the current sheet's pages.
    copy->StoreFromDocument();
    auto record = std::make_unique<CChildView>();
    record->labelIndex = app.shownPageIndex;
    app.sheets.insert(app.sheets.begin() + position, std::move(copy));
    app.sheetViews.insert(app.sheetViews.begin() + position, std::move(record));
    app.sheetNames.insert(app.sheetNames.begin() + position, name);
    app.sheetCount = static_cast<int>(app.sheets.size());
    // The copy takes over the current place and the source moves one on. With currentSheet 2 and
    // position 1, the copy lands at index 1 and currentSheet stays 2, now naming the copy. A
    // position behind the current sheet needs no index change.
    if (position == app.currentSheet - 1) {
        app.shownSheetIndex = position;
        Load(document, position);
    } else if (position < app.currentSheet - 1) {
        // The shown sheet moved one place on: it is stored into itself, not over its neighbour.
        ++app.currentSheet;
        ++app.shownSheetIndex;
    }
    document.SetModifiedFlag();
}

void DeleteCurrentSheet(CVexaroDoc& document) {
    DocumentAppData& app = Data(document);
    CheckInStep(app);
    const int count = static_cast<int>(app.sheets.size());
    if (count < 2) {
        return;
    }
    const int deleted = CurrentIndex(app);
    int neighbour = deleted == count - 1 ? deleted - 1 : deleted + 1;
    // Switches while the sheet to be deleted is still in place, so the store goes into that
    // sheet's own object and the neighbour's index is still the old one.
    SelectSheet(document, neighbour, false);
    app.sheets.erase(app.sheets.begin() + deleted);
    app.sheetViews.erase(app.sheetViews.begin() + deleted);
    app.sheetNames.erase(app.sheetNames.begin() + deleted);
    app.sheetCount = static_cast<int>(app.sheets.size());
    // Erasing shifts the following sheets down. Deleting index 1 of 3 selects index 2, which
    // becomes 1, so currentSheet ends as 2.
    if (neighbour > deleted) {
        --neighbour;
    }
    app.currentSheet = neighbour + 1;
    app.shownSheetIndex = neighbour;
    app.sheets[static_cast<size_t>(neighbour)]->StoreFromDocument();
    document.SetModifiedFlag();
}

void MoveCurrentSheet(CVexaroDoc& document, int position) {
    DocumentAppData& app = Data(document);
    CheckInStep(app);
    const int from = CurrentIndex(app);
    // CurrentIndex has thrown if there are no sheets, so the upper bound is at least 0, as
    // std::clamp requires.
    const int to = std::clamp(position, 0, static_cast<int>(app.sheets.size()) - 1);
    if (to == from) {
        return;
    }
    app.sheets[static_cast<size_t>(from)]->StoreFromDocument();
    MoveEntry(app.sheets, from, to);
    MoveEntry(app.sheetViews, from, to);
    MoveEntry(app.sheetNames, from, to);
    app.currentSheet = to + 1;
    app.shownSheetIndex = to;
    app.shownPageIndex = 0;
    Load(document, to);
    document.SetModifiedFlag();
}
