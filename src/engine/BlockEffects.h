// Block effects: a part drawn see-through or with a blurred edge. Both need the part rendered
// into a bitmap first; a print that draws straight to the printer leaves them out.
#pragma once

class CVxParts;
class CVxPartsList;

// The part's transparency or edge blur is set, or that of any part inside it (a group).
bool CarriesBlockEffect(const CVxParts& part);
// Any part of the page, or its background, carries a block effect.
bool PageCarriesBlockEffect(const CVxPartsList& page);
