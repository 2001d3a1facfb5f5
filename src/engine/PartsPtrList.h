// A list of part pointers. Whether it owns the parts is its holder's business: a parts list
// owns its parts but not its selection, a group owns its children.
#pragma once

#include "platform/base/CList.h"

class CVxParts;

using CVxPartsPtrList = CList<CVxParts*, CVxParts*>;
