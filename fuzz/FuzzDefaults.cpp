// The options every fuzz target runs with unless its command line says otherwise: a short time
// limit per input and a memory limit, so that a reader that takes too long or asks for too much
// fails the run instead of passing unnoticed.
#include <vector>

namespace {

const char* const kDefaults[] = {"-timeout=10", "-rss_limit_mb=2048"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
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
