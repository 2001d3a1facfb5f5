// Rendering a part into an image at a resolution, the way a printer or a zoomed view maps the
// document's 0.1 mm units, and reading its symbol back with an outside decoder.
#pragma once

#include "dataparts/QRmakerProDlg.h"
#include "engine/DRect.h"

#include <string>
#include <vector>

#include <QtGui/QImage>

class CObject;
class CVxParts;

// The bounding box of the part's turned, mirrored frame.
DRect TurnedFrameBox(CVxParts& part);

// The part's own archive form, and a part read back from one (the archive's exceptions pass).
std::string StoredBytes(CObject& part);
void LoadBytes(CObject& part, const std::string& bytes);

// The part drawn on white: the image covers box (0.1 mm) grown by margin units on every side at
// dpi dots per inch. printing marks the context as a printer's.
QImage RenderPartAt(CVxParts& part, const DRect& box, int dpi, bool printing = false,
                    int margin = 60);

// The text of the first symbol of the format the decoder finds ("" when none), as bytes.
// format names a ZXing::BarcodeFormat value.
std::string DecodeSymbol(const QImage& image, int format);

// A symbol's data and what a reader gives back from it. format names a ZXing::BarcodeFormat
// value.
struct SymbolCase {
    int kind;
    const char* data;
    int format;
    const char* expected;
};

// One symbol of every barcode kind.
const std::vector<SymbolCase>& EverySymbolKind();

// The widths in pixels of the dark and light runs along row y of a page between its first and
// its last dark pixel, the first dark.
std::vector<int> BarRuns(const QImage& page, int y);
// The share of the runs' width that the dark ones take.
double DarkShare(const std::vector<int>& runs);
// The runs of a symbol of the kind, module (mm) and ratio that a printer at dpi gets on its
// dots, where they are not of the widths the kind snaps its bars and gaps to: narrow the module
// in whole dots (at least one), wide the ratio in whole dots kept between 2.5 and 3 narrow ones,
// CODE 128 one to four modules. Each is told as "run of N dots"; "" when all are, or the kind
// does not snap.
std::string RunsOffTheDots(int kind, double module, double ratio, int dpi,
                           const std::vector<int>& runs);

// The application's control for the length of a test.
class WithControl {
public:
    WithControl() { SetQRControl(&m_host.Control()); }
    ~WithControl() { SetQRControl(nullptr); }
    CQRmakerPro& Control() { return m_host.Control(); }

private:
    CQRmakerProDlg m_host;
};
