// Some of the C library's vector routines leave the upper halves of the vector registers in use,
// and a new thread starts with its creator's registers. While they are in use, every SSE
// instruction waits to merge them: Qt's outlining of a path and the banded picture filters took
// twice and 1.7 times as long. Clearing them before such work costs one instruction.
#pragma once

void ClearVectorUpperHalves();
