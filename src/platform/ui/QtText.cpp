/*
 * Converts text between code page 932 and Qt's strings, with UTF-16 between the two and lengths
 * passed explicitly in both directions.
 */
#include "platform/ui/QtText.h"

#include "platform/base/CodePage.h"

QString ToQString(std::string_view cp932) {
    const std::u16string u = cp932::ToUtf16(cp932);
    return QString(reinterpret_cast<const QChar*>(u.data()), static_cast<qsizetype>(u.size()));
}

CString FromQString(const QString& s) {
    return CString(cp932::FromUtf16(std::u16string_view(
        reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()))));
}
