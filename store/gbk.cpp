// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// GBK to text and back: Qt's codec where it has one, code page 936 on Windows.
#include "store/gbk.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QStringDecoder>
#include <QStringEncoder>
#endif

namespace store {

#ifdef Q_OS_WIN
namespace {

constexpr UINT kGbkCodePage = 936;

// The UTF-16 of whole GBK characters, or none when a byte starts none.
bool decodeStrictly(QByteArrayView bytes, QString &out)
{
    if (bytes.isEmpty()) {
        out.clear();
        return true;
    }
    const int size = int(bytes.size());
    out.resize(size);
    const int written = MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, bytes.data(), size,
                                            reinterpret_cast<wchar_t *>(out.data()), size);
    out.resize(written);
    return written > 0;
}

} // namespace

QString decodeGbk(QByteArrayView bytes)
{
    QString text;
    if (decodeStrictly(bytes, text))
        return text;
    // Character by character: a pair where a lead byte starts one, else the
    // byte alone, else U+FFFD for the byte.
    text.clear();
    QString one;
    for (qsizetype i = 0; i < bytes.size();) {
        if (i + 1 < bytes.size() && decodeStrictly(bytes.sliced(i, 2), one) && one.size() == 1) {
            text += one;
            i += 2;
        } else if (decodeStrictly(bytes.sliced(i, 1), one)) {
            text += one;
            ++i;
        } else {
            text += QChar::ReplacementCharacter;
            ++i;
        }
    }
    return text;
}

QByteArray encodeGbk(const QString &text)
{
    if (text.isEmpty())
        return {};
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const int size = int(text.size());
    const int needed =
        WideCharToMultiByte(kGbkCodePage, 0, wide, size, nullptr, 0, nullptr, nullptr);
    QByteArray bytes(needed, Qt::Uninitialized);
    WideCharToMultiByte(kGbkCodePage, 0, wide, size, bytes.data(), needed, nullptr, nullptr);
    return bytes;
}
#else
QString decodeGbk(QByteArrayView bytes)
{
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    // A lead byte at the end is kept back for a trail byte that never
    // comes; followed by a line feed it becomes U+FFFD.
    if (!bytes.isEmpty() && uchar(bytes.back()) >= 0x81) {
        QString text = decoder(bytes.toByteArray() + '\n');
        text.chop(1);
        return text;
    }
    return decoder(bytes);
}

QByteArray encodeGbk(const QString &text)
{
    QStringEncoder encoder("GBK");
    return encoder(text);
}
#endif

std::string gbkToUtf8(std::string_view bytes)
{
    return decodeGbk(QByteArrayView(bytes.data(), qsizetype(bytes.size()))).toStdString();
}

} // namespace store
