#include "platform/Cp1252.h"

#include <QHash>
#include <QStringDecoder>

#include <array>

namespace {

struct Table {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, unsigned char> fromUnicode;

    Table() {
        QStringDecoder decoder("windows-1252");
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            QString decoded = decoder.isValid() ? decoder.decode(QByteArrayView(&c, 1))
                                                : QString(QChar(char16_t(byte)));
            toUnicode[byte] = decoded.isEmpty() ? char16_t(byte) : decoded.at(0).unicode();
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
