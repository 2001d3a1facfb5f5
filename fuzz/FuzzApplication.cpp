// The fuzz targets' start: libFuzzer's driver runs inside it, and the application object that a
// reader may need lives in its scope, as the program's start holds its own. The object must not
// be a static: one destroyed among the exit handlers would outlive the thread storage that the
// font database's clean-up uses, and a target that added an application font would crash on its
// way out. The driver ends the process itself when it is done and leaves the object as it is.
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
