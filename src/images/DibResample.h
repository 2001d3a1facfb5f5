// A picture made as a resampled copy of another.
#pragma once

class CDIB;

// target becomes source resampled to width x height, with its mask and mask switch, as a copy
// then CDIB::Resample would make it but without the copy of the whole picture: for a photograph
// shown small that copy is most of the cost. 0, target left as it was, when a size is below 1
// or memory runs out.
int ResampleInto(CDIB& target, const CDIB& source, int width, int height);
