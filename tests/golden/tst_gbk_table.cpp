// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario runner's GBK table (gbk_table.h) against the decoder it was
// made from, store::gbkToUtf8: every byte, every pair, the shipped rate
// file and seeded random bytes, most of them above 0x7F, where a lead byte
// meets a trail byte that cannot follow it or the file ends after it.
#include "gbk_table.h"
#include "store/gbk.h"

#include <QFile>
#include <QTest>

#include <random>
#include <string>

namespace {

QByteArray shown(const std::string &bytes)
{
    return QByteArray::fromStdString(bytes).toHex(' ');
}

} // namespace

class TestGbkTable : public QObject
{
    Q_OBJECT

private slots:
    void everyByteAndPair();
    void shippedRateFile();
    void randomBytes();
};

void TestGbkTable::everyByteAndPair()
{
    for (int first = 0; first < 256; ++first) {
        const std::string one(1, char(first));
        QCOMPARE(shown(golden::decodeGbk(one)), shown(store::gbkToUtf8(one)));
        for (int second = 0; second < 256 && first >= 0x80; ++second) {
            const std::string two{char(first), char(second)};
            QCOMPARE(shown(golden::decodeGbk(two)), shown(store::gbkToUtf8(two)));
        }
    }
}

void TestGbkTable::shippedRateFile()
{
    QFile file(QStringLiteral(SHIPPED_RATE_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::string bytes = file.readAll().toStdString();
    const std::string text = golden::decodeGbk(bytes);
    QCOMPARE(text, store::gbkToUtf8(bytes));
    QVERIFY(text.find("人民币存款利率表2004-10-29") != std::string::npos);
}

void TestGbkTable::randomBytes()
{
    std::mt19937 random(20260301);
    for (int round = 0; round < 100000; ++round) {
        std::string bytes(random() % 12, '\0');
        for (char &byte : bytes) {
            const auto kind = random() % 10;
            const auto edge = random() % 2 == 0 ? 0x80UL : 0xFFUL;
            byte = char(kind < 2 ? random() % 0x80 : kind < 4 ? edge : 0x80 + random() % 0x80);
        }
        QCOMPARE(shown(golden::decodeGbk(bytes)), shown(store::gbkToUtf8(bytes)));
    }
}

QTEST_GUILESS_MAIN(TestGbkTable)
#include "tst_gbk_table.moc"
