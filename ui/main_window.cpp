// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its controls, the start-up sequence, and the handlers of
// its calendar and buttons.
#include "ui/main_window.h"

#include "calc/terms.h"
#include "present/book_texts.h"
#include "present/rollover.h"
#include "present/start_date.h"
#include "present/texts.h"
#include "store/qt_text.h"
#include "store/rate_file.h"
#include "ui/book_window.h"
#include "ui/closing.h"
#include "ui/gain_curve_window.h"
#include "ui/look.h"
#include "ui/notice_window.h"
#include "ui/rate_table_window.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>

namespace ui {

using store::dateOf;
using store::qdate;
using store::qtext;
using store::utf8;

namespace {

// The window's client area, placed and sized in twips.
QRect clientArea(const QWidget *window)
{
    return Twips::of(window).rect(2160, 3870, 11700, 5775);
}

} // namespace

MainWindow::MainWindow(ratedata::Module1 &module, Desktop &desktop, MainWindowSetup setup,
                       QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_module(module)
    , m_desktop(desktop)
    , m_setup(std::move(setup))
    , m_book(m_setup.bookFolder.isEmpty() ? store::defaultBookFolder() : m_setup.bookFolder)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Lumatrexby pelvorin"));
    setFont(songti(10.5, false));

    // Placed on the screen when first shown.
    setFixedSize(clientArea(this).size());
}

// The controls are made when the window is first shown: at start-up the
// window stays hidden behind the notice, which then comes up sooner.
void MainWindow::setVisible(bool visible)
{
    if (visible && !m_ui.Text1) {
        // Placed now, when the notice's frame shows how large frames are.
        placeWindow(this, clientArea(this));
        ensureControls();
    }
    QWidget::setVisible(visible);
}

void MainWindow::ensureControls()
{
    if (m_ui.Text1)
        return;
    buildControls();
    if (m_calendarDate.isValid()) {
        const present::DayRange range = present::pickableRange(dateOf(m_calendarDate));
        m_ui.MonthView1->setDateRange(qdate(range.first), qdate(range.last));
        m_ui.MonthView1->setSelectedDate(m_calendarDate);
    }
    pushValues();

    connect(m_ui.MonthView1, &QCalendarWidget::clicked, this, &MainWindow::onDateClicked);
    connect(m_ui.Command1, &QPushButton::clicked, this, &MainWindow::onCalculate);
    connect(m_ui.Command2, &QPushButton::clicked, this, &MainWindow::onExit);
    connect(m_ui.Command3, &QPushButton::clicked, this, &MainWindow::onHelp);
    connect(m_ui.Command4, &QPushButton::clicked, this, &MainWindow::onRateTable);
    connect(m_ui.Command5, &QPushButton::clicked, this, &MainWindow::onCurve);
    connect(m_ui.Command6, &QPushButton::clicked, this, &MainWindow::onBook);
}

MainWindow::~MainWindow()
{
    // The book window works on the book this window holds.
    delete m_bookWindow;
    delete m_curve;
    delete m_rateTable;
    delete m_notice;
}

NoticeWindow *MainWindow::noticeWindow() const
{
    return m_notice;
}

RateTableWindow *MainWindow::rateTableWindow() const
{
    return m_rateTable;
}

GainCurveWindow *MainWindow::gainCurveWindow() const
{
    return m_curve;
}

BookWindow *MainWindow::bookWindow() const
{
    return m_bookWindow;
}

namespace {

// A caption of the window's layout.
QLabel *makeLabel(QWidget *window, const char *name, const QString &text, QRect rect)
{
    auto *label = named(caption(text, window), name);
    label->setGeometry(rect);
    return label;
}

// A text box, named for screen readers by the caption of the label beside it.
QLineEdit *makeBox(QWidget *window, const char *name, QRect rect, const QLabel *beside,
                   bool readOnly)
{
    auto *box = named(new ValueBox(window), name);
    styleBox(box, readOnly);
    box->setGeometry(rect);
    box->setAccessibleName(beside->text().simplified().remove(u' '));
    return box;
}

QPushButton *makeButton(QWidget *window, const char *name, const QString &text, QRect rect)
{
    auto *button = named(new PushButton(text, window), name);
    button->setFont(songti(10.5, true));
    button->setGeometry(rect);
    return button;
}

} // namespace

// The controls are made in the order of the window's layout, which is the
// order of their stacking.
void MainWindow::buildControls()
{
    const Twips twips = Twips::of(this);
    buildEntry(twips);
    buildCalendar(twips);
    buildRatesAndDays(twips);
    buildInterestsSoFar(twips);
    buildComparison(twips);
    buildButtons(twips);
    setTabOrders();
    m_ui.Text1->setFocus();
}

// The amount, the terms and the start date's box.
void MainWindow::buildEntry(const Twips &twips)
{
    Controls &c = m_ui;
    c.Label5 =
        makeLabel(this, "Label5", QStringLiteral("存入金额"), twips.rect(480, 240, 975, 375));
    c.Text5 = makeBox(this, "Text5", twips.rect(1800, 120, 3015, 375), c.Label5, false);
    c.Label7 = makeLabel(this, "Label7", QStringLiteral("存  期"), twips.rect(480, 720, 975, 495));

    struct OptionPlace
    {
        const char *name;
        int left, top, width, height;
    };
    const OptionPlace optionPlaces[] = {
        {"Option1", 1200, 600, 855, 495},  {"Option2", 1920, 720, 1095, 255},
        {"Option3", 2640, 720, 1335, 255}, {"Option4", 3360, 720, 1335, 255},
        {"Option5", 4080, 720, 1335, 255}, {"Option6", 4800, 720, 1095, 255},
    };
    for (std::size_t i = 0; i < c.options.size(); ++i) {
        const OptionPlace &p = optionPlaces[i];
        auto *option =
            named(new QRadioButton(QString::fromUtf8(calc::kTerms[i].caption), this), p.name);
        option->setFont(songti(9, true));
        option->setGeometry(twips.rect(p.left, p.top, p.width, p.height));
        option->installEventFilter(this);
        c.options[i] = option;
    }

    c.Label1 = makeLabel(this, "Label1", QStringLiteral("起存日"), twips.rect(480, 1440, 735, 255));
    c.Text1 = makeBox(this, "Text1", twips.rect(1800, 1320, 3015, 375), c.Label1, true);
}

void MainWindow::buildCalendar(const Twips &twips)
{
    QCalendarWidget *calendar = named(new QCalendarWidget(this), "MonthView1");
    m_ui.MonthView1 = calendar;
    calendar->setGeometry(twips.rect(480, 1920, 4665, 2460));
    calendar->setFont(songti(9, false));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    // Typing a date into the calendar would compete with Enter, which picks
    // the selected day.
    calendar->setDateEditEnabled(false);
    calendar->setAccessibleName(QStringLiteral("起存日日历"));
    calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    // Weeks start on Sunday, as the window was laid out, whatever Qt's
    // locale data say: they start on Monday from Qt 6.8 on.
    calendar->setFirstDayOfWeek(Qt::Sunday);
    if (auto *view = calendar->findChild<QTableView *>()) {
        // Six weeks and the day names share the calendar's height evenly.
        view->verticalHeader()->setMinimumSectionSize(1);
        view->installEventFilter(this);
    }
}

// Under the calendar: the two rates, the days so far and the critical day.
void MainWindow::buildRatesAndDays(const Twips &twips)
{
    Controls &c = m_ui;
    c.Label9 =
        makeLabel(this, "Label9", QStringLiteral("存入日利率"), twips.rect(480, 4680, 1935, 375));
    c.Text8 = makeBox(this, "Text8", twips.rect(1680, 4560, 1095, 375), c.Label9, true);
    c.Label10 =
        makeLabel(this, "Label10", QStringLiteral("现在利率"), twips.rect(3000, 4680, 1935, 375));
    c.Text6 = makeBox(this, "Text6", twips.rect(4080, 4560, 1095, 375), c.Label10, true);
    c.Label8 =
        makeLabel(this, "Label8", QStringLiteral("已存入天数"), twips.rect(480, 5280, 975, 495));
    c.Text7 = makeBox(this, "Text7", twips.rect(1680, 5160, 1095, 375), c.Label8, true);
    c.Label13 =
        makeLabel(this, "Label13", QStringLiteral("临界天数"), twips.rect(3000, 5280, 1935, 375));
    c.Text11 = makeBox(this, "Text11", twips.rect(4080, 5160, 1095, 375), c.Label13, true);
}

// The demand and the fixed interest of the days so far, in a rectangle of
// lines from (6240, 120) to (10800, 1440).
void MainWindow::buildInterestsSoFar(const Twips &twips)
{
    Controls &c = m_ui;
    c.Label11 = makeLabel(this, "Label11", QStringLiteral("  提支所得    活期利息"),
                          twips.rect(6120, 360, 1095, 375));
    c.Text9 = makeBox(this, "Text9", twips.rect(7560, 360, 3135, 375), c.Label11, true);
    c.Label12 = makeLabel(this, "Label12", QStringLiteral("这段时间  定期利息"),
                          twips.rect(6360, 960, 1095, 375));
    c.Text10 = makeBox(this, "Text10", twips.rect(7560, 960, 3135, 360), c.Label12, true);

    const QRect lineRects[] = {
        twips.rect(6240, 120, 10800 - 6240, 0), twips.rect(10800, 120, 0, 1440 - 120),
        twips.rect(6240, 1440, 10800 - 6240, 0), twips.rect(6240, 120, 0, 1440 - 120)};
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        auto *line = new QFrame(this);
        line->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        line->setFrameShape(i % 2 == 0 ? QFrame::HLine : QFrame::VLine);
        line->setFrameShadow(QFrame::Plain);
        line->setLineWidth(1);
        QRect r = lineRects[i];
        r.setSize(r.size().expandedTo(QSize(1, 1)) + (i % 2 == 0 ? QSize(1, 0) : QSize(0, 1)));
        line->setGeometry(r);
        c.lines[i] = line;
    }
}

// The interests kept and rolled over, their difference and the verdict.
void MainWindow::buildComparison(const Twips &twips)
{
    Controls &c = m_ui;
    c.Label2 =
        makeLabel(this, "Label2", QStringLiteral("不转存利息"), twips.rect(6240, 1680, 1935, 375));
    c.Text3 = makeBox(this, "Text3", twips.rect(7560, 1560, 3255, 375), c.Label2, true);
    c.Label3 =
        makeLabel(this, "Label3", QStringLiteral("转存后利息"), twips.rect(6240, 2280, 1935, 375));
    c.Text2 = makeBox(this, "Text2", twips.rect(7560, 2160, 3255, 375), c.Label3, true);
    c.Label4 =
        makeLabel(this, "Label4", QStringLiteral("利息收入差"), twips.rect(6240, 2880, 1935, 375));
    c.Text4 = makeBox(this, "Text4", twips.rect(7560, 2760, 3255, 375), c.Label4, true);

    c.Label6 = named(caption(QString(), this, 24, true), "Label6");
    c.Label6->setGeometry(twips.rect(6240, 3360, 4575, 1095));
    c.Label6->setFrameStyle(QFrame::Box | QFrame::Plain);
    c.Label6->setLineWidth(1);
    c.Label6->setAlignment(Qt::AlignCenter);
}

void MainWindow::buildButtons(const Twips &twips)
{
    Controls &c = m_ui;
    c.Command1 =
        makeButton(this, "Command1", QStringLiteral("计算"), twips.rect(6240, 4560, 1455, 375));
    c.Command2 =
        makeButton(this, "Command2", QStringLiteral("退出"), twips.rect(9360, 4560, 1455, 375));
    c.Command4 =
        makeButton(this, "Command4", QStringLiteral("利率表"), twips.rect(6240, 5160, 1455, 375));
    // In the free column between the button pairs; it draws the deposit of
    // the last calculation, so it waits for one.
    c.Command5 =
        makeButton(this, "Command5", QStringLiteral("曲线"), twips.rect(7800, 4560, 1455, 375));
    c.Command5->setEnabled(false);
    c.Command6 = makeButton(this, "Command6", qtext(present::texts::kBookTitle),
                            twips.rect(7800, 5160, 1455, 375));
    c.Command3 = makeButton(this, "Command3", QStringLiteral("帮助与建议"),
                            twips.rect(9360, 5160, 1455, 375));
    c.Command3->setFont(font());
}

void MainWindow::setTabOrders()
{
    const Controls &c = m_ui;
    QWidget *order[] = {c.Text1,      c.Text2,      c.Text3,      c.Text4,      c.Text5,
                        c.Command1,   c.Command5,   c.Command2,   c.Command3,   c.options[0],
                        c.options[1], c.options[2], c.options[3], c.options[4], c.options[5],
                        c.Text6,      c.Text7,      c.Text8,      c.MonthView1, c.Command4,
                        c.Command6,   c.Text9,      c.Text10,     c.Text11};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

bool MainWindow::load()
{
    // The calendar shows today, within the days that can be picked.
    m_calendarDate = m_desktop.today();

    if (!QFileInfo(store::rateFilePath(m_setup.programFolder)).isFile()) {
        showMessage(present::texts::kNoRateFile, present::texts::kErrorTitle);
        endProgram();
        return false;
    }

    hide();

    // The files are read once the notice is on the screen, or when it is
    // confirmed first: the main window, and all it opens, comes after.
    m_notice = new NoticeWindow;
    connect(m_notice, &NoticeWindow::firstPainted, this, &MainWindow::onNoticeShown,
            Qt::QueuedConnection);
    connect(m_notice, &NoticeWindow::confirmed, this, [this] {
        readFiles();
        if (m_ended)
            return;
        show();
        remindOfBook();
    });
    m_notice->show();
    return true;
}

void MainWindow::onNoticeShown()
{
    readFiles();
    if (m_notice && !m_ended)
        m_notice->showText(
            store::qtexts(present::texts::notice(calc::RateHistory(m_module.rates))));
}

void MainWindow::readFiles()
{
    if (m_read || m_ended)
        return;
    m_read = true;
    ratedata::LoadedRates loaded = store::loadRateFolder(m_setup.programFolder);
    m_module.rates = std::move(loaded.grid);
    m_module.loadFailure = loaded.failure;
    m_values.tableCount = m_module.rates.n1();
    m_book.open();
}

// Enter picks the day the arrow keys moved to, as a click on it does. In
// 存期 the arrow keys choose the term they move to, as on Windows, also
// while none is chosen yet.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == m_ui.MonthView1->findChild<QTableView *>()) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select) {
            onDateClicked(m_ui.MonthView1->selectedDate());
            return true;
        }
        return false;
    }
    const auto option = std::find(m_ui.options.begin(), m_ui.options.end(), watched);
    if (option == m_ui.options.end())
        return QWidget::eventFilter(watched, event);
    std::ptrdiff_t to = option - m_ui.options.begin();
    if (key == Qt::Key_Right || key == Qt::Key_Down)
        ++to;
    else if (key == Qt::Key_Left || key == Qt::Key_Up)
        --to;
    else
        return false;
    // At either end the focus stays where it is.
    if (to >= 0 && to < std::ptrdiff_t(m_ui.options.size())) {
        QRadioButton *next = m_ui.options[std::size_t(to)];
        next->setFocus(Qt::OtherFocusReason);
        next->click();
    }
    return true;
}

// A window that hides takes its menus and drags with it.
void MainWindow::hideEvent(QHideEvent *event)
{
    letGoOfInput(this);
    QWidget::hideEvent(event);
}

template <typename Step>
void MainWindow::handle(Step &&step)
{
    if (m_ended)
        return;
    pullValues();
    step();
    if (!m_ended)
        pushValues();
}

// Once the start date is shown, the calculate button has the focus, given as
// a keyboard focus so that its frame shows where Enter acts, even after a
// mouse click on a day. Of the keyboard's reasons, Qt takes only the
// shortcut's as one outside a Tab key press.
void MainWindow::onDateClicked(QDate day)
{
    handle([&] {
        const bool shown =
            present::onDateClick(m_values, m_module.rates, dateOf(day), dateOf(m_desktop.today()),
                                 *this, m_module.loadFailure);
        if (shown && !m_ended)
            m_ui.Command1->setFocus(Qt::ShortcutFocusReason);
    });
}

void MainWindow::onCalculate()
{
    handle(
        [&] { present::onCalculate(m_values, m_module.rates, dateOf(m_desktop.today()), *this); });
    if (m_ended)
        return;
    if (m_values.compared)
        m_compared = m_values;
    m_ui.Command5->setEnabled(m_compared.compared);
}

// The curve of the last calculation's deposit, on today, as its boxes show
// it.
void MainWindow::onCurve()
{
    if (m_ended || !m_compared.compared)
        return;
    const auto curve = present::gainCurveOf(m_compared, m_module.rates, dateOf(m_desktop.today()));
    if (!curve)
        return;
    if (!m_curve)
        m_curve = new GainCurveWindow;
    m_curve->showCurve(*curve);
    m_curve->show();
    m_curve->raise();
    m_curve->activateWindow();
}

void MainWindow::onBook()
{
    if (m_ended)
        return;
    const bool opened = m_bookWindow;
    if (!opened)
        m_bookWindow = new BookWindow(m_module.rates, m_book, m_desktop);
    // A minimized book window comes back, with its message box.
    m_bookWindow->setWindowState(m_bookWindow->windowState() & ~Qt::WindowMinimized);
    m_bookWindow->show();
    m_bookWindow->raise();
    m_bookWindow->activateWindow();
    if (!opened)
        m_bookWindow->reload();
}

void MainWindow::remindOfBook()
{
    const QDate today = m_desktop.today();
    if (m_book.deposits().empty() || m_book.lastReminded() == today)
        return;
    const calc::RateHistory history(m_module.rates);
    const auto rows =
        calc::bookRows(calc::BookDay(history, m_book.newRates(), dateOf(today)), m_book.deposits());
    const std::string reminders =
        present::bookReminders(m_book.deposits(), rows, dateOf(today), m_book.newRates());
    if (reminders.empty())
        return;
    m_book.setLastReminded(today);
    showMessage(reminders, present::texts::kHintTitle);
}

void MainWindow::onRateTable()
{
    if (!m_rateTable)
        m_rateTable = new RateTableWindow(m_module.rates, m_desktop.today());
    m_rateTable->show();
    m_rateTable->raise();
    m_rateTable->activateWindow();
    m_rateTable->fillTableList();
}

void MainWindow::onExit()
{
    close();
    if (m_rateTable)
        m_rateTable->close();
    if (m_curve)
        m_curve->close();
    if (m_bookWindow)
        m_bookWindow->close();
}

// Without a program to open web pages, the saver is told where the page is.
void MainWindow::onHelp()
{
    const QUrl url = helpUrl(m_setup.helpAddress, m_setup.programFolder);
    if (m_ended || m_desktop.openUrl(url))
        return;
    const QString where =
        url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
    showMessage(present::texts::kHelpNotOpened + utf8(where), present::texts::kErrorTitle);
}

void MainWindow::pullValues()
{
    m_values.amount = utf8(m_ui.Text5->text());
    m_values.option = 0;
    for (std::size_t i = 0; i < m_ui.options.size(); ++i) {
        if (m_ui.options[i]->isChecked())
            m_values.option = calc::kTerms[i].option;
    }
}

void MainWindow::pushValues()
{
    if (!m_ui.Text1)
        return;
    const present::MainValues &v = m_values;
    const std::pair<QLineEdit *, const std::string *> boxes[] = {
        {m_ui.Text1, &v.startDate},
        {m_ui.Text2, &v.rolledOverInterest},
        {m_ui.Text3, &v.keptInterest},
        {m_ui.Text4, &v.difference},
        {m_ui.Text5, &v.amount},
        {m_ui.Text6, &v.rateToday},
        {m_ui.Text7, &v.daysDeposited},
        {m_ui.Text8, &v.rateOnStart},
        {m_ui.Text9, &v.demandInterestSoFar},
        {m_ui.Text10, &v.fixedInterestSoFar},
        {m_ui.Text11, &v.criticalDay}};
    for (const auto &[box, text] : boxes) {
        const QString shown = qtext(*text);
        if (box->text() != shown)
            box->setText(shown);
    }
    // The verdict in 宋体 24 pt; one that says why nothing could be compared
    // is longer, and is set smaller until it fits its box.
    const QString verdict = qtext(v.verdict);
    m_ui.Label6->setFont(
        fittedCaptionFont(verdict, songti(24, true), m_ui.Label6->contentsRect().size(), 9));
    m_ui.Label6->setText(verdict);
    m_ui.Label6->setAccessibleName(verdict);
    m_ui.Label13->setVisible(v.criticalDayShown);
    m_ui.Text11->setVisible(v.criticalDayShown);
    const QString lastDay = qtext(v.lastDayToRollOver);
    m_ui.Label13->setToolTip(lastDay);
    m_ui.Text11->setToolTip(lastDay);
    m_ui.Text11->setAccessibleDescription(lastDay);
    // The table behind each rate.
    m_ui.Text8->setToolTip(qtext(v.rateOnStartSource));
    m_ui.Text8->setAccessibleDescription(qtext(v.rateOnStartSource));
    m_ui.Text6->setToolTip(qtext(v.rateTodaySource));
    m_ui.Text6->setAccessibleDescription(qtext(v.rateTodaySource));
}

void MainWindow::showMessage(const std::string &text, const std::string &title)
{
    pushValues();
    m_desktop.showMessage(isVisible() ? this : nullptr, qtext(text), qtext(title));
}

// The end of the program: every window closes at once and the event loop is
// left; the handler that asked returns without running another step.
void MainWindow::endProgram()
{
    m_ended = true;
    if (m_rateTable)
        m_rateTable->close();
    if (m_curve)
        m_curve->close();
    if (m_notice)
        m_notice->close();
    close();
    m_desktop.quit();
}

} // namespace ui
