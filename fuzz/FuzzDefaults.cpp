// The options every fuzz target runs with unless its command line says otherwise: a short time
// limit per input and a memory limit, so that a reader that takes too long or asks for too much
// fails the run instead of passing unnoticed.
#include <cstdlib>
#include <vector>

namespace {

const char* const kDefaults[] = {"-timeout=10", "-rss_limit_mb=2048"};

} // namespace

// The sanitizers' settings live in the target itself, so that a target started by hand or by
// another script checks for leaks with the same suppressions as scripts/fuzz.sh; the
// environment's own options still come after these and take their place.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1";
}

extern "C" const char* __lsan_default_options() {
    return "suppressions=" VX_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Readers that draw need no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The defaults go first: a flag given later on the command line takes their place.
    static std::vector<char*> args;
    args.assign(*argv, *argv + 1);
    for (const char* option : kDefaults) {
        args.push_back(const_cast<char*>(option));
    }
    args.insert(args.end(), *argv + 1, *argv + *argc);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}
