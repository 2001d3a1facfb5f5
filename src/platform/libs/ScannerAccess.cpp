/*
 * Finds scanners, remembers a default one and scans a picture through SANE, turning the frames it
 * delivers into a packed DIB. The scanner_manager functions share one counter, so that sane_init
 * runs at the first Open and sane_exit at the last Close; a ScannerSource needs the library open
 * for as long as it holds a device. Its option methods look the SANE option up by name on every
 * call. Scan collects one to three frames in memory, ends the acquisition and then builds the grey
 * or colour picture. Text is UTF-8 on the SANE side and code page 932 on ours.
 */
#include "platform/libs/ScannerAccess.h"

#include "platform/base/CodePage.h"
#include "platform/libs/PackedDibBuilder.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <sane/sane.h>
#include <sane/saneopts.h>
#include <string>
#include <thread>

#include <QtCore/QCoreApplication>

namespace {

// Successful Opens not yet closed. The library is initialised on the step from 0 to 1 and shut
// down on the step back to 0.
int g_managerOpens = 0;

// XDG_CONFIG_HOME wins over HOME, and a variable that is set but empty counts as unset. With
// neither, the path is empty, which the callers take to mean that nothing can be stored.
std::filesystem::path DefaultSourceFile() {
    std::filesystem::path base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return base / "sane-source-manager" / "default-source";
}

// Null gives an empty string, so optional SANE fields such as vendor and model can be passed in
// unchecked.
CString FromSane(const char* text) {
    return text ? CString(cp932::FromUtf8(text).c_str()) : CString();
}

// One frame as SANE delivered it: its parameters and its complete lines.
struct Frame {
    SANE_Parameters params{};
    std::vector<BYTE> bytes;
    // Integer division drops an unfinished last row: 1050 bytes at 100 a line are 10 lines.
    // bytes_per_line must be above zero, which UsableParameters has made sure of before a frame is
    // filled.
    std::uint32_t Lines() const {
        return static_cast<std::uint32_t>(bytes.size() /
                                          static_cast<size_t>(params.bytes_per_line));
    }
};

// The red, green and blue frames of a three-pass scan carry one sample per pixel each, so they
// count as 1 like grey.
int Channels(SANE_Frame format) {
    return format == SANE_FRAME_RGB ? 3 : 1;
}

// Parameters our pictures can be made of; anything else is the device's fault.
bool UsableParameters(const SANE_Parameters& p) {
    if (p.format != SANE_FRAME_GRAY && p.format != SANE_FRAME_RGB && p.format != SANE_FRAME_RED &&
        p.format != SANE_FRAME_GREEN && p.format != SANE_FRAME_BLUE) {
        return false;
    }
    if (p.depth != 1 && p.depth != 8 && p.depth != 16) {
        return false;
    }
    // SANE reports -1 lines when the length is not known beforehand, as with hand scanners. That
    // value passes; 0 and anything below -1 do not.
    if (p.pixels_per_line <= 0 || static_cast<std::uint32_t>(p.pixels_per_line) > kCodecMaxSide ||
        p.lines == 0 || p.lines > static_cast<SANE_Int>(kCodecMaxSide) || p.lines < -1) {
        return false;
    }
    // The least a row can take, rounded up to whole bytes: 10 grey pixels of 1 bit need (10 + 7) /
    // 8 = 2. Rows may be longer because of padding, but a shorter one would let Sample read past
    // its end.
    const std::uint64_t needed =
        (static_cast<std::uint64_t>(p.pixels_per_line) * Channels(p.format) * p.depth + 7) / 8;
    return p.bytes_per_line > 0 && static_cast<std::uint64_t>(p.bytes_per_line) >= needed;
}

// Sample c of pixel x of a frame's row as 0..255.
BYTE Sample(const Frame& frame, const BYTE* row, std::uint32_t x, int c, bool oneIsDark) {
    // Samples of a pixel lie side by side: in an RGB row, green (c = 1) of pixel 2 is sample 2 * 3
    // + 1 = 7.
    const size_t index = static_cast<size_t>(x) * Channels(frame.params.format) + c;
    switch (frame.params.depth) {
    case 1: {
        // The leftmost pixel is the highest bit: sample 10 sits in byte 1, shifted down by 7 - 2 =
        // 5.
        const bool set = (row[index / 8] >> (7 - index % 8)) & 1;
        // With oneIsDark false a set bit becomes 255, as a colour channel at full strength; with
        // true it becomes 0.
        return set != oneIsDark ? 255 : 0;
    }
    case 16: {
        std::uint16_t v = 0;
        std::memcpy(&v, row + 2 * index, 2); // the machine's own byte order
        // Keeps the high byte, so 0xABCD becomes 0xAB.
        return static_cast<BYTE>(v >> 8);
    }
    default:
        return row[index];
    }
}

// Line art stays at 1 bit with a two-entry palette; 8 and 16 bit samples both become 8 bits over a
// grey ramp. Answers null when the builder refuses the size.
HGLOBAL GreyPicture(const Frame& frame) {
    const std::uint32_t width = static_cast<std::uint32_t>(frame.params.pixels_per_line);
    const std::uint32_t height = frame.Lines();
    const bool lineArt = frame.params.depth == 1;
    PackedDibBuilder out;
    if (!out.Create(width, height, lineArt ? 1 : 8)) {
        return nullptr;
    }
    if (lineArt) {
        // A set bit is black, as SANE delivers it.
        out.SetColour(0, 255, 255, 255);
        out.SetColour(1, 0, 0, 0);
    } else {
        for (int i = 0; i < 256; ++i) {
            out.SetColour(i, static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i));
        }
    }
    for (std::uint32_t y = 0; y < height; ++y) {
        // Rows are found by the device's own line length, which may include padding that the
        // picture does not take over.
        const BYTE* row = frame.bytes.data() + static_cast<size_t>(y) * frame.params.bytes_per_line;
        BYTE* target = out.RowFromTop(y);
        if (lineArt) {
            // Both sides store the leftmost pixel in the highest bit, so the bytes are copied
            // unchanged and the palette alone decides which bit value is black. A width of 10
            // copies 2 bytes.
            std::memcpy(target, row, (width + 7) / 8);
        } else {
            for (std::uint32_t x = 0; x < width; ++x) {
                target[x] = Sample(frame, row, x, 0, false);
            }
        }
    }
    return out.Release();
}

// One RGB frame, or the red, green and blue frames of a three-pass scan.
HGLOBAL ColourPicture(const std::vector<Frame>& frames) {
    // Which frame supplies red, green and blue, in that order. A single RGB frame supplies all
    // three.
    const Frame* channel[3] = {};
    if (frames.size() == 1) {
        channel[0] = channel[1] = channel[2] = &frames[0];
    } else {
        for (const Frame& f : frames) {
            // The passes may arrive in any order. If a colour comes twice, another slot stays null
            // and the picture is refused below.
            const int c = f.params.format == SANE_FRAME_RED     ? 0
                          : f.params.format == SANE_FRAME_GREEN ? 1
                                                                : 2;
            channel[c] = &f;
        }
        for (const Frame* f : channel) {
            if (!f || f->params.pixels_per_line != frames[0].params.pixels_per_line) {
                return nullptr;
            }
        }
    }
    const std::uint32_t width = static_cast<std::uint32_t>(frames[0].params.pixels_per_line);
    // The passes may differ in length, so the picture ends with the shortest: 100, 98 and 99 lines
    // give 98.
    std::uint32_t height = channel[0]->Lines();
    for (const Frame* f : channel) {
        height = std::min(height, f->Lines());
    }
    PackedDibBuilder out;
    if (height == 0 || !out.Create(width, height, 24)) {
        return nullptr;
    }
    for (std::uint32_t y = 0; y < height; ++y) {
        BYTE* target = out.RowFromTop(y);
        for (int c = 0; c < 3; ++c) {
            const Frame& f = *channel[c];
            const BYTE* row = f.bytes.data() + static_cast<size_t>(y) * f.params.bytes_per_line;
            // In one RGB frame the channel is picked inside the pixel; a frame of a three-pass
            // scan has its one sample at 0.
            const int sample = frames.size() == 1 ? c : 0;
            for (std::uint32_t x = 0; x < width; ++x) {
                // A 24-bit DIB stores blue, green, red, so red (c = 0) goes to byte 2 of the pixel
                // and blue (c = 2) to byte 0.
                target[3 * x + (2 - c)] = Sample(f, row, x, sample, false);
            }
        }
    }
    return out.Release();
}

// Option 0 holds the number of options, itself included, so the search starts at 1. Inactive
// options are passed over as if missing, and *index is written on a match alone. Look options up
// afresh instead of keeping the descriptor: setting one option can change others.
const SANE_Option_Descriptor* FindOption(SANE_Handle h, const char* name, SANE_Int* index) {
    SANE_Int count = 0;
    if (sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) {
        return nullptr;
    }
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
        if (d && d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap)) {
            *index = i;
            return d;
        }
    }
    return nullptr;
}

} // namespace

namespace scanner_manager {

// With the library already open the answer is known, and the init and exit pair below must not
// run: sane_exit would end it for those still using it.
bool IsPresent() {
    if (g_managerOpens > 0) {
        return true;
    }
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD) {
        return false;
    }
    sane_exit();
    return true;
}

// The count goes up after success only, so a failed Open needs no Close.
bool Open() {
    if (g_managerOpens == 0) {
        SANE_Int version = 0;
        if (sane_init(&version, nullptr) != SANE_STATUS_GOOD) {
            return false;
        }
    }
    ++g_managerOpens;
    return true;
}

// A Close too many is ignored. Sources have to be closed before the last one, since sane_exit ends
// every device handle.
void Close() {
    if (g_managerOpens > 0 && --g_managerOpens == 0) {
        sane_exit();
    }
}

std::vector<ScannerDevice> ListDevices() {
    std::vector<ScannerDevice> devices;
    const SANE_Device** list = nullptr;
    // SANE_FALSE asks for network scanners as well as local ones. The list belongs to SANE, so its
    // strings are copied out below.
    if (g_managerOpens == 0 || sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list) {
        return devices;
    }
    for (; *list; ++list) {
        const SANE_Device& d = **list;
        if (!d.name) {
            continue;
        }
        CString label = FromSane(d.vendor);
        if (d.model && *d.model) {
            // The space goes in only after a vendor, so a device without one does not get a label
            // starting with a blank.
            label += label.IsEmpty() ? "" : " ";
            label += FromSane(d.model);
        }
        devices.push_back({FromSane(d.name), label.IsEmpty() ? FromSane(d.name) : label});
    }
    // Two scanners of one model would look alike in the chooser: such labels name the device.
    std::vector<ScannerDevice> named = devices;
    // Compares within the unchanged devices and writes to the copy. Were labels changed in place,
    // the last of several equal ones would find no partner left. Two entries "Flatbed" named d1
    // and d2 become "Flatbed (d1)" and "Flatbed (d2)".
    for (size_t i = 0; i < devices.size(); ++i) {
        const auto same = [&](const ScannerDevice& other) {
            return other.label == devices[i].label;
        };
        // A label that already is the device name gains nothing from having it added.
        if (std::count_if(devices.begin(), devices.end(), same) > 1 &&
            devices[i].label != devices[i].name) {
            named[i].label += " (" + devices[i].name + ")";
        }
    }
    return named;
}

// Takes the first line of the file. A missing or empty file, or a line of more than 1024 bytes,
// gives an empty name.
CString DefaultSource() {
    const std::filesystem::path file = DefaultSourceFile();
    std::ifstream in(file);
    std::string line;
    if (file.empty() || !in || !std::getline(in, line) || line.size() > 1024) {
        return CString();
    }
    return FromSane(line.c_str());
}

// Writes a new file beside the old one and renames it into place, so a write that fails leaves the
// former choice standing. Failures are not reported to the caller.
void SetDefaultSource(const CString& name) {
    const std::filesystem::path file = DefaultSourceFile();
    if (file.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path temp = file.string() + ".new";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::trunc);
        out << cp932::ToUtf8(std::string_view(name, name.GetLength())) << '\n';
        if (!out.flush()) {
            return;
        }
    }
    std::filesystem::rename(temp, file, error);
}

} // namespace scanner_manager

// Keeps the SANE handle type out of the header. The constructor and destructor are defined in this
// source because unique_ptr needs the complete type there.
struct ScannerSource::Device {
    SANE_Handle handle = nullptr;
};

ScannerSource::ScannerSource() = default;

ScannerSource::~ScannerSource() {
    Close();
}

// The device held so far is closed first, so after a failed Open the source is closed even if it
// was open before.
bool ScannerSource::Open(const CString& name) {
    Close();
    // To SANE an empty name means the first device it finds; here it is refused, so a missing
    // choice does not open some scanner.
    if (name.IsEmpty()) {
        return false;
    }
    SANE_Handle handle = nullptr;
    const std::string utf8 = cp932::ToUtf8(std::string_view(name, name.GetLength()));
    if (sane_open(utf8.c_str(), &handle) != SANE_STATUS_GOOD || !handle) {
        return false;
    }
    // Set after sane_open succeeded, so a non-null m_device stands for a valid handle.
    m_device = std::make_unique<Device>();
    m_device->handle = handle;
    return true;
}

void ScannerSource::Close() {
    if (m_device) {
        sane_close(m_device->handle);
        m_device.reset();
    }
}

bool ScannerSource::IsOpen() const {
    return m_device != nullptr;
}

// Gives the backend's own words, which SetMode takes back. A mode option without a string list
// yields an empty list.
std::vector<CString> ScannerSource::Modes() const {
    std::vector<CString> modes;
    SANE_Int index = 0;
    const SANE_Option_Descriptor* d =
        m_device ? FindOption(m_device->handle, SANE_NAME_SCAN_MODE, &index) : nullptr;
    if (d && d->type == SANE_TYPE_STRING && d->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
        for (const SANE_String_Const* s = d->constraint.string_list; s && *s; ++s) {
            modes.push_back(FromSane(*s));
        }
    }
    return modes;
}

CString ScannerSource::Mode() const {
    SANE_Int index = 0;
    const SANE_Option_Descriptor* d =
        m_device ? FindOption(m_device->handle, SANE_NAME_SCAN_MODE, &index) : nullptr;
    if (!d || d->type != SANE_TYPE_STRING || d->size <= 0 || d->size > 4096) {
        return CString();
    }
    // One byte more than the option's size keeps the text terminated even if the backend fills all
    // of it.
    std::string value(static_cast<size_t>(d->size) + 1, '\0');
    if (sane_control_option(m_device->handle, index, SANE_ACTION_GET_VALUE, value.data(),
                            nullptr) != SANE_STATUS_GOOD) {
        return CString();
    }
    return FromSane(value.c_str());
}

bool ScannerSource::SetMode(const CString& mode) {
    SANE_Int index = 0;
    const SANE_Option_Descriptor* d =
        m_device ? FindOption(m_device->handle, SANE_NAME_SCAN_MODE, &index) : nullptr;
    if (!d || d->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(d->cap)) {
        return false;
    }
    const std::string utf8 = cp932::ToUtf8(std::string_view(mode, mode.GetLength()));
    // The terminator has to fit too: "Color" needs an option size of at least 6.
    if (utf8.size() + 1 > static_cast<size_t>(std::max(d->size, 0))) {
        return false;
    }
    // The buffer has the option's full size, zero filled, since SANE may read that many bytes
    // whatever the text length.
    std::string value(static_cast<size_t>(d->size), '\0');
    std::memcpy(value.data(), utf8.data(), utf8.size());
    return sane_control_option(m_device->handle, index, SANE_ACTION_SET_VALUE, value.data(),
                               nullptr) == SANE_STATUS_GOOD;
}

std::vector<int> ScannerSource::Resolutions() const {
    std::vector<int> values;
    SANE_Int index = 0;
    const SANE_Option_Descriptor* d =
        m_device ? FindOption(m_device->handle, SANE_NAME_SCAN_RESOLUTION, &index) : nullptr;
    if (!d || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED)) {
        return values;
    }
    const bool fixed = d->type == SANE_TYPE_FIXED;
    // Fixed-point words carry 16 fraction bits: 300 dpi is stored as 19660800, and SANE_UNFIX
    // turns it back into 300.
    auto toDpi = [fixed](SANE_Word w) { return fixed ? static_cast<int>(SANE_UNFIX(w)) : w; };
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list) {
        // The first word of a SANE word list is the number of values after it; at most 256 are
        // taken, in the scanner's order.
        const SANE_Word count = std::clamp<SANE_Word>(d->constraint.word_list[0], 0, 256);
        for (SANE_Word i = 1; i <= count; ++i) {
            values.push_back(toDpi(d->constraint.word_list[i]));
        }
    } else if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range) {
        // The usual steps, and the scanner's own setting among them.
        const int low = toDpi(d->constraint.range->min);
        const int high = toDpi(d->constraint.range->max);
        // A range of 100 to 600 with 240 set gives 100, 150, 200, 240, 300, 400, 600 after
        // sorting. The find keeps out a current value that is already one of the steps.
        for (int dpi : {75, 100, 150, 200, 300, 400, 600, 1200, Resolution()}) {
            if (dpi >= low && dpi <= high &&
                std::find(values.begin(), values.end(), dpi) == values.end()) {
                values.push_back(dpi);
            }
        }
        // A narrow range may hold none of the steps: 30 to 60 with no current value inside it
        // offers 30.
        if (values.empty()) {
            values.push_back(low);
        }
        std::sort(values.begin(), values.end());
    }
    return values;
}

// Answers 0 when the resolution cannot be read. The size must be exactly one word, because an
// array option would write past value.
int ScannerSource::Resolution() const {
    SANE_Int index = 0;
    const SANE_Option_Descriptor* d =
        m_device ? FindOption(m_device->handle, SANE_NAME_SCAN_RESOLUTION, &index) : nullptr;
    SANE_Word value = 0;
    if (!d || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) ||
        d->size != static_cast<SANE_Int>(sizeof(SANE_Word)) ||
        sane_control_option(m_device->handle, index, SANE_ACTION_GET_VALUE, &value, nullptr) !=
            SANE_STATUS_GOOD) {
        return 0;
    }
    return d->type == SANE_TYPE_FIXED ? static_cast<int>(SANE_UNFIX(value)) : value;
}

// The scanner may settle on a nearby value and still report success; Resolution() tells what was
// really set.
bool ScannerSource::SetResolution(int dpi) {
    SANE_Int index = 0;
    const SANE_Option_Descriptor* d =
        m_device ? FindOption(m_device->handle, SANE_NAME_SCAN_RESOLUTION, &index) : nullptr;
    if (!d || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) ||
        d->size != static_cast<SANE_Int>(sizeof(SANE_Word)) || !SANE_OPTION_IS_SETTABLE(d->cap)) {
        return false;
    }
    SANE_Word value = d->type == SANE_TYPE_FIXED ? SANE_FIX(dpi) : dpi;
    return sane_control_option(m_device->handle, index, SANE_ACTION_SET_VALUE, &value, nullptr) ==
           SANE_STATUS_GOOD;
}

namespace {

// Backends that read in a thread of their own end it on cancel by cancelling it at any point,
// and a thread cancelled inside the allocator leaves its lock taken for the whole program. A
// reader that has just started or just sent its last bytes is still allocating or freeing:
// it is given a moment to reach its waits first.
void CancelScan(SANE_Handle h) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sane_cancel(h);
}

} // namespace

// Each pass of the outer loop reads one frame: start, parameters, then blocks until end of frame.
// Once a device is open, failures inside the loop leave through stop, so the scanner is released,
// and *dib stays null.
ScanOutcome ScannerSource::Scan(HGLOBAL* dib) {
    *dib = nullptr;
    if (!m_device) {
        return ScanOutcome::deviceError;
    }
    SANE_Handle h = m_device->handle;
    auto stop = [h](ScanOutcome outcome) {
        CancelScan(h);
        return outcome;
    };
    auto failure = [&stop](SANE_Status status) {
        return stop(status == SANE_STATUS_CANCELLED ? ScanOutcome::cancelled
                    : status == SANE_STATUS_NO_MEM  ? ScanOutcome::noMemory
                                                    : ScanOutcome::deviceError);
    };
    std::vector<Frame> frames;
    std::vector<BYTE> block(32 * 1024);
    for (;;) {
        // A three-pass scan sends red, green and blue; a fourth frame is not ours.
        if (frames.size() == 3) {
            return stop(ScanOutcome::deviceError);
        }
        if (const SANE_Status status = sane_start(h); status != SANE_STATUS_GOOD) {
            return failure(status);
        }
        Frame frame;
        // Asked after sane_start, when the values are those of the frame under way and no longer
        // an estimate.
        if (sane_get_parameters(h, &frame.params) != SANE_STATUS_GOOD ||
            !UsableParameters(frame.params)) {
            return stop(ScanOutcome::deviceError);
        }
        const bool singlePass =
            frame.params.format == SANE_FRAME_GRAY || frame.params.format == SANE_FRAME_RGB;
        // A grey or RGB frame is a whole picture and cannot follow a colour pass.
        if (singlePass && !frames.empty()) {
            return stop(ScanOutcome::deviceError);
        }
        // A known length is taken as it is; an unknown one grows up to the bound.
        const std::uint64_t expected =
            frame.params.lines > 0
                ? static_cast<std::uint64_t>(frame.params.lines) * frame.params.bytes_per_line
                : kScanMaxFrameBytes;
        // Checked before reading: 10000 lines of 30000 bytes are 300000000, above the bound of
        // 268435456.
        if (expected > kScanMaxFrameBytes) {
            return stop(ScanOutcome::noMemory);
        }
        for (;;) {
            SANE_Int got = 0;
            const SANE_Status status =
                sane_read(h, block.data(), static_cast<SANE_Int>(block.size()), &got);
            if (status == SANE_STATUS_EOF) {
                break;
            }
            if (status != SANE_STATUS_GOOD) {
                return failure(status);
            }
            got = std::clamp<SANE_Int>(got, 0, static_cast<SANE_Int>(block.size()));
            // What the frame may still take. It cannot go below zero, as no more than this is
            // added each time. With 100000 bytes expected and 98304 held, 1696 of the next block
            // are taken.
            const size_t room = static_cast<size_t>(expected) - frame.bytes.size();
            const size_t take = std::min(room, static_cast<size_t>(got));
            // Surplus bytes of a frame of known length are dropped; a frame of unknown length that
            // outgrows the bound ends the scan.
            if (take < static_cast<size_t>(got) && frame.params.lines < 0) {
                return stop(ScanOutcome::noMemory);
            }
            try {
                frame.bytes.insert(frame.bytes.end(), block.data(), block.data() + take);
            } catch (const std::bad_alloc&) {
                return stop(ScanOutcome::noMemory);
            }
            // Timers and posted events still run here, so nothing they call may close this source
            // while its handle is in use.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        // Less than one full row is a device error. Too many rows can occur only with unknown
        // length, as UsableParameters limits a stated one.
        if (frame.Lines() == 0 || frame.Lines() > kCodecMaxSide) {
            return stop(frame.Lines() == 0 ? ScanOutcome::deviceError : ScanOutcome::noMemory);
        }
        // Grey and RGB end the scan even if the device does not flag the frame as its last; colour
        // passes go on until it does.
        const bool last = frame.params.last_frame || singlePass;
        frames.push_back(std::move(frame));
        if (last) {
            break;
        }
    }
    // SANE wants the cancel after a complete scan too. It comes before the conversion, so the
    // device is not held while the picture is built.
    CancelScan(h);
    const Frame& first = frames.front();
    if (first.params.format == SANE_FRAME_GRAY) {
        *dib = GreyPicture(first);
    } else if (first.params.format == SANE_FRAME_RGB || frames.size() == 3) {
        *dib = ColourPicture(frames);
    } else {
        // A lone colour pass, or two, flagged as the last frame makes no picture.
        return ScanOutcome::deviceError;
    }
    // A null handle counts as noMemory, be it from the builder or from colour passes that do not
    // match.
    return *dib ? ScanOutcome::done : ScanOutcome::noMemory;
}
