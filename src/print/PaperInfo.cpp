/*
 * Searches a driver's choices from the front, by code or by name, so the first of several equal
 * entries wins.
 */
#include "print/PaperInfo.h"

CString PaperInfoName(const PaperInfoList& list, int code) {
    for (const CPaperInfo& p : list) {
        if (p.id == code) {
            return p.name;
        }
    }
    return CString();
}

int PaperInfoCode(const PaperInfoList& list, const CString& name, int fallback) {
    for (const CPaperInfo& p : list) {
        if (p.name == name) {
            return p.id;
        }
    }
    return fallback;
}
