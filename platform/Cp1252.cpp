#include "platform/Cp1252.h"

#include <QHash>

#include <array>

namespace {

// Windows-1252 is Latin-1 but for 0x80..0x9F; the five bytes it leaves
// unassigned stand for the C1 controls of the same number, as the platform's
// own conversion has them. A table of our own keeps ICU out of the process.
constexpr char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct Table {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, unsigned char> fromUnicode;

    Table() {
        for (int byte = 0; byte < 256; ++byte) {
            toUnicode[byte] = byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char16_t(byte);
            fromUnicode.insert(toUnicode[byte], static_cast<unsigned char>(byte));
        }
    }
};

const Table& table() {
    static const Table instance;
    return instance;
}

} // namespace

QChar cp1252ToUnicode(unsigned char byte) {
    return QChar(table().toUnicode[byte]);
}

QString cp1252ToUnicode(std::string_view bytes) {
    const Table& t = table();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes)
        *out++ = QChar(t.toUnicode[static_cast<unsigned char>(c)]);
    return text;
}

bool isCp1252(char32_t codePoint) {
    return codePoint <= 0xFFFF && table().fromUnicode.contains(char16_t(codePoint));
}

std::string unicodeToCp1252(const QString& text) {
    const Table& t = table();
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (char32_t codePoint : text.toUcs4()) {
        auto it = codePoint <= 0xFFFF ? t.fromUnicode.constFind(char16_t(codePoint))
                                      : t.fromUnicode.constEnd();
        bytes += it != t.fromUnicode.constEnd() ? static_cast<char>(*it) : '?';
    }
    return bytes;
}
