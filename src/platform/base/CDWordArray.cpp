/*
 * Archives 32-bit values through CArray's shared loop, whichever way the archive runs.
 */
#include "platform/base/CDWordArray.h"

IMPLEMENT_SERIAL(CDWordArray, CObject, 0)

void CDWordArray::Serialize(CArchive& ar) {
    SerializeElements(ar);
}
