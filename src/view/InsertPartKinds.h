// What the block view's insert and calendar commands need of other subsystems: the decorated
// text a text command starts with, the parts that picture files, the data-part sheets and the
// calendar sheet make, the pickers and detail sheets of the material browser, the figure-part
// palette, and the look one calendar gives others. The application installs
// the one implementation; a picker or sheet that is not there answers as if it was cancelled,
// so its command changes nothing.
#pragma once

#include "engine/DPoint.h"
#include "platform/base/CRect.h"
#include "platform/base/CString.h"
#include "view/EditingPartKinds.h"

#include <vector>

class CDC;
class CVexaroDoc;
class CVxEventDefine;
class CVxParts;

// What the figure-part palette answered.
enum class FigurePaletteAnswer { cancelled, unavailable, picked };

// A shape of the figure-part palette: kind 1 a Bezier outline (its closing segment included
// when the flag is set), any other kind a polygon (its last point repeating the first when the
// flag is set).
struct FigurePaletteShape {
    int kind = 0;
    int flag = 0;
    std::vector<POINT> points;
};

// The first month (or for a week calendar the first day) a calendar of the calendar sheet
// shows; kind 0 a month, 1 its first half, 2 its second half, 3 a week.
struct CalendarStart {
    int kind = 0;
    int year = 0;
    int month = 1;
    int day = 1;
};

class InsertPartKinds {
public:
    virtual ~InsertPartKinds() = default;

    // A new decorated text part with the document's text defaults and 254 units per inch as
    // its size value; layoutFrame marks frames drawn one after another. Null without the kind.
    virtual CVxParts* NewDecoratedText(CVexaroDoc& /*doc*/, int /*layoutFrame*/) { return nullptr; }
    // The part a picture or metafile file becomes (an image part with the transparency flag,
    // or a metafile part); null when the file cannot be read.
    virtual CVxParts* CreatePartFromFile(const CString& /*path*/, int /*transparent*/) {
        return nullptr;
    }
    // Loads the picture file into the block's background part: keeping its adjustments and
    // frame, or (fresh) with every attribute reset. False when the file cannot be read.
    virtual bool LoadBackgroundFile(CVxParts& /*background*/, const CString& /*path*/,
                                    bool /*fresh*/) {
        return false;
    }

    // The background details sheet on the block's background (null: none) and the first value
    // of the cell's label record. True on OK with result the background wanted (null: none).
    virtual bool EditBackgroundDetails(CVxParts* /*current*/, int /*labelValue*/,
                                       CVxParts*& /*result*/) {
        return false;
    }
    // The frame details sheet on the block's picture frame (null: none). True on OK with
    // result the frame wanted (the current one, a new one, or null for none).
    virtual bool EditFrameDetails(CVxParts* /*current*/, CVxParts*& /*result*/) { return false; }
    // The replace dialog: how a picked picture replaces the selected ones of its kind (fit
    // starts at 2). False when the picture is to be inserted as a new part instead.
    virtual bool AskReplaceFit(int& /*fit*/) { return false; }
    // The stamp picker: a new stamp part holding the picked picture, or null when cancelled.
    virtual CVxParts* PickStamp() { return nullptr; }
    // The figure-part palette, which loads its shapes first: on picked, shape is the one chosen.
    virtual FigurePaletteAnswer PickFigurePart(FigurePaletteShape& /*shape*/) {
        return FigurePaletteAnswer::unavailable;
    }
    // The polyline or Bezier part of a palette shape, marked as a figure part, its points
    // committed; null for a shape without points enough.
    virtual CVxParts* NewFigurePart(const FigurePaletteShape& /*shape*/) { return nullptr; }

    // The data-part sheets on a new part: the part on OK, measured with dc (null dc: the part
    // cannot be measured and none is made), or null on Cancel.
    virtual CVxParts* NewBarcodeFromSheet(CDC* /*dc*/) { return nullptr; }
    // sheetLabels: the labels one sheet numbers, which the numbering page checks the barcode
    // kind against.
    virtual CVxParts* NewNumberingFromSheet(CDC* /*dc*/, int /*sheetLabels*/) { return nullptr; }
    // The QR code sheet on a fresh record set: a part of 254 x 254 units on OK, else null; it
    // needs no measuring.
    virtual CVxParts* NewQRCodeFromSheet(CDC* /*dc*/) { return nullptr; }

    // The calendar sheet with its saved defaults: the number of calendars entered on OK, 0 on
    // Cancel. Each NewCalendarFromSheet then makes one part with the sheet's attributes that
    // starts at start.
    virtual int OpenCalendarSheet() { return 0; }
    virtual CalendarStart GetSheetCalendarStart() { return {}; }
    virtual CVxParts* NewCalendarFromSheet(const CalendarStart& /*start*/) { return nullptr; }
    // The text settings sheet in year or month mode: the new label, its frame laid out from its
    // text, on OK with a text; else null.
    virtual CVxParts* NewCalendarLabel(CVexaroDoc& /*doc*/, CalendarLabel /*which*/,
                                       CVxEventDefine* /*env*/) {
        return nullptr;
    }
    // Gives target every attribute of the source calendar but its dates.
    virtual bool CopyCalendarAttributes(CVxParts& /*target*/, CVxParts& /*source*/) {
        return false;
    }
};

// The installed kinds, or null. The installer keeps them alive while they are installed.
InsertPartKinds* GetInsertPartKinds();
void SetInsertPartKinds(InsertPartKinds* kinds);
