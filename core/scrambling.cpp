/*
 * Scrambles text one UTF-8 byte at a time with a running 16-bit state: each byte is XORed with the
 * state's high byte, and the state then advances from the scrambled byte. Both directions feed
 * that same scrambled byte into nextState, so decoding with the same key stays in step with
 * encoding. FNCCodifica writes the bytes as upper-case hex, and FNCDecodifica reads hex pairs
 * back.
 */
#include "core/scrambling.h"

#include <QByteArray>

namespace {

using tervano::kAdicional;
using tervano::kMultiplicador;

static_assert(kMultiplicador % 2 == 1, "an even multiplier would map two states onto one");

quint16 nextState(quint8 scrambled, quint16 state)
{
    // The sum is taken in 32 bits and the cast keeps the low 16 bits, so the state wraps modulo
    // 65536.
    return static_cast<quint16>((quint32(scrambled) + state) * kMultiplicador + kAdicional);
}

quint8 highByte(quint16 state)
{
    return static_cast<quint8>(state >> 8);
}

// -1 for a character that is not a hexadecimal digit; lower case is read as upper case.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

QString FNCCodifica(const QString& texto, quint16 chave)
{
    QByteArray bytes = texto.toUtf8();
    quint16 state = chave;
    for (char& b : bytes) {
        // Example: with state 0x1234 the mask is 0x12, so the byte 0x41 becomes 0x53, and 0x53 is
        // what advances the state.
        const auto scrambled = static_cast<quint8>(static_cast<quint8>(b) ^ highByte(state));
        b = static_cast<char>(scrambled);
        state = nextState(scrambled, state);
    }
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString FNCDecodifica(const QString& texto, quint16 chave)
{
    // An odd last character is ignored: only whole pairs make bytes.
    QByteArray bytes(texto.size() / 2, '\0');
    quint16 state = chave;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = hexValue(texto.at(2 * i));
        const int low = hexValue(texto.at(2 * i + 1));
        // One bad digit anywhere discards the whole text, including the bytes already decoded.
        if (high < 0 || low < 0)
            return QString();
        const auto scrambled = static_cast<quint8>(high * 16 + low);
        // The state advances from the scrambled byte that was read, not from the recovered one,
        // which mirrors FNCCodifica.
        bytes[i] = static_cast<char>(scrambled ^ highByte(state));
        state = nextState(scrambled, state);
    }
    return QString::fromUtf8(bytes);
}
