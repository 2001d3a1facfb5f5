// The work block of the picture filters. A filter pass writes into a second block of the
// picture's size; for a photograph, a block made afresh costs more in page faults than the pass
// itself (the allocator maps a block that large on its own and unmaps it when it is freed). While
// a scope lives, the block a pass lets go of is kept for the next pass of the same size; when the
// last scope ends it is freed.
#pragma once

#include <cstddef>
#include <functional>
#include <stop_token>

class CDIB;

class FilterWorkScope {
public:
    FilterWorkScope();
    // For a sheet whose 適用 filters picture: unless a block is kept already, one of the size of
    // a 24-bit picture is made and its pages are mapped in on a worker thread while the sheet
    // is being built and looked at, so that the first 適用 finds it as later ones do. A pass
    // that wants the block before the worker is done waits for it.
    explicit FilterWorkScope(const CDIB* picture);
    // The last scope to end stops a worker still mapping a block in, waiting only for the piece
    // it is at, and frees the block.
    ~FilterWorkScope();
    FilterWorkScope(const FilterWorkScope&) = delete;
    FilterWorkScope& operator=(const FilterWorkScope&) = delete;

    // The size of the block kept now (0 when none), once a block being prepared is ready.
    static std::size_t KeptBlockSize();

    // Called on the worker before each piece of the block it maps in, with what asks it to stop;
    // empty in the program. Lets a test hold the worker at a piece until the stop is asked.
    static std::function<void(const std::stop_token&)> s_beforeMappingPiece;
};
