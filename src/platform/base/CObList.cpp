/*
 * Gives the object pointer list its runtime class and archive form.
 */
#include "platform/base/CObList.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)

void CObList::Serialize(CArchive& ar) {
    SerializeElements(ar);
}
