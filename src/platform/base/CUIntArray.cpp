/*
 * Defines the run-time class data that type checks through CObject use.
 */
#include "platform/base/CUIntArray.h"

IMPLEMENT_DYNAMIC(CUIntArray, CObject)
