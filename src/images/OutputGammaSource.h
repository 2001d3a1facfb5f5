// Where image drawing learns the application's output gamma, the correction pictures get on
// printers when it is not 1.0. The application installs itself as the source; until one is
// installed the gamma is 1.0, the value the application holds from its construction on.
#pragma once

class OutputGammaSource {
public:
    virtual ~OutputGammaSource() = default;
    virtual double GetOutputGamma() const = 0;

    // The source stays installed until another (or null) replaces it; it must outlive that.
    static void Install(const OutputGammaSource* source);
    static double Current();
};
