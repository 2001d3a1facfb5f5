/*
 * Gives the object pointer array its runtime class and archive form.
 */
#include "platform/base/CObArray.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)

void CObArray::Serialize(CArchive& ar) {
    SerializeElements(ar);
}
