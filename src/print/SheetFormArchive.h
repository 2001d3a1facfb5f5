// The list forms inside a paper form's archive record: a count in the class library's count
// form, then the elements. Reading refuses a count above the form's limits (badIndex).
#pragma once

#include "print/FormDataDeco.h"

#include <vector>

class CArchive;

void WriteFormPositions(CArchive& ar, const std::vector<double>& positions);
void ReadFormPositions(CArchive& ar, std::vector<double>& positions);
void WriteFormDecorations(CArchive& ar, const std::vector<FORMDATA_DECO>& decorations);
void ReadFormDecorations(CArchive& ar, std::vector<FORMDATA_DECO>& decorations);
// The 64-byte block of eight doubles whose first is the hole diameter.
void WriteFormHoleBlock(CArchive& ar, double holeDiameter, const double (&reserved)[7]);
void ReadFormHoleBlock(CArchive& ar, double& holeDiameter, double (&reserved)[7]);
