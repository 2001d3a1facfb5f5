// The resolution a printer's page is drawn at. A printer's device context on the desktop counts
// in the printer's own dots, its page's origin on one of them: a shape whose corners lie on
// whole device units then covers whole dots on paper. A CUPS queue says at what resolution it
// prints: the Resolution chosen for the printer's jobs in the print dialog's properties, or the
// queue's default.
#pragma once

class QPrinter;
class QString;

// A resolution option's value ("600dpi", "600x1200dpi", "236dpcm") in dots per inch: the
// coarser of its two axes, whose dots lie on the finer one's; 0 for anything else or out of
// range.
int ResolutionOfOption(const QString& value);

// The default resolution of the named queue as the print system reports it, in dots per inch
// (the coarser axis); 0 when the print system cannot be asked or does not say.
int QueueDefaultResolution(const QString& queue);

// The printer's pages in its queue's dots; a PDF file, or a queue that does not say, keeps the
// fine resolution of 1200 dots per inch. Left alone while the printer paints.
void MatchPrinterResolution(QPrinter& printer);
