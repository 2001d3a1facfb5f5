// SANE's "test" backend as the only scanner: a configuration folder of the test's own (dll.conf
// naming "test", test.conf with the options given) in SANE_CONFIG_DIR, and the source manager's
// default kept in a temporary configuration home. SANE takes its configuration folder once per
// process, so the folder is one for the whole test run and each scanner rewrites its files.
#pragma once

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <dlfcn.h>
#include <filesystem>
#include <sane/sane.h>
#include <string>

class SaneTestScanner {
public:
    // Lines of test.conf after the defaults, e.g. "mode Color" or "depth 1".
    explicit SaneTestScanner(const std::string& options = std::string())
        : m_saneDir("SANE_CONFIG_DIR", ConfigDir().path().c_str()),
          m_configHome("XDG_CONFIG_HOME", m_home.path().c_str()) {
        KeepBackendLoaded();
        Configure(options);
    }

    // Rewrites the configuration; SANE reads it again the next time it is opened.
    void Configure(const std::string& options, const std::string& backends = "test\n") {
        ConfigDir().Write("dll.conf", backends);
        ConfigDir().Write("test.conf", "number_of_devices 2\nmode Gray\ndepth 8\n"
                                       "test-picture \"Color pattern\"\nresolution 50.0\n" +
                                           options + "\n");
    }

    // For a test program whose other tests start SANE before a scanner is made: SANE keeps the
    // folder it saw first, so the shared folder is named from the run's start. Until a scanner
    // writes its configuration there, it names no backend.
    static void NameTheFolderForTheWholeRun() {
        ConfigDir().Write("dll.conf", "");
        setenv("SANE_CONFIG_DIR", ConfigDir().path().c_str(), 1);
    }

private:
    // The test backend keeps buffers of its own until the process ends. SANE unloads it on
    // exit, which leaves those allocations nameless to the leak checker; held loaded here, they
    // carry the backend's name, which the suppression list knows as a system library's.
    static void KeepBackendLoaded() {
        static const bool held = [] {
            Dl_info info{};
            if (!dladdr(reinterpret_cast<void*>(&sane_init), &info) || !info.dli_fname) {
                return false;
            }
            const auto backend =
                std::filesystem::path(info.dli_fname).parent_path() / "sane" / "libsane-test.so.1";
            return dlopen(backend.c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr;
        }();
        (void)held;
    }

    static const TempDir& ConfigDir() {
        static const TempDir dir;
        return dir;
    }

    TempDir m_home;
    ScopedEnv m_saneDir;
    ScopedEnv m_configHome;
};
