// Deep copies of a label page, as the undo and redo lists keep them.
#pragma once

class CVxPartsList;

// Makes target an exact deep copy of source: its own clones of every part in
// the same order, of the background and of the part under in-place editing, and
// a selection of the clones of the selected parts in list order. A part whose
// clone fails is left out.
void CopyPartsList(CVxPartsList& target, const CVxPartsList& source);
