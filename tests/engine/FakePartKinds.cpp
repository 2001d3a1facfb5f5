/*
 * Gives the four test part classes the runtime class and archive support that their declarations
 * announce.
 */
#include "FakePartKinds.h"

#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(TestBackgroundPart, CVxRectParts, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(TestPicturePart, CVxParts, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(TestPhotoPart, CVxParts, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(TestTextPart, CVxParts, VERSIONABLE_SCHEMA | 0)
