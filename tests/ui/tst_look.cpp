// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The shared look: the icon, caption wrapping, windows kept on the screen, the
// bundled face, and the calculator's button and text box.
#include "ui/look.h"

#include "ui/application.h"

#include "support/eventually.h"
#include "support/program_set_up.h"

#include <QClipboard>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QRawFont>
#include <QTest>

namespace {

// Every character the program's own texts can show: its sources' captions
// and messages, the calendar's month and day names, and the help page, which
// draws in the same face.
QString programCharacters()
{
    QString text;
    QFile help(QStringLiteral(HELP_PAGE));
    if (help.open(QIODevice::ReadOnly))
        text += QString::fromUtf8(help.readAll());
    for (const char *folder : {"ui", "calc", "ratedata", "app"}) {
        QDirIterator it(QStringLiteral(SOURCE_DIR "/") + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
    }
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    for (int i = 1; i <= 12; ++i) {
        for (const auto format :
             {QLocale::LongFormat, QLocale::ShortFormat, QLocale::NarrowFormat}) {
            text += chinese.monthName(i, format) + chinese.standaloneMonthName(i, format);
            if (i <= 7)
                text += chinese.dayName(i, format) + chinese.standaloneDayName(i, format);
        }
    }
    QString characters;
    for (const QChar c : std::as_const(text)) {
        if (c.unicode() > 0x20 && c != QChar::LineSeparator && !c.isSurrogate() &&
            !characters.contains(c))
            characters += c;
    }
    return characters;
}

} // namespace

class TestLook : public QObject
{
    Q_OBJECT

private slots:
    // First, before any window of the test has painted.
    void iconAfterTheFirstPaint();
    void wrapCaption_data();
    void wrapCaption();
    void keptInside_data();
    void keptInside();
    void bundledFaceHoldsEveryText_data();
    void bundledFaceHoldsEveryText();
    void windowsAskForTheBundledFace();
    void enterPressesOnceWhileHeld_data();
    void enterPressesOnceWhileHeld();
    void valueBoxShowsItsFocus();
    void valueBoxCopiesItsValue();
    void iconIsTheShippedPictures();
};

void TestLook::wrapCaption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fits"); // a text exactly as wide as a line
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("fits on one line") << "存  期"
                                      << "存  期" << QStringList{"存  期"};
    // Blanks that open the caption stay; those at a break go.
    QTest::newRow("broken at the blanks") << "  提支所得    活期利息"
                                          << "  提支所得" << QStringList{"  提支所得", "活期利息"};
    QTest::newRow("a word wider than a line is broken inside it")
        << "人民币存款利率表"
        << "人民币存" << QStringList{"人民币存", "款利率表"};
    QTest::newRow("two words on the first line")
        << "这段时间  定期利息 合计"
        << "这段时间  定期利息" << QStringList{"这段时间  定期利息", "合计"};
    QTest::newRow("empty") << ""
                           << "" << QStringList{""};
}

void TestLook::wrapCaption()
{
    QFETCH(QString, text);
    QFETCH(QString, fits);
    QFETCH(QStringList, lines);
    const QFontMetrics metrics(ui::songti(9, true));
    QCOMPARE(ui::wrapCaption(text, metrics, metrics.horizontalAdvance(fits)), lines);
}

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

void TestLook::bundledFaceHoldsEveryText_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = ui::bundledFontFiles();
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << file;
}

// A caption or message with a character the bundled face lacks would fall
// back to whatever font the machine has, or show a box.
void TestLook::bundledFaceHoldsEveryText()
{
    QFETCH(QString, file);
    const QRawFont face(QStringLiteral(SOURCE_DIR "/app/") + file, 12);
    QVERIFY(face.isValid());
    QCOMPARE(face.familyName(), QLatin1String(ui::kBundledFamily));

    const QString characters = programCharacters();
    QVERIFY(characters.contains(QStringLiteral("友")) && characters.contains(QStringLiteral("周")));
    QString missing;
    for (const QChar c : characters) {
        if (!face.supportsCharacter(c))
            missing += c;
    }
    QCOMPARE(missing, QString());
}

void TestLook::windowsAskForTheBundledFace()
{
    QVERIFY(QFontDatabase::families().contains(QLatin1String(ui::kBundledFamily)));
    for (const bool bold : {false, true}) {
        const QFontInfo info(ui::songti(10.5, bold));
        QCOMPARE(info.family(), QLatin1String(ui::kBundledFamily));
        QCOMPARE(info.bold(), bold);
    }
    QVERIFY(!ui::loadBundledFonts(QStringLiteral("/nonexistent")));
}

void TestLook::enterPressesOnceWhileHeld_data()
{
    // Enter presses as the button gets them: whether each is marked as
    // repeated, and when (ms).
    QTest::addColumn<QList<bool>>("repeated");
    QTest::addColumn<QList<int>>("at");
    QTest::addColumn<int>("clicks");

    QTest::newRow("a press") << QList<bool>{false} << QList<int>{1000} << 1;
    QTest::newRow("two presses") << QList<bool>{false, false} << QList<int>{1000, 1200} << 2;
    QTest::newRow("a press held down")
        << QList<bool>{false, true, true, true} << QList<int>{1000, 1500, 1533, 1566} << 1;
    // Windows marks as repeated the first press after a message box that an
    // Enter closed: the button saw no press begin, and the press acts.
    QTest::newRow("a repeat whose press it never saw")
        << QList<bool>{true} << QList<int>{5000} << 1;
    QTest::newRow("that press, then held down")
        << QList<bool>{true, true, true} << QList<int>{5000, 5500, 5533} << 1;
    QTest::newRow("a repeat long after the press it saw")
        << QList<bool>{false, true} << QList<int>{1000, 9000} << 2;
}

void TestLook::enterPressesOnceWhileHeld()
{
    QFETCH(QList<bool>, repeated);
    QFETCH(QList<int>, at);
    QFETCH(int, clicks);
    ui::PushButton button(QStringLiteral("计算"));
    int clicked = 0;
    connect(&button, &QPushButton::clicked, [&] { ++clicked; });
    for (qsizetype i = 0; i < repeated.size(); ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                        repeated[i]);
        press.setTimestamp(quint64(at[i]));
        QApplication::sendEvent(&button, &press);
    }
    QCOMPARE(clicked, clicks);
}

// A box that only shows a value draws a border in the highlight colour while
// it has the keyboard focus, and none without it.
void TestLook::valueBoxShowsItsFocus()
{
    QWidget window;
    auto *box = new ui::ValueBox(&window);
    ui::styleBox(box, true);
    box->setText(QStringLiteral("2493.15068493151"));
    box->setGeometry(10, 10, 200, 30);
    auto *other = new QPushButton(QStringLiteral("x"), &window);
    other->setGeometry(10, 50, 50, 30);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const QColor highlight = box->palette().color(QPalette::Highlight);
    const auto border = [&] { return box->grab().toImage().pixelColor(3, box->height() / 2); };
    other->setFocus();
    QVERIFY(border() != highlight);
    QTest::keyClick(other, Qt::Key_Backtab);
    QVERIFY(box->hasFocus());
    QCOMPARE(border(), highlight);
}

// Ctrl+C copies the selection, or the whole value when nothing is selected.
void TestLook::valueBoxCopiesItsValue()
{
    ui::ValueBox box;
    box.setReadOnly(true);
    box.setText(QStringLiteral("39.7260273972597"));
    box.deselect();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("39.7260273972597"));
    box.setSelection(0, 2);
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("39"));
}

// The set-up gives the program its icon once its first window has painted:
// that window shows as soon as it would without one.
void TestLook::iconAfterTheFirstPaint()
{
    QVERIFY(QApplication::windowIcon().isNull());
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(fixtures::eventually([&] {
        return QApplication::windowIcon().availableSizes() == ui::programIcon().availableSizes();
    }));
    QCOMPARE(QApplication::windowIcon().availableSizes(), ui::programIcon().availableSizes());
    QCOMPARE(window.windowIcon().availableSizes().size(), 6);
}

// The window's icon, from pixels decoded when the icons were made, is the
// shipped pictures of its sizes pixel for pixel: none is missing, stale, or
// read in the wrong byte order.
void TestLook::iconIsTheShippedPictures()
{
    const QIcon icon = ui::programIcon();
    const QList<int> sizes{16, 24, 32, 48, 64, 128};
    QList<QSize> expected;
    for (const int size : sizes)
        expected.append(QSize(size, size));
    QCOMPARE(icon.availableSizes(), expected);
    for (const int size : sizes) {
        const QString file = QStringLiteral(SOURCE_DIR "/app/icons/rollover-%1.png").arg(size);
        const QImage shipped(file);
        QVERIFY2(!shipped.isNull(), qPrintable(file));
        const auto premultiplied = QImage::Format_ARGB32_Premultiplied;
        QVERIFY2(icon.pixmap(size).toImage().convertToFormat(premultiplied) ==
                     shipped.convertToFormat(premultiplied),
                 qPrintable(file));
    }
}

ROLLOVER_WINDOW_TEST_MAIN(TestLook)
#include "tst_look.moc"
