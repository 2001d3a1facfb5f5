/*
 * Archives the list by handing the archive to the inherited SerializeElements.
 */
#include "platform/base/CStringList.h"

IMPLEMENT_SERIAL(CStringList, CObject, 0)

void CStringList::Serialize(CArchive& ar) {
    SerializeElements(ar);
}
