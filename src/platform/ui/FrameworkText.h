// The class library's own messages (UTF-8), and the %1/%2 substitution its messages use.
#pragma once

#include "platform/base/CString.h"

namespace afxtext {
inline constexpr const char* kUntitled = "無題";
inline constexpr const char* kAskToSave = "%1 への変更を保存しますか?";
inline constexpr const char* kFailedToOpen = "ドキュメント %1 を開くことができません。";
inline constexpr const char* kFailedToSave = "ドキュメント %1 を保存できません。";
inline constexpr const char* kParseInt = "整数を入力してください。";
inline constexpr const char* kParseIntRange = "%1 から %2 までの整数を入力してください。";
inline constexpr const char* kParseReal = "数値を入力してください。";
inline constexpr const char* kParseRealRange = "%1 から %2 までの数値を入力してください。";
inline constexpr const char* kParseStringSize = "%1 文字以内で入力してください。";
inline constexpr const char* kFailedToStartPrint = "印刷ジョブを開始できませんでした。";
inline constexpr const char* kAllFilter = "すべてのファイル (*.*)";
// The status bar's message while no command is pointed at.
inline constexpr const char* kReady = "レディ";
} // namespace afxtext

// The string-table id of the idle message; the system may give its own text.
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

// Replaces %1 and %2 in a code page 932 text.
CString AfxFormatText(const CString& format, LPCSTR lpsz1, LPCSTR lpsz2 = nullptr);
// The same with the text of a string-table id.
void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2);
