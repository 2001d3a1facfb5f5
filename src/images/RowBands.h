// Shares the rows of a picture out between threads: the rows are cut into bands of at least a
// minimum height, one band a thread, the last band run on the calling thread. A band must read
// only what no other band writes.
#pragma once

#include <functional>

// Runs body(first, end) for consecutive bands covering rows 0 to rows - 1.
void ForEachRowBand(int rows, int minimumRows, const std::function<void(int, int)>& body);
