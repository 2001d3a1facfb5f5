// The fuzz targets' start: libFuzzer's driver runs inside it, and the application object that a
// reader may need lives in its scope, as the program's start holds its own. Kept as a static,
// it was destroyed among the exit handlers, after the thread storage that the font database's
// clean-up still uses, and a target that had added an application font crashed on its way out.
// The driver ends the process itself when it is done, and the object is then left as it is.
#include "FuzzApplication.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include <QtWidgets/QApplication>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);
extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv,
                                   int (*test)(const std::uint8_t* data, size_t size));

namespace {

std::optional<QApplication>* g_application = nullptr;
int g_argc = 1;
char g_name[] = "fuzz";
char* g_argv[] = {g_name, nullptr};

} // namespace

void EnsureFuzzApplication() {
    if (!QCoreApplication::instance()) {
        g_application->emplace(g_argc, g_argv);
    }
}

int main(int argc, char** argv) {
    std::optional<QApplication> application;
    g_application = &application;
    return LLVMFuzzerRunDriver(&argc, &argv, LLVMFuzzerTestOneInput);
}
