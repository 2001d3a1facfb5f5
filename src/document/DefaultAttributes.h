// The defaults of new parts as the profile keeps them: one key of section "Settings" per value.
// Integers are profile integers (16-bit members widened, signed or unsigned as the member is,
// and cut back to 16 bits when read); doubles are "%f" text read back by decimal conversion
// (text that is no number reads as 0.0); the face name is text of at most 31 bytes.
#pragma once

#include "document/FigureDefaults.h"
#include "document/TextDefaults.h"

class CProfile;

// Every value at its built-in default, as a profile without any of the keys gives it.
TextDefaults BuiltInTextDefaults();
FigureDefaults BuiltInFigureDefaults();

// Reads every key of the record, missing keys giving their defaults. The text deformation block
// has no keys and is left as it is.
void ReadTextDefaults(CProfile& profile, TextDefaults& defaults);
void ReadFigureDefaults(CProfile& profile, FigureDefaults& defaults);

// Writes every text key. Of the figure keys only the line, arrow, fill and shape keys are
// written: the shadow keys are read but never written.
void WriteTextDefaults(CProfile& profile, const TextDefaults& defaults);
void WriteFigureDefaults(CProfile& profile, const FigureDefaults& defaults);
