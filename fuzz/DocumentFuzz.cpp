// Opens arbitrary bytes as a design file, and writes every design it takes back into memory.
#include "FuzzApplication.h"
#include "FuzzFile.h"
#include "document/HeadlessDocumentHost.h"
#include "document/VexaroDoc.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/ui/MessageBox.h"

#include <cstdint>
#include <string>

// The input goes through a file because the document opens by path; no exception is caught here,
// so one that escapes opening or storing ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // Runs once, on the first input; each message box is then answered with IDOK instead of
    // waiting for a user.
    static const bool quiet = [] {
        EnsureFuzzApplication();
        AfxSetMessageBoxAnswerer([](const MessageBoxRequest&) { return IDOK; });
        return true;
    }();
    (void)quiet;
    const std::string path = WriteFuzzFile(data, size);
    if (path.empty()) {
        return 0;
    }
    // Declared before the document, so it is destroyed after it.
    HeadlessDocumentHost host;
    CVexaroDoc document;
    if (document.OnOpenDocument(path.c_str())) {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        document.Serialize(ar);
        // Closing writes out what the archive still buffers, while the memory file exists.
        ar.Close();
    }
    return 0;
}
