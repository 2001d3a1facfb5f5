/*
 * Archives the 16-bit values by handing the archive to the inherited SerializeElements.
 */
#include "platform/base/CWordArray.h"

IMPLEMENT_SERIAL(CWordArray, CObject, 0)

void CWordArray::Serialize(CArchive& ar) {
    SerializeElements(ar);
}
