#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <string>
#include <string_view>

// The core's Windows-1252 script text as the widgets, the font and Qt's files
// see it.
QString cp1252ToUnicode(std::string_view bytes);
inline QString cp1252ToUnicode(const QByteArray& bytes) {
    return cp1252ToUnicode(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}
QChar cp1252ToUnicode(unsigned char byte);

// Every character that Windows-1252 cannot write becomes "?", one per code
// point.
std::string unicodeToCp1252(const QString& text);
