/*
 * Supplies the constant tables for the barcode kinds and sorts kinds into families. Names and rows
 * are indexed by the kind's number, so their order must follow BarcodeKind; kBarcodeText is -1 and
 * has no entry. CODE 128 belongs to neither family.
 */
#include "dataparts/BarcodeKinds.h"

#include <cstddef>

namespace {

// Text and number state the same default and must change together: "2.54" cm is 254 hundredths,
// "0.33" mm is 33.
constexpr BarcodeKindRow kRetail = {"2.54", "0.33", 254, 10, 10000, 33, 10, 2500, "1.0"};
constexpr BarcodeKindRow kIndustrial = {"1.27", "0.20", 127, 10, 10000, 20, 10, 2500, "2.5"};

constexpr std::array<Code128Symbol, 96> MakeCode128Table() {
    std::array<Code128Symbol, 96> t{};
    for (int v = 0; v < 96; ++v) {
        // Value 33 is "A" in both sets, while value 65 is the control character 0x01 in set A and
        // "a" (0x61) in set B.
        t[static_cast<size_t>(v)].setA = static_cast<unsigned char>(v < 64 ? v + 0x20 : v - 64);
        t[static_cast<size_t>(v)].setB = static_cast<unsigned char>(v + 0x20);
    }
    return t;
}

} // namespace

const std::array<const char*, kBarcodeKindCount> BarcodeKindNames = {
    " JAN-8",           " JAN-13", " CODE 39",        " CODE 128",
    " UPC-A",           " UPC-E",  " NW-7 (CODABAR)", " ITF (Interleaved2of5)",
    " GTIN-14 (ITF-14)"};

const std::array<BarcodeKindRow, kBarcodeKindCount> BarcodeKindTable = {
    kRetail, kRetail,     kIndustrial, kIndustrial, kRetail,
    kRetail, kIndustrial, kIndustrial, kIndustrial};

const std::array<const char*, 6> ThickThinRatios = {"2.5", "2.6", "2.7", "2.8", "2.9", "3.0"};

const std::array<Code128Symbol, 96> Code128SymbolTable = MakeCode128Table();

bool IsRetailKind(int kind) {
    return kind == kBarcodeJan8 || kind == kBarcodeJan13 || kind == kBarcodeUpcA ||
           kind == kBarcodeUpcE;
}

bool IsRatioKind(int kind) {
    return kind == kBarcodeCode39 || kind == kBarcodeNw7 || kind == kBarcodeItf ||
           kind == kBarcodeGtin14;
}
