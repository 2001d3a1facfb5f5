// Conversion between the system's code page 932 strings and Qt's strings, used only inside the
// user-interface layer (widget texts, titles, file names shown or chosen).
#pragma once

#include "platform/base/CString.h"

#include <QtCore/QString>

QString ToQString(std::string_view cp932);
inline QString ToQString(const CString& s) {
    return ToQString(s.view());
}
inline QString ToQString(const char* s) {
    return ToQString(std::string_view(s ? s : ""));
}
CString FromQString(const QString& s);
