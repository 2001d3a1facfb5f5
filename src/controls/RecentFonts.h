// The face names the user chose lately. The application keeps the list and installs it at
// start-up; the font drop-downs show its names on top and the text settings add to it. Without
// one installed the lists show no recent names and nothing is kept.
#pragma once

#include "platform/base/CString.h"

class CStringArray;

class IRecentFonts {
public:
    virtual ~IRecentFonts() = default;

    // Oldest first.
    virtual const CStringArray& GetRecentFonts() const = 0;
    virtual void AddRecentFont(const CString& name) = 0;
};

// Null when none is installed.
IRecentFonts* GetRecentFontsHost();
void SetRecentFontsHost(IRecentFonts* host);
