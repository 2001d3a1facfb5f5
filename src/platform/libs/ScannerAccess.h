// Scanners through SANE, in place of a TWAIN source manager and its sources: the manager opens
// and closes the SANE library, lists the scanners and keeps the user's default one across runs
// (in "<XDG_CONFIG_HOME or ~/.config>/sane-source-manager/default-source", as a source manager
// keeps its own); a source is one opened scanner with the settings our scan dialog offers and
// the scan itself, which hands over a packed DIB.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/GlobalMemory.h"

#include <cstddef>
#include <memory>
#include <vector>

// A scanner as the chooser shows it: its SANE name and, for the user, maker and model.
struct ScannerDevice {
    CString name;
    CString label;
};

namespace scanner_manager {

// True when the SANE library answers at all (it is closed again at once).
bool IsPresent();
// Opens the library; every successful Open has its Close.
bool Open();
void Close();
// The scanners SANE finds, with the library open.
std::vector<ScannerDevice> ListDevices();
// The scanner the user chose last, or empty.
CString DefaultSource();
void SetDefaultSource(const CString& name);

} // namespace scanner_manager

// How a scan ended.
enum class ScanOutcome {
    done,        // the picture was handed over
    cancelled,   // the user or the device cancelled
    noMemory,    // the picture is larger than the bound or memory ran out
    deviceError, // the scanner failed to start or to deliver
};

// Scans of unknown length (hand scanners) grow up to this many bytes of a frame.
constexpr std::size_t kScanMaxFrameBytes = 256u << 20;

class ScannerSource {
public:
    ScannerSource();
    ~ScannerSource();
    ScannerSource(const ScannerSource&) = delete;
    ScannerSource& operator=(const ScannerSource&) = delete;

    // Opens the named scanner, with the manager open; false when it cannot be opened.
    bool Open(const CString& name);
    void Close();
    bool IsOpen() const;

    // The scan modes the scanner offers ("Color", "Gray", "Lineart" …), and the one set.
    std::vector<CString> Modes() const;
    CString Mode() const;
    bool SetMode(const CString& mode);
    // Resolutions in dots per inch to offer: the scanner's own list, or the usual steps inside
    // its range; empty when it has no resolution setting.
    std::vector<int> Resolutions() const;
    int Resolution() const;
    bool SetResolution(int dpi);

    // Scans one picture into a new packed DIB owned by the caller: 24 bits for colour, 8 for
    // grey, 1 for line art. The windows are repainted between blocks; input waits until the
    // scan is over.
    ScanOutcome Scan(HGLOBAL* dib);

private:
    struct Device;
    std::unique_ptr<Device> m_device;
};
