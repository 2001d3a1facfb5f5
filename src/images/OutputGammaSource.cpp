/*
 * Keeps one borrowed pointer to the gamma source and asks it afresh on each call.
 */
#include "images/OutputGammaSource.h"

namespace {

const OutputGammaSource* g_source = nullptr;

} // namespace

void OutputGammaSource::Install(const OutputGammaSource* source) {
    g_source = source;
}

double OutputGammaSource::Current() {
    return g_source != nullptr ? g_source->GetOutputGamma() : 1.0;
}
