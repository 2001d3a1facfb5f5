// The nine barcode kinds of the barcode and numbering parts, their default sizes and ranges, the
// ratios offered for wide and narrow elements, and the two character columns of the CODE 128
// symbol table that decide the code set.
#pragma once

#include <array>

enum BarcodeKind : int {
    kBarcodeText = -1, // numbering only: the number is drawn as text
    kBarcodeJan8 = 0,
    kBarcodeJan13 = 1,
    kBarcodeCode39 = 2,
    kBarcodeCode128 = 3,
    kBarcodeUpcA = 4,
    kBarcodeUpcE = 5,
    kBarcodeNw7 = 6,
    kBarcodeItf = 7,
    kBarcodeGtin14 = 8,
};

constexpr int kBarcodeKindCount = 9;
constexpr unsigned char kSpecialCodeMark = 0xDB;
constexpr int kMaxSpecialCodes = 32;

struct BarcodeKindRow {
    const char* heightText; // cm
    const char* moduleText; // mm
    int heightDefault;      // 1/100 cm
    int heightMin;
    int heightMax;
    int moduleDefault; // 1/100 mm
    int moduleMin;
    int moduleMax;
    const char* ratioText;
};

extern const std::array<const char*, kBarcodeKindCount> BarcodeKindNames;
extern const std::array<BarcodeKindRow, kBarcodeKindCount> BarcodeKindTable;
extern const std::array<const char*, 6> ThickThinRatios;

// JAN-8, JAN-13, UPC-A and UPC-E: the ratio text is a magnification, not a wide:narrow ratio.
bool IsRetailKind(int kind);
// CODE 39, NW-7, ITF and GTIN-14: wide and narrow elements in the record's ratio.
bool IsRatioKind(int kind);

// A symbol value's character in code set A and in code set B (0x7F for DEL, 0x00..0x1F for the
// control characters of set A).
struct Code128Symbol {
    unsigned char setA;
    unsigned char setB;
};
extern const std::array<Code128Symbol, 96> Code128SymbolTable;
