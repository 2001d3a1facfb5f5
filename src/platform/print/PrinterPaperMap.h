// Between the print system's page sizes and the paper codes of a settings record: standard
// codes by id (12 and 13 are the JIS B sizes), other papers by their size, matched to the sizes
// the printer names so that a 100 x 148 mm form prints as the postcard its queue offers.
#pragma once

#include "platform/print/DevMode.h"

class QPageSize;
class QPrinter;
class QString;

// The code of a page size: the standard code, or 256 for any other.
short PaperCodeOfPageSize(const QPageSize& size);
// The page size of the record's paper for the named printer (its code, or its width and length
// for codes 0 and 256). The printer's papers are asked for only for a paper given by its size:
// asking reads the printer's description from the print system.
QPageSize PageSizeOfDevMode(const DEVMODE& dm, const QString& printerName);
// The record's device, paper, orientation and copies into the printer.
void ApplyDevModeToPrinter(const DEVMODE& dm, QPrinter& printer);
// A record of the printer's current settings.
DevModeBlock DevModeOfPrinter(const QPrinter& printer);
