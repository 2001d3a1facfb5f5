/*
 * Archives the strings by handing the archive to the inherited SerializeElements.
 */
#include "platform/base/CStringArray.h"

IMPLEMENT_SERIAL(CStringArray, CObject, 0)

void CStringArray::Serialize(CArchive& ar) {
    SerializeElements(ar);
}
