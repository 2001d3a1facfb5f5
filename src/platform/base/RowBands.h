// Shares the rows of a picture out between threads: the rows are cut into bands of at least a
// minimum height, several for each thread, and each thread (the calling one among them) takes
// the next band not yet taken until none is left, so that a slow thread or a heavy band holds
// up no one. A band must read only what no other band writes.
#pragma once

#include <functional>

// Runs body(first, end) once for each band of consecutive rows; together they cover rows 0 to
// rows - 1.
void ForEachRowBand(int rows, int minimumRows, const std::function<void(int, int)>& body);
