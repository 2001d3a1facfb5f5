/*
 * Keeps the one installed document host and gives the text parts access to its font list, and
 * supplies the host's default canvas colour and the sheet limit message.
 */
#include "document/DocumentHost.h"

#include "document/ChildDoc.h"
#include "document/ChildView.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "text/VexaTextParts.h"

#include <iterator>

namespace {
// Only the user-interface thread reaches the document.
IDocumentHost* installedHost = nullptr;

// Looks the host up at each call, so the list follows whichever host is installed.
const FontList* HostFonts() {
    return installedHost != nullptr ? &installedHost->AppData().installedFonts : nullptr;
}
} // namespace

IDocumentHost* GetDocumentHost() {
    return installedHost;
}

void SetDocumentHost(IDocumentHost* host) {
    installedHost = host;
    CVexaTextParts::SetInstalledFontsSource(host != nullptr ? &HostFonts : nullptr);
}

const CString& DocumentAppData::SheetLimitMessage() {
    static const CString message = SJ("これ以上ｼｰﾄの作成はできません。");
    return message;
}

COLORREF IDocumentHost::GetCanvasColour() {
    static constexpr COLORREF kSchemes[] = {0x984E00, 0xC0C0C0, 0x808080, 0xDEA58C, 0x984E00};
    const int pattern = GetUserProfile().GetProfileInt("Config", "ColorPattern", 0);
    // A pattern outside 0 to 4, such as 5 or -1, takes the first colour; 0x984E00 is blue 0x98,
    // green 0x4E, red 0 in COLORREF order.
    return pattern >= 0 && pattern < static_cast<int>(std::size(kSchemes)) ? kSchemes[pattern]
                                                                           : kSchemes[0];
}
