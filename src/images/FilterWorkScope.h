// The work block of the picture filters. A filter pass writes into a second block of the
// picture's size; for a photograph, a block made afresh costs more in page faults than the pass
// itself (the allocator maps a block that large on its own and unmaps it when it is freed). While
// a scope lives, the block a pass lets go of is kept for the next pass of the same size; when the
// last scope ends it is freed.
#pragma once

class FilterWorkScope {
public:
    FilterWorkScope();
    ~FilterWorkScope();
    FilterWorkScope(const FilterWorkScope&) = delete;
    FilterWorkScope& operator=(const FilterWorkScope&) = delete;
};
