// The stored form of the parts of a list or a group: the class library's object-list form, a
// count and then every part as an object record naming its class. Documents keep one map of
// classes and objects across the whole file, so a part written twice would be stored as a
// reference; parts are never shared, and a reader meets such a reference only in damaged data.
#pragma once

#include "engine/PartsPtrList.h"

#include <memory>
#include <vector>

class CArchive;

void WritePartsArchive(CArchive& ar, const CVxPartsPtrList& parts);

// Reads the form into new parts of known part classes. A null entry, a count beyond any real list,
// a reference to an object read before (its holder has it already) and every read failure raise
// CArchiveException; the parts read by this call are then deleted, and the archive told so, before
// the exception leaves.
std::vector<std::unique_ptr<CVxParts>> ReadPartsArchive(CArchive& ar);

// Tells the archive that these parts, read from it, are being deleted.
void ForgetReadParts(CArchive& ar, const std::vector<std::unique_ptr<CVxParts>>& parts);

// Held while a part reads parts of its own (a group its children): nesting deeper than any real
// design raises CArchiveException.
class NestedPartsRead {
public:
    NestedPartsRead();
    ~NestedPartsRead();
    NestedPartsRead(const NestedPartsRead&) = delete;
    NestedPartsRead& operator=(const NestedPartsRead&) = delete;
};
