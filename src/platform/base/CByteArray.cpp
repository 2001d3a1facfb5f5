/*
 * Gives the byte array its archive form, one call serving both directions.
 */
#include "platform/base/CByteArray.h"

IMPLEMENT_SERIAL(CByteArray, CObject, 0)

void CByteArray::Serialize(CArchive& ar) {
    SerializeElements(ar);
}
