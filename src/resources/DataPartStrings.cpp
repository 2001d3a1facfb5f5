/*
 * Keeps the message and caption texts of the data part pages in one table and looks them up by id.
 * A lookup registers the table first, so callers need no set-up call of their own.
 */
#include "resources/DataPartStrings.h"

#include "platform/base/StringTable.h"

namespace {

// Texts with %d are format strings: the caller must supply as many integers as there are marks, in
// that order. IDS_BARCODE_TEXT_SIZE takes the lower limit and then the upper one, while
// IDS_JAN13_LENGTH takes a single digit count.
const StringResource kStrings[] = {
    {IDS_DEFAULT_FACE, "ＭＳ 明朝"},
    {IDS_NW7_CODE, "入力されたコードはNW-7のコードではありません"},
    {IDS_NW7_START_STOP, "最初と最後のコードが、「ABCD」のいずれかではありません"},
    {IDS_CODE128_DELETE_MANY, "複数の文字は削除できません"},
    {IDS_CODE128_DELETE_INNER, "途中の文字は削除できません"},
    {IDS_CODE128_MARK_TYPED, "入力された文字はCODE 128の特殊ｺｰﾄﾞ用に使われています"},
    {IDS_BARCODE_HEIGHT_DECIMALS, "バーコードの高さは小数点以下２桁まで入力可能です"},
    {IDS_BARCODE_NO_CODE, "コードを入力して下さい"},
    {IDS_JAN13_LENGTH, "JAN-13は%d桁入力して下さい"},
    {IDS_JAN_DIGITS, "JANコードの入力は数字のみです"},
    {IDS_JAN8_LENGTH, "JAN-8は%d桁入力して下さい"},
    {IDS_CODE39_LENGTH, "CODE 39は%d桁まで入力可能です"},
    {IDS_CODE128_LENGTH, "CODE 128は%d桁まで入力可能です"},
    {IDS_CODE39_CODE, "入力されたコードはCODE 39のコードではありません"},
    {IDS_CODE128_CODE, "入力されたコードはCODE 128のコードではありません"},
    {IDS_UPCA_LENGTH, "UPC-Aは%d桁入力して下さい"},
    {IDS_UPCE_LENGTH, "UPC-Eは%d桁入力して下さい"},
    {IDS_UPC_DIGITS, "UPCコードの入力は数字のみです"},
    {IDS_NW7_LENGTH, "NW-7は%d桁まで入力可能です"},
    {IDS_BARCODE_HEIGHT_RANGE, "ﾊﾞｰの高さの指定が違っています"},
    {IDS_BARCODE_WIDTH_RANGE, "細いﾊﾞｰの幅の指定が違っています"},
    {IDS_BARCODE_TEXT_SIZE, "文字サイズは%d～%dの間で指定して下さい"},
    {IDS_BARCODE_WIDTH_DECIMALS, "細いバーの幅は小数点以下２桁まで入力可能です"},
    {IDS_ITF_DIGITS, "ITFコードの入力は数字のみです"},
    {IDS_GTIN14_LENGTH, "GTIN-14（ITF-14)は%d桁入力して下さい"},
    {IDS_BARCODE_CAPTION, "ﾊﾞｰｺｰﾄﾞ"},
    {IDS_GTIN14_DIGITS, "GTIN-14（ITF-14)の入力は数字のみです"},
    {IDS_NUMBERING_FORMAT, "書式の指定が間違っています"},
    {IDS_NUMBERING_FORMAT_DIGITS, "書式の指定は１６桁までです"},
    {IDS_NUMBERING_NO_START, "初期値を入力して下さい"},
    {IDS_NUMBERING_START_DIGITS, "初期値は１６桁まで入力可能です"},
    {IDS_NUMBERING_START_NUMBER, "初期値は数値を入力して下さい"},
    {IDS_NUMBERING_STEP_DIGITS, "増分は１６桁まで入力可能です"},
    {IDS_NUMBERING_STEP_NUMBER, "増分は数値を入力して下さい"},
    {IDS_NUMBERING_TEXT_SIZE, "文字サイズは %d ～%d の間で指定してください"},
    {IDS_NUMBERING_CAPTION, "ﾅﾝﾊﾞﾘﾝｸﾞ"},
    {IDS_NUMBERING_OUTGROWS, "%d枚目のラベルから番号がバーコードに収まらなくなり、そのラベルには"
                             "バーコードが印刷されません。\nこのまま設定しますか？"},
};

} // namespace

void RegisterDataPartStrings() {
    RegisterStringTable(kStrings);
}

CString DataPartString(UINT id) {
    // Done on every lookup, so the first caller finds the texts whatever ran before it.
    RegisterDataPartStrings();
    const CString* text = FindStringResource(id);
    // An unknown id gives a null pointer, which must not be dereferenced. The text is returned by
    // value, so the caller's string is separate from the table's entry.
    return text != nullptr ? *text : CString();
}
