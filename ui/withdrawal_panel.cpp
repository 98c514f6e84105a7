// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The 我要用钱 tab: the boxes of what is asked, the plan's table and lines.
#include "ui/withdrawal_panel.h"

#include "calc/withdrawal.h"
#include "present/withdrawal_texts.h"
#include "store/qt_text.h"
#include "ui/book_model.h"
#include "ui/look.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui {

using store::qtext;
using store::utf8;

namespace {

// Turns four typed fields into a withdrawal plan and shows it as a table with summary lines. Enter
// in a box or a press of the button calls plan(), which reads the boxes, has the calc code choose
// a plan over the model's deposits, and fills the widgets from the worded result. Input that does
// not read goes to showNote() instead. m_planned records which of the two is on show, so that a
// change of the book recomputes a plan but leaves a note alone. The constructor builds the widgets
// plan() writes to before it connects the model's signal.
QLabel *lineLabel(QWidget *parent, const char *name)
{
    auto *label = named(new QLabel(parent), name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// The order of the addWidget calls is the order on screen: boxes, note, table, total, next plans.
WithdrawalPanel::WithdrawalPanel(BookModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("withdrawalPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildAsk());
    m_note = lineLabel(this, "planNote");
    layout->addWidget(m_note);
    m_table = named(new QTableWidget(0, present::kPlanColumns, this), "planTable");
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab moves on to the next control instead of walking through the table's cells.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    // Named before the first plan: the headers of a plan of nothing.
    m_table->setHorizontalHeaderLabels(
        store::qtexts(present::withdrawalTexts({}, calc::BookWithdrawal{}).headers));
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setAccessibleName(qtext(present::texts::kWithdrawalTitle));
    // Stretch 1 gives the table the spare height; the labels around it keep to their own.
    layout->addWidget(m_table, 1);
    m_total = lineLabel(this, "planTotal");
    layout->addWidget(m_total);
    m_nextPlans[0] = lineLabel(this, "nextPlan2");
    m_nextPlans[1] = lineLabel(this, "nextPlan3");
    for (QLabel *line : m_nextPlans)
        layout->addWidget(line);
    // A plan shown follows the book's changes.
    connect(&m_model, &BookModel::changed, this, [this] {
        // False until a plan has been worked out, and again after input that did not read, so a
        // change of the book does not bring up a note nobody asked for.
        if (m_planned)
            plan();
    });
}

// The boxes, each caption above its box; Enter in any works the plan out.
QWidget *WithdrawalPanel::buildAsk()
{
    // Made without a parent; the panel's layout adopts it when the constructor adds it.
    auto *ask = named(new QGroupBox(qtext(present::texts::kWithdrawalTitle)), "needBox");
    auto *grid = new QGridLayout(ask);
    int column = 0;
    // Captures column by reference and advances it once per call, so the four calls fill columns 0
    // to 3. ems serves twice, as the least width in digits and as the column's stretch.
    const auto field = [&](const char *name, const std::string &caption, const char *key, int ems) {
        auto *box = named(new QLineEdit(ask), name);
        auto *label = new QLabel(qtext(caption) + QString::fromLatin1(key), ask);
        // The buddy makes the caption's mnemonic, such as Alt+M, focus the box.
        label->setBuddy(box);
        box->setMinimumWidth(ems * fontMetrics().horizontalAdvance(u'0'));
        grid->addWidget(label, 0, column);
        grid->addWidget(box, 1, column);
        grid->setColumnStretch(column++, ems);
        connect(box, &QLineEdit::returnPressed, this, &WithdrawalPanel::plan);
        return box;
    };
    m_need = field("needAmount", present::texts::kNeedAmount, "(&M)", 10);
    m_day = field("needDay", present::texts::kNeedDay, "(&V)", 10);
    m_day->setText(qtext(ratedata::dateText(m_model.day().today())));
    m_demandHeld = field("demandHeld", present::texts::kDemandHeld, "(&S)", 10);
    m_minLeft = field("minLeft", present::texts::kMinLeft, "(&P)", 6);
    m_minLeft->setText(QStringLiteral("50"));
    m_planButton = named(new QPushButton(qtext(present::texts::kPlanButton), ask), "planButton");
    // column is 4 by now: the button sits in the boxes' row, right of the last one.
    grid->addWidget(m_planButton, 1, column);
    connect(m_planButton, &QPushButton::clicked, this, &WithdrawalPanel::plan);
    return ask;
}

void WithdrawalPanel::plan()
{
    const std::string need = utf8(m_need->text()), day = utf8(m_day->text()),
                      held = utf8(m_demandHeld->text()), left = utf8(m_minLeft->text());
    const auto typed = present::typedWithdrawal(need, day, held, left);
    if (!typed) {
        // Cleared before the return, so an earlier plan is no longer recomputed once its place is
        // taken by the note.
        m_planned = false;
        showNote(qtext(present::badWithdrawalInput(need, day, held, left).value_or("")));
        return;
    }
    m_planned = true;
    const calc::RateHistory history(m_model.rates());
    // Reckoned on the day typed, not on the model's today.
    const calc::BookDay planDay(history, m_model.newRates(), typed->day);
    const std::vector<calc::BookDeposit> &deposits = m_model.deposits();
    const present::WithdrawalTexts texts =
        present::withdrawalTexts(deposits, calc::planBookWithdrawal(planDay, deposits, typed->ask));
    m_table->setHorizontalHeaderLabels(store::qtexts(texts.headers));
    m_table->setRowCount(int(texts.rows.size()));
    for (std::size_t i = 0; i < texts.rows.size(); ++i) {
        for (int c = 0; c < present::kPlanColumns; ++c) {
            auto *item = new QTableWidgetItem(qtext(texts.rows[i][std::size_t(c)]));
            if (c == present::kPlanLossColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table owns the item and deletes the one it replaces, so planning again over old
            // rows leaks nothing.
            m_table->setItem(int(i), c, item);
        }
    }
    fitColumnsButLast(m_table);
    m_total->setText(qtext(texts.total));
    // With one next plan, the second label is set to an empty text, which wipes what an earlier
    // plan left there.
    for (std::size_t i = 0; i < 2; ++i)
        m_nextPlans[i]->setText(i < texts.nextPlans.size() ? qtext(texts.nextPlans[i]) : QString());
    m_note->setText(qtext(texts.note));
    // A hidden label takes no room in the layout, so no gap stays above the table.
    m_note->setVisible(!texts.note.empty());
}

// What does not read, in place of a plan.
void WithdrawalPanel::showNote(const QString &note)
{
    // Drops the rows but keeps the column headers.
    m_table->setRowCount(0);
    m_total->clear();
    for (QLabel *line : m_nextPlans)
        line->clear();
    m_note->setText(note);
    // Needed because a plan without a note has hidden this label.
    m_note->setVisible(true);
}

} // namespace ui
