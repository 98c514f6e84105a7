// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "look.h"

#include <QTest>

class TestLook : public QObject
{
    Q_OBJECT

private slots:
    void keptInside_data();
    void keptInside();
};

void TestLook::keptInside_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("expected");

    // The available area of a 1280 × 1024 screen with a 40-pixel panel at
    // its top.
    QTest::newRow("inside stays") << QRect(216, 387, 1170 - 300, 578) << QRect(216, 387, 870, 578);
    QTest::newRow("main window at 144 dpi, right edge out")
        << QRect(216, 387, 1170, 578) << QRect(110, 387, 1170, 578);
    QTest::newRow("rate table at 144 dpi, wholly out")
        << QRect(1404, 410, 543, 537) << QRect(737, 410, 543, 537);
    QTest::newRow("notice at 192 dpi, right and bottom edges out")
        << QRect(714, 718, 624, 412) << QRect(656, 612, 624, 412);
    QTest::newRow("left and top edges out") << QRect(-50, 10, 300, 200) << QRect(0, 40, 300, 200);
    // Wider and taller than the area: the left and top edges stay in, so
    // the title and the first controls can be reached.
    QTest::newRow("larger than the area")
        << QRect(100, 100, 1400, 1100) << QRect(0, 40, 1400, 1100);
}

void TestLook::keptInside()
{
    QFETCH(QRect, window);
    QFETCH(QRect, expected);
    QCOMPARE(ui::keptInside(window, QRect(0, 40, 1280, 984)), expected);
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
