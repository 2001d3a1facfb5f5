#include "texteffects/DecoratedTextPasses.h"

DecoratedTextPasses& DecoratedTextPasses::Shared() {
    static DecoratedTextPasses passes;
    return passes;
}
