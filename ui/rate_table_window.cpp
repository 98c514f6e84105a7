// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rate-table window: the list of dates, the rates and break-even days of
// the chosen table, and 利率走势 beside them.
#include "ui/rate_table_window.h"

#include "calc/terms.h"
#include "present/texts.h"
#include "ratedata/value_text.h"
#include "store/qt_text.h"
#include "ui/chart.h"
#include "ui/closing.h"
#include "ui/look.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <algorithm>

namespace ui {

using store::dateOf;
using store::qdate;
using store::qtext;

namespace {

const QString kPrompt = store::qtext(present::texts::kChooseTable);

// Window rows: demand, then the six fixed terms.
const std::array<const char *, 7> kRowLabels{"Label1", "Label2", "Label3", "Label4",
                                             "Label5", "Label6", "Label8"};

// The caption of window row j: the demand rate, then the fixed terms.
QString rowCaption(std::size_t j)
{
    return j == 0 ? QStringLiteral("活期") : QString::fromUtf8(calc::kTerms[j - 1].caption);
}

} // namespace

RateTableWindow::RateTableWindow(const ratedata::RateGrid &rates, QDate today, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_rates(rates)
    , m_today(today)
    , m_combo1(named(new QComboBox(this), "Combo1"))
    , m_command2(named(new PushButton(QStringLiteral("返回"), this), "Command2"))
    , m_wholeSpan(named(new PushButton(qtext(present::texts::kWholeSpan), this), "WholeSpan"))
    , m_lastFiveYears(
          named(new PushButton(qtext(present::texts::kLastFiveYears), this), "LastFiveYears"))
    , m_chart(named(new Chart(this), "Chart1"))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("利率表"));
    setFont(songti(9, false));

    const Twips twips = Twips::of(this);
    // The table's boxes, and the picture beside them with its span under it.
    placeWindow(this, twips.rect(14040, 4095, 5430 + 6000, 5370));
    place(m_chart, twips, 5430, 120, 5880, 4710);
    placeBoxes(twips);
    placeSpanButtons(twips);

    m_command2->setFont(songti(10.5, true));
    place(m_command2, twips, 360, 4920, 975, 375);
    connect(m_command2, &QPushButton::clicked, this, &RateTableWindow::close);

    showSteps();

    QWidget *order[] = {m_combo1,   m_command2,  m_text8[0],     m_text8[1], m_text8[2],
                        m_text8[3], m_text8[4],  m_text8[5],     m_text6[0], m_text6[1],
                        m_text6[2], m_text6[3],  m_text6[4],     m_text8[6], m_text6[5],
                        m_chart,    m_wholeSpan, m_lastFiveYears};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    m_combo1->setFocus();
}

// The title, the list of dates and the heading of the break-even days, then
// the rows of rates and days.
void RateTableWindow::placeBoxes(const Twips &twips)
{
    auto *title = named(caption(QStringLiteral("人民币存款利率表"), this, 12, true), "Label13");
    title->setAlignment(Qt::AlignCenter);
    place(title, twips, 600, 240, 4335, 375);

    m_combo1->setEditable(true);
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    m_combo1->setFont(songti(10.5, true));
    m_combo1->setEditText(kPrompt);
    m_combo1->setAccessibleName(QStringLiteral("利率表日期"));
    // Every entry is one line in one font: the list lays them out from the
    // first, not by measuring each, which froze the window for seconds with
    // thousands of long dates.
    if (auto *list = qobject_cast<QListView *>(m_combo1->view()))
        list->setUniformItemSizes(true);
    place(m_combo1, twips, 360, 960, 2295, 330);
    connect(m_combo1, &QComboBox::activated, this, &RateTableWindow::chooseTable);

    auto *heading =
        named(caption(QStringLiteral("  转存    临界天数"), this, 10.5, true), "Label17");
    heading->setAlignment(Qt::AlignCenter);
    place(heading, twips, 3720, 960, 1095, 495);
    placeRateRows(twips);
}

// The seven rates of the chosen table, each beside its caption, and the six
// break-even days against the table before, with the term days they count
// against.
void RateTableWindow::placeRateRows(const Twips &twips)
{
    for (std::size_t j = 0; j < 7; ++j) {
        const int index = int(j);
        auto *label = named(caption(rowCaption(j), this), kRowLabels[j]);
        place(label, twips, 360, 1680 + 480 * index, 1095, 255);

        m_text8[j] = named(new ValueBox(this), "Text8");
        m_text8[j]->setProperty("index", index);
        styleBox(m_text8[j], true);
        m_text8[j]->setAccessibleName(rowCaption(j));
        place(m_text8[j], twips, 1680, 1560 + 480 * index, 975, 375);
    }
    for (std::size_t i = 0; i < 6; ++i) {
        const int index = int(i);
        m_text6[i] = named(new ValueBox(this), "Text6");
        m_text6[i]->setProperty("index", index);
        styleBox(m_text6[i], true);
        m_text6[i]->setAccessibleName(rowCaption(i + 1) + QStringLiteral("转存临界天数"));
        place(m_text6[i], twips, 3840, 2040 + 480 * index, 975, 375);

        // The term days of the break-even days, hidden.
        m_label7[i] =
            named(new QLabel(QString::number(calc::kTerms[i].breakEvenDays), this), "Label7");
        m_label7[i]->setProperty("index", index);
        place(m_label7[i], twips, 3120, 2160 + 480 * index, 495, 255);
        m_label7[i]->hide();
    }
}

// 全部 and 近五年 under the picture, at its right, the one shown pressed.
// They are two buttons in the tab order, not a group, so that Tab reaches
// each and Space presses it.
void RateTableWindow::placeSpanButtons(const Twips &twips)
{
    for (QPushButton *button : {m_wholeSpan, m_lastFiveYears}) {
        button->setCheckable(true);
        connect(button, &QPushButton::clicked, this,
                [this, button] { showLastFiveYears(button == m_lastFiveYears); });
    }
    m_wholeSpan->setChecked(true);
    place(m_wholeSpan, twips, 9180, 4920, 975, 375);
    place(m_lastFiveYears, twips, 10275, 4920, 975, 375);
}

void RateTableWindow::showLastFiveYears(bool lastFive)
{
    m_wholeSpan->setChecked(!lastFive);
    m_lastFiveYears->setChecked(lastFive);
    const present::DateSpan span =
        lastFive ? present::lastFiveYears(dateOf(m_today)) : present::DateSpan{};
    m_chart->setDateSpan(qdate(span.from), qdate(span.to));
}

void RateTableWindow::fillTableList()
{
    present::fillTableList(m_values, m_rates);
    const QStringList added = store::qtexts(m_values.tableDates).mid(m_combo1->count());
    m_combo1->addItems(added);
    // Adding the first entries makes the first one current; until the saver
    // chooses, the list keeps asking.
    if (!m_chosen) {
        m_combo1->setCurrentIndex(-1);
        m_combo1->setEditText(kPrompt);
    }
}

void RateTableWindow::chooseTable(int position)
{
    m_chosen = true;
    present::onChooseTable(m_values, m_rates, position);
    showValues();
    if (m_rates.tableCount() > 0 && position >= 0)
        markTable(position % m_rates.tableCount());
}

// 利率走势: each of the seven rates as steps across the tables whose date
// reads, in a colour of its own; a rate that is no number leaves a gap.
void RateTableWindow::showSteps()
{
    static const QColor colours[] = {QColor(0x55, 0x55, 0x55), QColor(0x1f, 0x77, 0xb4),
                                     QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c),
                                     QColor(0xd6, 0x27, 0x28), QColor(0x94, 0x67, 0xbd),
                                     QColor(0x8c, 0x56, 0x4b)};
    m_steps = present::rateSteps(calc::RateHistory(m_rates));
    m_chart->setTitles(qtext(present::texts::kRateStepsTitle),
                       qtext(present::texts::kTableDateAxis), qtext(present::texts::kRateAxis));
    std::vector<QDate> dates;
    dates.reserve(m_steps.dates.size());
    for (const calc::Date date : m_steps.dates)
        dates.push_back(qdate(date));
    std::vector<Chart::Series> series;
    for (std::size_t j = 0; j < m_steps.rates.size(); ++j)
        series.push_back(
            {qtext(m_steps.names[j]), colours[j], dates, m_steps.rates[j], true, true});
    m_chart->setSeries(std::move(series));
    if (!dates.empty()) {
        // The last table holds on a while past its date.
        const qint64 span = dates.front().daysTo(dates.back());
        m_chart->setEndDate(dates.back().addDays(std::max<qint64>(180, span / 12)));
    } else {
        m_chart->setMessage(qtext(present::texts::kNoTablesToDraw));
    }
    m_chart->setReadout([this](std::size_t i) { return qtext(present::stepsReadout(m_steps, i)); });
}

// The chosen table, marked on the picture by its date.
void RateTableWindow::markTable(int table)
{
    const auto at = std::find(m_steps.tables.begin(), m_steps.tables.end(), table);
    if (at == m_steps.tables.end()) {
        m_chart->setMarks({});
        return;
    }
    const calc::Date date = m_steps.dates[std::size_t(at - m_steps.tables.begin())];
    m_chart->setMarks({{qdate(date), qtext(present::tableMark(date)),
                        palette().color(QPalette::Highlight), std::nullopt}});
}

void RateTableWindow::showValues()
{
    for (std::size_t j = 0; j < m_text8.size(); ++j)
        m_text8[j]->setText(qtext(m_values.rates[j]));
    for (std::size_t i = 0; i < m_text6.size(); ++i)
        m_text6[i]->setText(qtext(m_values.breakEvenDays[i]));
}

// "返回" and the frame's close box discard the window: the next "利率表"
// makes a new one.
void RateTableWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    discardWhenIdle(this);
}

} // namespace ui
