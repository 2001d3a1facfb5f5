// The client of a printer driver's extension library: while a connection to the printer is
// open it reads and sets the driver's paper size, source, media type, quality, copies,
// orientation and banner (roll paper) printing, and takes the settings record the driver builds
// from them. A printer is held here only when its driver's name contains "EPSON" and the
// driver's library accepts the connection.
#pragma once

#include "platform/base/CString.h"
#include "platform/libs/PrinterExtensionLibrary.h"
#include "platform/print/DevMode.h"

#include <memory>
#include <vector>

class CComboBox;
class CDC;
class CPrintDialog;

// Driver data items.
enum : int {
    EXT_ITEM_COPIES = 10,
    EXT_ITEM_ORIENTATION = 20,
    EXT_ITEM_PAPER = 30,
    EXT_ITEM_SOURCE = 40,
    EXT_ITEM_MEDIA = 60,
    EXT_ITEM_MEDIA_QUALITY = 70,
    EXT_ITEM_OPTION = 200,
    EXT_ITEM_BANNER = 205,
    EXT_ITEM_NAME = 213,
    EXT_ITEM_OPTION_DETAIL = 214,
};

struct DriverChoice {
    int code = 0;
    CString name; // at most 255 bytes
};

class CPrinterExtension {
public:
    CPrinterExtension() = default;
    ~CPrinterExtension();
    CPrinterExtension(const CPrinterExtension&) = delete;
    CPrinterExtension& operator=(const CPrinterExtension&) = delete;

    void Close();
    BOOL Open(const CString& printer, const CString& driver, const CString& port,
              const DEVMODE* devMode);
    BOOL OpenFromDialog(CPrintDialog* dialog, const DEVMODE* devMode = nullptr);
    BOOL OpenLike(const CPrinterExtension* other, const DEVMODE* devMode = nullptr);
    BOOL IsOpen() const { return connection != 0; }

    DevModeBlock GetDevModeBlock() const;
    CDC* CreateDC() const;
    void DeleteDC(CDC* dc) const;
    BOOL SetCopies(int count);
    int GetOrientation();
    BOOL SetOrientation(int orientation);
    BOOL IsRollPaperSource();
    BOOL HasRollPaperSource();
    BOOL IsRollPaperBanner();
    BOOL EnableBanner();

    BOOL FillPaperSizeList();
    BOOL FillSourceList();
    BOOL FillMediaList();
    BOOL RefreshLists();
    BOOL RefreshMediaAndSizes();
    void ShowPaperSizes(CComboBox* combo) const;
    void ShowSources(CComboBox* combo) const;
    void ShowMedia(CComboBox* combo) const;
    static void ShowQualities(CComboBox* combo);

    CString GetPaperSizeName(int code) const;
    CString GetSourceName(int code) const;
    CString GetMediaName(int code) const;
    int FindPaperSizeCode(const CString& name) const;
    int FindSourceCode(const CString& name) const;
    int FindMediaCode(const CString& name) const;
    CString GetCurrentPaperSize();
    CString GetCurrentSource();
    CString GetCurrentMedia();
    CString GetCurrentQuality();
    BOOL GetPaperSizeRange(int* minWidth, int* minLength, int* maxWidth, int* maxLength);

    BOOL SelectPaperSize(const CString& name);
    BOOL SelectSource(const CString& name);
    BOOL SelectMedia(const CString& name);
    BOOL SelectQuality(const CString& name);
    BOOL SetMediaType(int code);
    BOOL SetPaper(int code, int orientation, int width, int height);
    BOOL ApplyMedia(const CString& keyText, BOOL banner);
    // The first driver paper of that width (and length, unless widthOnly) that is not a user
    // size; a user size only when nothing else matches; -1 without a match.
    int FindPaperBySize(int width, int length, BOOL widthOnly) const;

    BOOL fastQualityAllowed = FALSE;
    const CString& GetPrinterName() const { return printerName; }
    const std::vector<DriverChoice>& PaperSizes() const { return paperSizes; }

private:
    BOOL FillList(std::vector<DriverChoice>& list, int item, DWORD kind, bool userSizes);
    CString QueryName(DWORD kind, int code);
    BOOL SelectUserPaper(const CString& name);
    int MapDocumentPaper(int code, int width, int length) const;
    int GetWord(int item);
    // The media and quality record of item 70.
    BOOL ReadMediaRecord(WORD record[4]);

    std::unique_ptr<PrinterExtensionLibrary> extensionModule;
    UINT_PTR connection = 0;
    CString printerName;
    CString driverName;
    CString portName;
    std::vector<DriverChoice> paperSizes;
    std::vector<DriverChoice> paperSources;
    std::vector<DriverChoice> mediaTypes;
};
