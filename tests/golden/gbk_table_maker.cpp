// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the scenario runner's GBK table (gbk_table.h) from this platform's
// GBK decoder: the character of every byte alone and of every pair that
// starts with a byte of 0x80 or above. It fails where the decoder gives a
// pair anything but one character or the two bytes' characters each alone,
// since the table could not hold that.
//
//   gbk_table_maker <out.cpp>
#include "store/gbk.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <optional>

namespace {

// The one character of the text, or none where it holds not exactly one.
std::optional<char32_t> only(const QString &text)
{
    const QList<uint> points = text.toUcs4();
    if (points.size() != 1)
        return std::nullopt;
    return char32_t(points.front());
}

QString bytesOf(std::initializer_list<int> bytes)
{
    QByteArray b;
    for (int byte : bytes)
        b += char(byte);
    return store::decodeGbk(b);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gbk_table_maker <out.cpp>\n");
        return 2;
    }
    QString single[256];
    QString source = QStringLiteral("// Made by gbk_table_maker: do not edit.\n"
                                    "#include \"gbk_table.h\"\n\n"
                                    "const char32_t golden::kGbkSingle[256] = {");
    for (int byte = 0; byte < 256; ++byte) {
        single[byte] = bytesOf({byte});
        const auto character = only(single[byte]);
        if (!character) {
            std::fprintf(stderr, "gbk_table_maker: byte %02x reads as %d characters\n", byte,
                         int(single[byte].size()));
            return 1;
        }
        source += QString::number(*character) + u',';
    }
    source += QStringLiteral("};\n\nconst char32_t golden::kGbkPair[128][256] = {");
    for (int lead = 0x80; lead < 256; ++lead) {
        source += u'{';
        for (int trail = 0; trail < 256; ++trail) {
            const QString pair = bytesOf({lead, trail});
            const auto character = only(pair);
            // 0 stands for the two bytes each alone, so no pair may read as it.
            if (character == U'\0' || (!character && pair != single[lead] + single[trail])) {
                std::fprintf(stderr, "gbk_table_maker: %02x%02x reads as no table holds it\n", lead,
                             trail);
                return 1;
            }
            source += QString::number(character.value_or(0)) + u',';
        }
        source += QStringLiteral("},\n");
    }
    source += QStringLiteral("};\n");
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(source.toUtf8()) < 0 ||
        !file.flush()) {
        std::fprintf(stderr, "gbk_table_maker: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
