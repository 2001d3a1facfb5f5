/*
 * Registers the pointer list's runtime class, without creation by name.
 */
#include "platform/base/CPtrList.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)
