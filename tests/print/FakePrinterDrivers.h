// Made-up printer drivers for the printer holders: an inkjet user-interface library that answers
// from tables the test fills and records what is asked of it.
#pragma once

#include "platform/libs/InkjetDriverLibrary.h"
#include "platform/print/DevMode.h"
#include "print/DriverUI.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

// An inkjet driver library that answers from a table of items and records every request.
struct FakeInkjetState {
    DWORD version = 0x10002;
    bool wrapper = true;
    std::map<int, DWORD> current;            // item -> current choice
    std::map<int, std::vector<DWORD>> codes; // item -> codes of its choices
    std::map<int, std::vector<std::string>> names;
    std::map<DWORD, DWORD> translations;       // paper code -> driver code
    std::vector<std::pair<int, int>> requests; // (mode, item)
    std::vector<DWORD> translated;             // codes sent for translation
    int closes = 0;
    DWORD devModeSize = sizeof(DEVMODEW); // 0: the record cannot be had
};

class FakeInkjet : public InkjetDriverLibrary {
public:
    explicit FakeInkjet(FakeInkjetState& s) : m_s(s) {}
    UINT_PTR WrapOpen(HANDLE, LPCSTR, LPCSTR) override { return m_s.wrapper ? 77 : 0; }
    void WrapClose(UINT_PTR) override { ++m_s.closes; }
    int WrapDeviceMode(UINT_PTR, HANDLE p, LPCSTR n, LPCSTR port, int mode, int item, void* dm,
                       void* value, int) override {
        return DeviceMode(p, n, port, mode, item, dm, value);
    }
    int DeviceMode(HANDLE, LPCSTR, LPCSTR, int mode, int item, void* dm, void* value) override {
        m_s.requests.emplace_back(mode, item);
        auto* out = static_cast<DWORD*>(value);
        switch (mode) {
        case DUI_MODE_SIZE:
            *out = m_s.devModeSize;
            return m_s.devModeSize ? 0 : 3;
        case DUI_MODE_DEFAULT:
            if (item == DUI_ITEM_DEVMODE) {
                auto* wide = static_cast<DEVMODEW*>(value);
                wide->dmSize = sizeof(DEVMODEW);
                wide->dmPaperSize = DMPAPER_A4;
                wide->dmOrientation = DMORIENT_PORTRAIT;
                return 0;
            }
            *out = m_s.codes[item].empty() ? 0 : m_s.codes[item].front();
            return 0;
        case DUI_MODE_CURRENT:
            if (item == DUI_ITEM_VERSION) {
                *out = m_s.version;
                return 0;
            }
            *out = m_s.current[item];
            return dm ? 0 : 3;
        case DUI_MODE_SET:
            m_s.current[item] = *out;
            return 0;
        case DUI_MODE_COUNT:
            *out = static_cast<DWORD>(m_s.codes[item].size());
            return 0;
        case DUI_MODE_CODES:
            std::memcpy(value, m_s.codes[item].data(), m_s.codes[item].size() * 4);
            return 0;
        case DUI_MODE_NAMES: {
            auto* bytes = static_cast<char*>(value);
            for (const std::string& n : m_s.names[item]) {
                std::memset(bytes, 0, kDriverChoiceNameBytes);
                std::memcpy(bytes, n.data(), n.size());
                bytes += kDriverChoiceNameBytes;
            }
            return 0;
        }
        case DUI_MODE_TRANSLATE: {
            m_s.translated.push_back(*out);
            const auto it = m_s.translations.find(*out);
            if (it == m_s.translations.end()) {
                return 3;
            }
            *out = it->second;
            return 0;
        }
        default:
            return 3;
        }
    }

private:
    FakeInkjetState& m_s;
};
