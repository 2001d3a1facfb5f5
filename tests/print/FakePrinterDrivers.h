// Made-up printer drivers for the printer holders: an inkjet user-interface library and a driver
// extension library that answer from tables the test fills and record what is asked of them.
#pragma once

#include "platform/libs/InkjetDriverLibrary.h"
#include "platform/libs/PrinterExtensionLibrary.h"
#include "platform/print/DevMode.h"
#include "print/DriverUI.h"
#include "print/PrinterExtension.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

// An inkjet driver library that answers from a table of items and records every request.
struct FakeInkjetState {
    DWORD version = 0x10002;
    bool wrapper = true;
    std::map<int, DWORD> current;            // item -> current choice
    // The first code doubles as the item's default. Give names no more entries than this: a
    // caller's buffer is sized from the count, and extra names would run past its end.
    std::map<int, std::vector<DWORD>> codes; // item -> codes of its choices
    std::map<int, std::vector<std::string>> names;
    std::map<DWORD, DWORD> translations;       // paper code -> driver code
    std::vector<std::pair<int, int>> requests; // (mode, item)
    std::vector<DWORD> translated;             // codes sent for translation
    int closes = 0;
    DWORD devModeSize = sizeof(DEVMODEW); // 0: the record cannot be had
};

// Direct and wrapped requests end in the same DeviceMode, so a test finds both in one record. The
// state is held by reference and has to outlive the library.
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
        // Logged before the switch, so refused requests are recorded too.
        m_s.requests.emplace_back(mode, item);
        auto* out = static_cast<DWORD*>(value);
        switch (mode) {
        case DUI_MODE_SIZE:
            *out = m_s.devModeSize;
            return m_s.devModeSize ? 0 : 3;
        case DUI_MODE_DEFAULT:
            if (item == DUI_ITEM_DEVMODE) {
                // Only these three fields are written; the rest of the record, dmFields included,
                // keeps what the caller put there.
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
            // The choice has been written by now even without a device record; only the result 3
            // tells the caller. The version above needs no record.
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
                // Each name gets a zero-padded slot of fixed size. A name may not be longer than
                // the slot, and one that fills it exactly has no closing zero.
                std::memset(bytes, 0, kDriverChoiceNameBytes);
                std::memcpy(bytes, n.data(), n.size());
                bytes += kDriverChoiceNameBytes;
            }
            return 0;
        }
        case DUI_MODE_TRANSLATE: {
            // Noted before the lookup, so codes without a translation show up as well. On refusal
            // the caller's value stays as sent.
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

// A driver extension library that keeps its items in memory and records what is written.
struct FakeExtensionState {
    WORD driverInfo = 0x30;
    int commandLevel = 2;
    int opens = 0;
    std::vector<WORD> paperCodes;
    std::map<int, std::string> paperNames;
    // GetRange puts its own count and codes over those in this record, so only the limits matter
    // here.
    ExtPaperRange paperRange{890, 1270, 3290, 50000, 0, nullptr};
    std::vector<WORD> sourceCodes;
    std::map<int, std::string> sourceNames;
    WORD source = 7;
    WORD orientation = 1;
    WORD paper = 9;
    WORD media[4] = {1, 1, 1, 0};
    // When false, a media write with 2 in media[1] is stored as 1 yet still reported as done; the
    // refusal shows only when the words are read back.
    bool fastAccepted = true;
    DWORD bannerRange = 4 | 8;
    DWORD bannerFlags = 0;
    std::vector<std::vector<WORD>> paperWrites;
    std::vector<int> itemWrites;
};

class FakeExtension : public PrinterExtensionLibrary {
public:
    explicit FakeExtension(FakeExtensionState& s) : m_s(s) {}
    int Open(LPCSTR, LPCSTR, int version, const DEVMODE* dm, UINT_PTR* c) override {
        // Counted, and the handle and device record are set, even when a version other than 2 is
        // refused with 1. dm has to point to a record.
        ++m_s.opens;
        m_dm = *dm;
        *c = 5;
        return version == 2 ? 0 : 1;
    }
    void Close(UINT_PTR) override {}
    int GetData(UINT_PTR, int item, void* buffer) override {
        auto* words = static_cast<WORD*>(buffer);
        switch (item) {
        case EXT_ITEM_ORIENTATION:
            *words = m_s.orientation;
            return 0;
        case EXT_ITEM_PAPER:
            // Paper is read from word 6 but written through word 2 in SetData: the two records are
            // laid out differently.
            words[6] = m_s.paper;
            return 0;
        case EXT_ITEM_SOURCE:
            *words = m_s.source;
            return 0;
        case EXT_ITEM_MEDIA_QUALITY:
            std::memcpy(words, m_s.media, sizeof(m_s.media));
            return 0;
        case EXT_ITEM_BANNER:
            static_cast<ExtBannerRecord*>(buffer)->flags = m_s.bannerFlags;
            return 0;
        case EXT_ITEM_NAME: {
            auto* q = static_cast<ExtNameQuery*>(buffer);
            // Kind 1 asks for a paper name; every other kind falls to the sources.
            const auto& names = q->kind == 1 ? m_s.paperNames : m_s.sourceNames;
            const auto it = names.find(static_cast<int>(q->code));
            if (it == names.end()) {
                return 1;
            }
            // The length leaves out the closing zero. For "A4" a query without a buffer reports 2,
            // and the buffer then needs 3 bytes for strcpy.
            q->length = static_cast<DWORD>(it->second.size());
            if (q->buffer) {
                std::strcpy(q->buffer, it->second.c_str());
            }
            return 0;
        }
        default:
            return 1;
        }
    }
    int SetData(UINT_PTR, int item, INT_PTR value) override {
        m_s.itemWrites.push_back(item);
        // value is the number itself for orientation and source but an address for paper, media
        // and banner, so words may be read only in those cases.
        const auto* words = reinterpret_cast<const WORD*>(value);
        switch (item) {
        case EXT_ITEM_ORIENTATION:
            m_s.orientation = static_cast<WORD>(value);
            return 0;
        case EXT_ITEM_SOURCE:
            m_s.source = static_cast<WORD>(value);
            return 0;
        case EXT_ITEM_PAPER:
            m_s.paperWrites.emplace_back(words, words + 4);
            m_s.paper = words[2];
            return 0;
        case EXT_ITEM_MEDIA_QUALITY:
            std::memcpy(m_s.media, words, sizeof(m_s.media));
            if (m_s.media[1] == 2 && !m_s.fastAccepted) {
                m_s.media[1] = 1;
            }
            return 0;
        case EXT_ITEM_BANNER:
            m_s.bannerFlags = reinterpret_cast<const ExtBannerRecord*>(value)->flags;
            return 0;
        default:
            return 1;
        }
    }
    int GetRange(UINT_PTR, int item, void* record) override {
        if (item == EXT_ITEM_PAPER) {
            auto* r = static_cast<ExtPaperRange*>(record);
            // The caller's array must be remembered first, because the copy below overwrites the
            // whole record, pointer included. A call with null codes gets just the count, and a
            // second one with an array of that size gets the codes.
            WORD* codes = r->codes;
            *r = m_s.paperRange;
            r->count = static_cast<WORD>(m_s.paperCodes.size());
            r->codes = codes;
            if (codes) {
                std::copy(m_s.paperCodes.begin(), m_s.paperCodes.end(), codes);
            }
            return 0;
        }
        if (item == EXT_ITEM_SOURCE) {
            auto* r = static_cast<ExtChoiceRange*>(record);
            r->count = static_cast<WORD>(m_s.sourceCodes.size());
            r->elementSize = 2;
            if (r->codes) {
                std::copy(m_s.sourceCodes.begin(), m_s.sourceCodes.end(), r->codes);
            }
            return 0;
        }
        if (item == EXT_ITEM_BANNER) {
            static_cast<ExtBannerRecord*>(record)->flags = m_s.bannerRange;
            return 0;
        }
        // EXT_ITEM_MEDIA counts as supported although its record is left untouched.
        return item == EXT_ITEM_MEDIA ? 0 : 1;
    }
    int GetDevMode(UINT_PTR, void* buffer) override {
        // Without a buffer only the size is returned, so a caller can allocate before asking for
        // the record taken in Open.
        if (buffer) {
            std::memcpy(buffer, &m_dm, sizeof(m_dm));
        }
        return sizeof(DEVMODE);
    }
    int GetDriverInfo(UINT_PTR, WORD* value) override {
        *value = m_s.driverInfo;
        // Answers with 1, where GetData, SetData and GetRange use 0 for an answered call.
        return 1;
    }
    int GetCommandLevel(UINT_PTR, int) override { return m_s.commandLevel; }

private:
    FakeExtensionState& m_s;
    DEVMODE m_dm{};
};
