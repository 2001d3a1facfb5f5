// The holder of a printer of the inkjet driver family whose user-interface library lets the
// system read and set the driver's own settings (paper source, cartridge, media type, print
// quality): the printer's names, its spooler handle, a private settings record, the binding to
// the library and the lists of what the driver offers. A printer whose driver has no such
// library is not held here: Open answers FALSE and the plain printer serves it.
#pragma once

#include "platform/base/CString.h"
#include "platform/print/DevMode.h"
#include "print/DriverUI.h"
#include "print/PaperInfo.h"

class CComboBox;
class CDC;
class CPrintDialog;

class CPrinterInfo {
public:
    CPrinterInfo();
    ~CPrinterInfo();
    CPrinterInfo(const CPrinterInfo&) = delete;
    CPrinterInfo& operator=(const CPrinterInfo&) = delete;

    void Close();
    BOOL Open(const CString& printer, const CString& driver, const CString& port,
              const DEVMODE* devMode);
    BOOL OpenFromDialog(CPrintDialog* dialog, const DEVMODE* devMode = nullptr);
    BOOL OpenLike(const CPrinterInfo* other, const DEVMODE* devMode = nullptr);
    BOOL IsOpen() const { return isVendorDriver; }

    CDC* CreateDC() const;
    void DeleteDC(CDC* dc) const;
    DevModeBlock CopyDevMode() const { return CopyDevModeBlock(devMode.get()); }

    int GetOrientation() const { return devMode ? devMode->dmOrientation : 0; }
    BOOL SetOrientation(int orientation);
    BOOL SetCopies(int count);
    BOOL SelectPaper(const CString& name);
    CString GetPaperName(int code) const { return PaperInfoName(paperSizes, code); }
    CString GetCurrentPaperName() const;

    void FillPaperList(CComboBox* combo);
    void FillSourceList(CComboBox* combo);
    void FillCartridgeList(CComboBox* combo);
    void FillMediaList(CComboBox* combo);
    void FillQualityList(CComboBox* combo);

    CString GetSourceName(int code) const { return PaperInfoName(paperSources, code); }
    CString GetCartridgeName(int code) const { return PaperInfoName(cartridges, code); }
    CString GetMediaName(int code) const { return PaperInfoName(mediaTypes, code); }
    static CString GetQualityName(int code);
    CString GetCurrentSource();
    CString GetCurrentCartridge();
    CString GetCurrentMedia();
    CString GetCurrentQuality();
    BOOL SelectSource(const CString& name);
    BOOL SelectCartridge(const CString& name);
    BOOL SelectMedia(const CString& name);
    BOOL SelectQuality(const CString& name);

    BOOL SetPaper(int code, int orientation, int width, int height);
    void ApplyMedia(const CString& keyText);
    // The driver's code for a document paper code; with an orientation, the system's own codes
    // are first turned into the driver's family codes and the orientation may change.
    int TranslatePaperCode(int code, int* orientation);
    // One request about the held printer; 0 = success, 3 when it cannot be made.
    int CallDriver(int mode, int item, void* value, int size);

    const CString& GetPrinterName() const { return printerName; }
    const DEVMODE* GetDevMode() const { return devMode.get(); }

private:
    DevModeBlock ReadDevMode() const;
    // The driver merges the record; FALSE when it refuses.
    BOOL MergeDevMode();
    void FillChoiceList(PaperInfoList& list, int item, CComboBox* combo);
    CString CurrentChoice(int item, const PaperInfoList& list);
    BOOL SetChoice(int item, int code);

    CString printerName;
    CString driverName;
    CString portName;
    BOOL isVendorDriver = FALSE;
    HANDLE printerHandle = nullptr;
    DriverUIBinding* driverUI = nullptr;
    DevModeBlock devMode;
    PaperInfoList paperSizes;
    PaperInfoList paperSources;
    PaperInfoList cartridges;
    PaperInfoList mediaTypes;
    int platform = 3;
};
