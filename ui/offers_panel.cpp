// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The 新利率 tab: the demand rate's boxes, the offers' entry row and list.
#include "ui/offers_panel.h"

#include "calc/book_file.h"
#include "present/banks_texts.h"
#include "present/book_texts.h"
#include "present/texts.h"
#include "store/qt_text.h"
#include "ui/book_model.h"
#include "ui/entry_row.h"
#include "ui/look.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui {

using store::qtext;

// Builds the controls from top to bottom but leaves them empty; showRates fills them from the
// model. What the saver enters goes the other way, through addOffer, removeCurrentOffer and
// commitDemand, as text or a row number handed to m_model. Adding and removing don't touch the
// list's rows here; those change only when showOffers runs again.
OffersPanel::OffersPanel(BookModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("offersPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildDemand());
    layout->addWidget(buildEntry());
    m_list = named(new QTableWidget(0, present::kOfferColumns, this), "offerTable");
    m_list->setHorizontalHeaderLabels(store::qtexts(present::offerHeaders()));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The arrows walk the list; Tab goes on to 删除这条利率.
    m_list->setTabKeyNavigation(false);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setAccessibleName(QStringLiteral("各银行的新利率"));
    layout->addWidget(m_list, 1);
    m_remove =
        named(new QPushButton(QStringLiteral("删除这条利率(&Y)"), this), "removeOfferButton");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_remove, &QPushButton::clicked, this, &OffersPanel::removeCurrentOffer);
}

// The boxes lose the focus as the panel goes: what they say then is not
// taken.
OffersPanel::~OffersPanel()
{
    // The boxes are children, deleted by the QWidget base after this body, when the panel's own
    // members are already gone. An editingFinished sent then would run commitDemand on them, so
    // each box's connections to the panel are cut first.
    disconnect(m_demandRate, nullptr, this, nullptr);
    disconnect(m_demandBank, nullptr, this, nullptr);
}

// 活期: the rate the days already deposited earn, with its bank.
QWidget *OffersPanel::buildDemand()
{
    auto *box = named(new QGroupBox(QStringLiteral("提前支取的活期利率")), "demandBox");
    auto *row = new QHBoxLayout(box);
    const QString name = qtext(calc::termName(nullptr));
    auto *caption = new QLabel(QStringLiteral("活期利率(&H)"), box);
    m_demandRate = named(new QLineEdit(box), "demandRate");
    m_demandRate->setAccessibleName(name + QStringLiteral("新利率"));
    caption->setBuddy(m_demandRate);
    m_demandBank = named(new QLineEdit(box), "demandBank");
    m_demandBank->setAccessibleName(name + QStringLiteral("新利率的银行"));
    m_demandReset = named(new QPushButton(QStringLiteral("用利率表"), box), "demandReset");
    auto *bankCaption = new QLabel(QStringLiteral("银行或来源"), box);
    bankCaption->setBuddy(m_demandBank);
    row->addWidget(caption);
    row->addWidget(m_demandRate, 1);
    row->addWidget(bankCaption);
    row->addWidget(m_demandBank, 2);
    row->addWidget(m_demandReset);
    // editingFinished comes on Enter and on loss of focus, so going from the rate box to the bank
    // box already commits the rate with the bank as it stands. inputEnded follows even when the
    // commit was skipped or refused.
    const auto finished = [this] {
        commitDemand();
        emit inputEnded();
    };
    connect(m_demandRate, &QLineEdit::editingFinished, this, finished);
    connect(m_demandBank, &QLineEdit::editingFinished, this, finished);
    // showDemand disables this button when the rate shown is not an offered one, so after a
    // successful reset the focus goes to the rate box.
    connect(m_demandReset, &QPushButton::clicked, this, [this] {
        if (m_model.resetDemandRate())
            m_demandRate->setFocus();
    });
    return box;
}

// The entry row of an offer: each caption above its box, added by 添加 or
// Enter.
QWidget *OffersPanel::buildEntry()
{
    auto *entry = named(new QGroupBox(QStringLiteral("银行的新利率")), "offerEntryBox");
    EntryRow row(entry);
    // textChanged also fires for changes made by code, so the clearing in addOffer emits
    // inputEnded for each box that held text.
    const auto field = [&](const char *name, const QString &caption, int ems) {
        QLineEdit *box = row.field(name, caption, ems);
        connect(box, &QLineEdit::returnPressed, this, &OffersPanel::addOffer);
        connect(box, &QLineEdit::textChanged, this, &OffersPanel::inputEnded);
        return box;
    };
    m_bank = field("offerBank", QStringLiteral("银行(&K)"), 14);
    m_term = termChooser(entry, "offerTerm");
    row.place(m_term, QStringLiteral("存期(&Q)"), 0);
    m_rate = field("offerRate", QStringLiteral("利率(&L)"), 6);
    m_kind = named(new QComboBox(entry), "offerKind");
    // The order matters: addOffer reads index 1 as LargeCd and any other index as Time.
    for (const calc::OfferKind kind : {calc::OfferKind::Time, calc::OfferKind::LargeCd})
        m_kind->addItem(qtext(calc::offerKindName(kind)));
    row.place(m_kind, QStringLiteral("种类(&J)"), 0);
    m_minimum = field("offerMinimum", QStringLiteral("起存金额(&G)"), 8);
    m_minimum->setPlaceholderText(QStringLiteral("不限"));
    m_lastDay = field("offerLastDay", QStringLiteral("截止日期(&W)"), 10);
    m_lastDay->setPlaceholderText(QStringLiteral("不限"));
    m_add = named(new QPushButton(QStringLiteral("添加利率(&I)"), entry), "addOfferButton");
    row.addAfter(m_add);
    connect(m_add, &QPushButton::clicked, this, &OffersPanel::addOffer);
    return entry;
}

QList<QWidget *> OffersPanel::tabOrder() const
{
    return {m_demandRate, m_demandBank, m_demandReset, m_bank, m_term, m_rate,
            m_kind,       m_minimum,    m_lastDay,     m_add,  m_list, m_remove};
}

// Hands the boxes over as typed; the model decides whether they make an offer. When it refuses,
// nothing is cleared, so the saver can correct the entry.
void OffersPanel::addOffer()
{
    present::TypedOffer typed;
    typed.bank = store::utf8(m_bank->text());
    // A chooser without a choice has index -1, which max turns into 0, the first term; cast
    // directly, it would be a huge index and at() would throw. The chooser's rows must stand in
    // the order of kTerms.
    typed.term = &calc::kTerms.at(std::size_t(std::max(0, m_term->currentIndex())));
    typed.rate = store::utf8(m_rate->text());
    typed.kind = m_kind->currentIndex() == 1 ? calc::OfferKind::LargeCd : calc::OfferKind::Time;
    typed.minimum = store::utf8(m_minimum->text());
    typed.lastDay = store::utf8(m_lastDay->text());
    if (!m_model.addOffer(typed))
        return;
    // Term and kind keep their choice for the next offer.
    for (QLineEdit *box : {m_bank, m_rate, m_minimum, m_lastDay})
        box->clear();
    // This selects the new offer only if the list has been refilled by now: going from 3 offers to
    // 4, rowCount() - 1 is row 3.
    m_list->setCurrentCell(m_list->rowCount() - 1, 0);
    m_bank->setFocus();
}

void OffersPanel::removeCurrentOffer()
{
    // currentRow() is -1 when no row is current. Otherwise the row is the offer's index, because
    // showOffers fills the rows in the order of the offers; sorting the list would break this.
    const int row = m_list->currentRow();
    if (row >= 0)
        m_model.removeOffer(std::size_t(row));
}

void OffersPanel::commitDemand()
{
    if (m_committing)
        return;
    // A message box takes the focus from the box, which then finishes again.
    const QScopedValueRollback committing(m_committing, true);
    // On success the boxes are rewritten from the model's rate; otherwise the typed text stays.
    if (m_model.setDemandRate(m_demandRate->text(), m_demandBank->text()))
        showDemand();
}

bool OffersPanel::holdsUnsavedInput() const
{
    // Any character counts, even a space. Term and kind are left out, as a choice there is no sign
    // of typing.
    for (const QLineEdit *box : {m_bank, m_rate, m_minimum, m_lastDay}) {
        if (!box->text().isEmpty())
            return true;
    }
    // The demand boxes usually hold text put there by showDemand, so being filled proves nothing
    // and the model is asked instead.
    return m_model.store().offersWritable() &&
           m_model.demandTyped(m_demandRate->text(), m_demandBank->text());
}

void OffersPanel::showRates()
{
    const bool writable = m_model.store().offersWritable();
    // The list stays enabled, so the offers can still be read when they can't be changed. The
    // reset button is left to showDemand, since it also depends on the rate shown.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_demandRate, m_demandBank, m_bank, m_term, m_rate,
                                          m_kind, m_minimum, m_lastDay, m_add, m_remove})
        w->setEnabled(writable);
    showDemand();
    showOffers();
}

void OffersPanel::showDemand()
{
    const calc::NewRate &rate = m_model.day().demandRate();
    m_demandRate->setText(rate.rate ? qtext(present::rateText(*rate.rate)) : QString());
    // An offered rate's bank is real text, while the rate table's name is only a placeholder: the
    // box stays empty, and commitDemand doesn't pass that name on as a bank.
    if (rate.offered) {
        m_demandBank->setText(qtext(rate.bank));
        m_demandBank->setPlaceholderText(QString());
    } else {
        m_demandBank->clear();
        m_demandBank->setPlaceholderText(
            rate.tableDate ? qtext(present::texts::tableName(*rate.tableDate)) : QString());
    }
    m_demandReset->setEnabled(rate.offered && m_model.store().offersWritable());
}

void OffersPanel::showOffers()
{
    const calc::BookDay &day = m_model.day();
    const std::vector<calc::Offer> &offers = day.newRates().offers;
    // Remembered before the row count changes, to be restored below. With row 1 of 3 removed, row
    // 1 is selected again and now holds the next offer; with row 2 removed, 2 is no longer below
    // the count and nothing is restored.
    const int current = m_list->currentRow();
    m_list->setRowCount(int(offers.size()));
    for (std::size_t i = 0; i < offers.size(); ++i) {
        auto texts = present::offerTexts(offers[i], day.today());
        // The limit is looked up by index, so the model's banks must follow the same order as
        // these offers.
        present::markOfferAboveLimit(texts, m_model.banks().offerOverLimit(i));
        for (int c = 0; c < present::kOfferColumns; ++c) {
            auto *item = new QTableWidgetItem(qtext(texts[std::size_t(c)]));
            if (c != present::kOfferBankColumn && c != present::kOfferStateColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table owns the item and deletes the one it replaces, so refilling leaks nothing.
            m_list->setItem(int(i), c, item);
        }
    }
    // Runs once the texts are in, as the widths depend on them; the last column is stretched by
    // the header.
    fitColumnsButLast(m_list);
    if (current >= 0 && current < m_list->rowCount())
        m_list->setCurrentCell(current, 0);
}

} // namespace ui
