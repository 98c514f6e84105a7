// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book's window: its controls laid out, the saver's steps handed
// to the book's model, and what the model holds and says shown.
#include "ui/book_window.h"

#include "present/book_texts.h"
#include "present/calendar.h"
#include "present/texts.h"
#include "store/qt_text.h"
#include "ui/bank_panel.h"
#include "ui/book_list.h"
#include "ui/book_model.h"
#include "ui/chart.h"
#include "ui/closing.h"
#include "ui/desktop.h"
#include "ui/entry_row.h"
#include "ui/gain_curve_window.h"
#include "ui/look.h"
#include "ui/offers_panel.h"
#include "ui/withdrawal_panel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

namespace ui {

using store::qtext;

namespace {

// A line of words that wraps at the window's width and never widens it.
QLabel *wrappingLabel(QWidget *parent, const char *name)
{
    auto *label = named(new QLabel(parent), name);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

BookWindow::BookWindow(const ratedata::RateGrid &rates, store::BookStore &store, Desktop &desktop,
                       QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_desktop(desktop)
    , m_model(new BookModel(rates, store, desktop, this))
{
    setObjectName(QStringLiteral("bookWindow"));
    setWindowTitle(qtext(present::texts::kBookTitle));
    setFont(songti(10.5, false));
    buildControls();
    connectModel();
    // As drawn, or as large as the controls ask, as far as the screen allows:
    // on a smaller screen the list is shorter, and the window scrolls above
    // its buttons.
    const Twips twips = Twips::of(this);
    const QRect drawn = twips.rect(0, 0, 19200, 10200);
    fitWindow(this, QRect(drawn.topLeft(), drawn.size().expandedTo(sizeHint())));
    // Empty until reload() reads the book.
    showState();
}

BookWindow::~BookWindow()
{
    delete m_curve;
}

void BookWindow::connectModel()
{
    connect(m_model, &BookModel::changed, this, &BookWindow::showState);
    connect(m_model, &BookModel::noteChanged, this, &BookWindow::showBar);
    connect(m_model, &BookModel::refused, this,
            [this](const QString &message) { say(message, qtext(present::texts::kErrorTitle)); });
    connect(m_model, &BookModel::told, this,
            [this](const QString &message) { say(message, qtext(present::texts::kHintTitle)); });
    connect(m_model, &BookModel::changedOnDisk, this, &BookWindow::onChangedOnDisk);
}

void BookWindow::connectList()
{
    connect(m_view, &BookList::editorClosed, this, &BookWindow::readAgainLater);
    connect(m_view, &BookList::deleteAsked, this, &BookWindow::deleteCurrent);
    connect(m_view, &BookList::undoAsked, this, &BookWindow::undo);
    connect(m_view, &BookList::curveAsked, this, &BookWindow::showCurve);
    connect(m_view, &BookList::menuAsked, this, &BookWindow::showRowMenu);
}

// Above the buttons, what may scroll on a small screen: the entry row, the
// new rates, the bar, the list and its totals. The buttons stay in view.
void BookWindow::buildControls()
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    buildBar(body);
    layout->addWidget(m_bar);
    m_tabs = named(new QTabWidget(body), "bookTabs");
    auto *deposits = new QWidget;
    auto *depositsLayout = new QVBoxLayout(deposits);
    // The list takes the tab's width: fourteen columns want all of it.
    depositsLayout->setContentsMargins(2, 4, 2, 2);
    depositsLayout->addWidget(buildEntry());
    m_view = new BookList(m_model, deposits);
    connectList();
    depositsLayout->addWidget(m_view, 1);
    m_tabs->addTab(deposits, QStringLiteral("存单(&1)"));
    m_offers = new OffersPanel(*m_model);
    connect(m_offers, &OffersPanel::inputEnded, this, &BookWindow::readAgainLater);
    m_tabs->addTab(m_offers, QStringLiteral("新利率(&2)"));
    m_withdrawal = new WithdrawalPanel(*m_model);
    m_tabs->addTab(m_withdrawal, QStringLiteral("我要用钱(&3)"));
    m_banks = new BankPanel(*m_model);
    m_tabs->addTab(m_banks, BankPanel::tabTitle());
    layout->addWidget(m_tabs, 1);
    m_totals = wrappingLabel(body, "totalsLabel");
    layout->addWidget(m_totals);
    m_path = wrappingLabel(body, "pathLabel");
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_path);

    m_body = named(new QScrollArea(this), "Body");
    m_body->setWidgetResizable(true);
    m_body->setFrameShape(QFrame::NoFrame);
    // Tab goes from 返回 back to the tabs, not to the frame around them.
    m_body->setFocusPolicy(Qt::NoFocus);
    m_body->setWidget(body);
    auto *window = new QVBoxLayout(this);
    window->addWidget(m_body, 1);
    buildButtons(window);
    setTabOrders();
    m_bank->setFocus();
}

// What keeps the book or its new rates read-only, and the files' changes
// on disk.
void BookWindow::buildBar(QWidget *body)
{
    m_bar = wrappingLabel(body, "barLabel");
    m_bar->setFrameShape(QFrame::StyledPanel);
    m_bar->setMargin(4);
    m_bar->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_bar->setAutoFillBackground(true);
    QPalette bar = m_bar->palette();
    bar.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xce));
    bar.setColor(QPalette::WindowText, Qt::black);
    m_bar->setPalette(bar);
    m_bar->hide();
}

// The entry row: a new deposit, added by 添加 or Enter; each caption above
// its box.
QWidget *BookWindow::buildEntry()
{
    auto *entry = named(new QGroupBox(QStringLiteral("新存单")), "entryBox");
    EntryRow row(entry);
    const auto field = [&](const char *name, const QString &caption, int ems) {
        QLineEdit *box = row.field(name, caption, ems);
        connect(box, &QLineEdit::returnPressed, this, &BookWindow::addDeposit);
        // Input cleared lets a book changed on disk be read again.
        connect(box, &QLineEdit::textChanged, this, &BookWindow::readAgainLater);
        return box;
    };
    m_bank = field("bankEdit", QStringLiteral("银行或备注(&B)"), 16);
    m_amount = field("amountEdit", QStringLiteral("金额(&M)"), 10);
    m_term = termChooser(entry, "termBox");
    row.place(m_term, QStringLiteral("存期(&T)"), 0);
    m_start = field("startEdit", QStringLiteral("起存日(&D)"), 10);
    m_start->setPlaceholderText(QStringLiteral("2026-03-01"));
    m_rate = field("rateEdit", QStringLiteral("存入利率(&R)"), 8);
    m_rate->setPlaceholderText(QStringLiteral("按利率表"));
    m_auto = named(new QCheckBox(QStringLiteral("自动转存(&U)"), entry), "autoBox");
    row.addAfter(m_auto);
    m_add = named(new QPushButton(QStringLiteral("添加(&A)"), entry), "addButton");
    connect(m_add, &QPushButton::clicked, this, &BookWindow::addDeposit);
    row.addAfter(m_add);
    return entry;
}

void BookWindow::buildButtons(QBoxLayout *layout)
{
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &caption) {
        auto *b = named(new QPushButton(caption, this), name);
        buttons->addWidget(b);
        return b;
    };
    m_delete = button("deleteButton", QStringLiteral("删除(&E)"));
    m_curveButton = button("curveButton", QStringLiteral("曲线(&C)"));
    m_undoButton = button("undoButton", QStringLiteral("撤销(&Z)"));
    m_export = button("exportButton", QStringLiteral("导出(&X)…"));
    // 导出日历: the book's reminders into a calendar file the saver names.
    m_exportCalendar = button("exportCalendarButton", QStringLiteral("导出日历(&O)…"));
    connect(m_exportCalendar, &QPushButton::clicked, this, [this] {
        const QString path = m_desktop.saveFileName(
            this, qtext(present::texts::kCalendarExportTitle),
            QDir::home().filePath(m_model->calendarName()), QStringLiteral("iCalendar (*.ics)"));
        if (!path.isEmpty())
            m_model->exportCalendarTo(path);
    });
    m_openFolder = button("openFolderButton", QStringLiteral("打开所在文件夹(&F)"));
    m_newBook = button("newBookButton", QStringLiteral("新建存单簿(&N)"));
    buttons->addStretch(1);
    m_close = button("closeButton", QStringLiteral("返回"));
    layout->addLayout(buttons);

    connect(m_delete, &QPushButton::clicked, this, &BookWindow::deleteCurrent);
    connect(m_curveButton, &QPushButton::clicked, this, &BookWindow::showCurve);
    connect(m_undoButton, &QPushButton::clicked, this, &BookWindow::undo);
    connect(m_export, &QPushButton::clicked, this, &BookWindow::onExport);
    connect(m_openFolder, &QPushButton::clicked, this, &BookWindow::onOpenFolder);
    connect(m_newBook, &QPushButton::clicked, m_model, &BookModel::startNewBook);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    auto *undoKey = new QShortcut(QKeySequence::Undo, this);
    connect(undoKey, &QShortcut::activated, this, [this] {
        // In a text box Ctrl+Z undoes the typing there.
        if (!qobject_cast<QLineEdit *>(focusWidget()))
            undo();
    });
}

// The tabs, the entry row, the list, the new rates, the buttons.
void BookWindow::setTabOrders()
{
    std::vector<QWidget *> order{m_tabs->tabBar(), m_bank, m_amount, m_term, m_start,
                                 m_rate,           m_auto, m_add,    m_view};
    for (QWidget *w : m_offers->tabOrder())
        order.push_back(w);
    // The other tabs' own controls, each named, in the order they were
    // made, which is theirs; not the parts Qt builds inside them.
    for (QWidget *page : {m_withdrawal, m_banks}) {
        for (QWidget *w : page->findChildren<QWidget *>()) {
            const QString name = w->objectName();
            if ((w->focusPolicy() & Qt::TabFocus) && !name.isEmpty() &&
                !name.startsWith(QLatin1String("qt_")))
                order.push_back(w);
        }
    }
    order.insert(order.end(), {m_delete, m_curveButton, m_undoButton, m_export, m_exportCalendar,
                               m_openFolder, m_newBook, m_close});
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void BookWindow::reload()
{
    m_model->open();
}

// What the saver can change, as the store allows.
void BookWindow::showAccess()
{
    const store::BookStore &store = m_model->store();
    // 撤销 and 用利率表 follow the state shown as well: showState() sets them.
    for (QWidget *w : std::initializer_list<QWidget *>{m_bank, m_amount, m_term, m_start, m_rate,
                                                       m_auto, m_add, m_delete})
        w->setEnabled(store.writable());
    m_newBook->setVisible(m_model->offersNewBook());
}

void BookWindow::showState()
{
    showAccess();
    m_totals->setText(
        qtext(present::bookTotals(m_model->deposits(), m_model->rows(), m_model->unreadLines())));
    m_path->setText(m_model->pathText());
    m_undoButton->setEnabled(m_model->store().writable() && m_model->undoCount() > 0);
    m_curveButton->setEnabled(!m_model->deposits().empty());
    showBar();
    m_offers->showRates();
    // Only a window in sight knows its rows in sight.
    if (isVisible())
        m_view->fitColumns();
}

void BookWindow::showBar()
{
    const QString bar = m_model->barText();
    m_bar->setText(bar);
    m_bar->setVisible(!bar.isEmpty());
}

void BookWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_view->fitColumns();
}

void BookWindow::addDeposit()
{
    const TypedDeposit typed{m_bank->text(),  m_amount->text(), m_term->currentIndex(),
                             m_start->text(), m_rate->text(),   m_auto->isChecked()};
    if (!m_model->add(typed))
        return;
    for (QLineEdit *box : {m_bank, m_amount, m_start, m_rate})
        box->clear();
    m_auto->setChecked(false);
    // The new deposit becomes the current row.
    const int added = int(m_model->deposits().size()) - 1;
    m_view->setCurrentIndex(m_model->index(m_model->rowOf(added), present::kBankColumn));
    m_bank->setFocus();
}

void BookWindow::deleteCurrent()
{
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid())
        m_model->remove(m_model->depositAt(current.row()));
}

void BookWindow::undo()
{
    m_model->undo();
}

void BookWindow::onExport()
{
    const QString suggested = QDir::home().filePath(m_model->exportName());
    const QString path = QFileDialog::getSaveFileName(this, qtext(present::texts::kExportTitle),
                                                      suggested, QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty())
        m_model->exportTo(path);
}

void BookWindow::onOpenFolder()
{
    const store::BookStore &store = m_model->store();
    if (!m_desktop.openFolder(store.bookPath()))
        say(qtext(present::texts::kFolderNotOpened) + QDir::toNativeSeparators(store.folder()),
            qtext(present::texts::kErrorTitle));
}

GainCurveWindow *BookWindow::curveWindow() const
{
    return m_curve;
}

void BookWindow::showCurve()
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return;
    const present::BookCurve made = m_model->curveOf(m_model->depositAt(current.row()));
    if (!m_curve)
        m_curve = new GainCurveWindow;
    m_curve->showCurve(made.curve);
    // Which deposit, at which rates.
    m_curve->setWindowTitle(qtext(made.title));
    m_curve->chart()->setTitles(qtext(made.chartTitle), qtext(present::texts::kRolloverDateAxis),
                                qtext(present::texts::kGainAxis));
    m_curve->show();
    m_curve->raise();
    m_curve->activateWindow();
}

// A row's menu: its curve, and deleting it.
void BookWindow::showRowMenu(const QModelIndex &row, const QPoint &at)
{
    if (!row.isValid())
        return;
    m_view->setCurrentIndex(row);
    auto *menu = named(new QMenu(this), "RowMenu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("曲线(&C)"), this, &BookWindow::showCurve);
    QAction *remove = menu->addAction(QStringLiteral("删除(&E)"), this, &BookWindow::deleteCurrent);
    remove->setEnabled(m_model->store().writable());
    menu->popup(at);
}

// A box modal to this window alone: the saver can still end the program
// from the main window, and the box comes back with this window when it is
// restored.
void BookWindow::say(const QString &text, const QString &title)
{
    m_desktop.showWindowMessage(this, text, title);
}

bool BookWindow::holdsUnsavedInput() const
{
    for (const QLineEdit *box : {m_bank, m_amount, m_start, m_rate}) {
        if (!box->text().isEmpty())
            return true;
    }
    return m_view->editing() || m_offers->holdsUnsavedInput();
}

void BookWindow::onChangedOnDisk()
{
    if (holdsUnsavedInput())
        m_model->holdReadAgain();
    else
        m_model->readAgain(qtext(present::texts::kBookChangedOnDisk));
}

// Once the step that ends the input is done.
void BookWindow::readAgainLater()
{
    QTimer::singleShot(0, this, &BookWindow::readAgainIfPending);
}

void BookWindow::readAgainIfPending()
{
    if (m_model->readAgainPending() && !holdsUnsavedInput())
        m_model->readAgain(qtext(present::texts::kBookChangedOnDisk));
}

void BookWindow::closeEvent(QCloseEvent *event)
{
    if (m_curve)
        m_curve->close();
    event->accept();
    discardWhenIdle(this);
}

} // namespace ui
