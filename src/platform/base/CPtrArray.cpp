/*
 * Registers the pointer array's runtime class, without creation by name.
 */
#include "platform/base/CPtrArray.h"

IMPLEMENT_DYNAMIC(CPtrArray, CObject)
