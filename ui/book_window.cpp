// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/book_window.h"

#include "calc/book_file.h"
#include "calc/texts.h"
#include "ratedata/value_text.h"
#include "ui/closing.h"
#include "ui/desktop.h"
#include "ui/look.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <numeric>

namespace ui {

namespace {

// The columns the saver edits in the list: what she typed.
bool editable(int column)
{
    return column <= calc::kRateColumn;
}

// A number as the saver would type it again.
QString typedNumber(double value)
{
    return QString::number(value, 'g', 15);
}

// The 存期 column is edited with the list of terms.
class TermDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        if (index.column() != calc::kTermColumn)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        for (const calc::Term &term : calc::kTerms)
            box->addItem(term.caption.toString());
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setCurrentText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor))
            model->setData(index, box->currentText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

// The book's rows for the list, in the order of the sorted column: their
// texts and what the saver typed for editing, each asked of the window when
// the list needs it, so that a long book shows as fast as its first screen.
// Rows sort by the window's comparison of their values, not their texts.
// Edits go to the window, which takes or refuses them. Rows and columns
// that the window is told of are deposits, in the book's order.
class BookModel : public QAbstractTableModel
{
public:
    struct Source
    {
        std::function<QStringList(int deposit)> texts;
        std::function<QString(int deposit, int column)> typed;
        std::function<bool(int deposit, int column, const QString &text)> edit;
        std::function<bool(int left, int right, int column)> less;
    };

    BookModel(Source source, QObject *parent)
        : QAbstractTableModel(parent)
        , m_source(std::move(source))
        , m_headers(calc::bookHeaders())
    {
    }

    void setRowCount(int rows)
    {
        beginResetModel();
        m_texts = QList<QStringList>(rows);
        arrange();
        endResetModel();
    }
    void setEditable(bool editable) { m_editable = editable; }
    // The deposit shown in a row, and the row that shows a deposit.
    [[nodiscard]] int depositAt(int row) const { return m_order[std::size_t(row)]; }
    [[nodiscard]] int rowOf(int deposit) const { return m_rowOf[std::size_t(deposit)]; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_texts.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : calc::kBookColumns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int deposit = depositAt(index.row());
        const int column = index.column();
        switch (role) {
        case Qt::DisplayRole:
            return textsOf(deposit)[column];
        case Qt::EditRole:
            return editable(column) ? m_source.typed(deposit, column) : textsOf(deposit)[column];
        case Qt::TextAlignmentRole:
            return column == calc::kBankColumn || column == calc::kVerdictColumn
                       ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        const int deposit = depositAt(index.row());
        if (value.toString() == m_source.typed(deposit, index.column()))
            return false;
        return m_source.edit(deposit, index.column(), value.toString());
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (m_editable && editable(index.column()))
            flags |= Qt::ItemIsEditable;
        return flags;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_headers.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The current and selected rows stay on their deposits.
    void sort(int column, Qt::SortOrder order) override
    {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        std::vector<int> deposits;
        deposits.reserve(std::size_t(before.size()));
        for (const QModelIndex &index : before)
            deposits.push_back(depositAt(index.row()));
        m_sortColumn = column;
        m_sortOrder = order;
        arrange();
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            after.append(index(rowOf(deposits[std::size_t(i)]), before[i].column()));
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    const QStringList &textsOf(int deposit) const
    {
        QStringList &texts = m_texts[deposit];
        if (texts.isEmpty())
            texts = m_source.texts(deposit);
        return texts;
    }
    // The rows in the sorted column's order; rows of equal values keep the
    // book's order, either way.
    void arrange()
    {
        m_order.resize(std::size_t(m_texts.size()));
        std::iota(m_order.begin(), m_order.end(), 0);
        if (m_sortColumn >= 0) {
            std::stable_sort(m_order.begin(), m_order.end(), [this](int a, int b) {
                return m_sortOrder == Qt::AscendingOrder ? m_source.less(a, b, m_sortColumn)
                                                         : m_source.less(b, a, m_sortColumn);
            });
        }
        m_rowOf.resize(m_order.size());
        for (std::size_t row = 0; row < m_order.size(); ++row)
            m_rowOf[std::size_t(m_order[row])] = int(row);
    }

    Source m_source;
    QStringList m_headers;
    mutable QList<QStringList> m_texts; // by deposit, each made when first shown
    std::vector<int> m_order;           // the deposit of each row
    std::vector<int> m_rowOf;           // the row of each deposit
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_editable = true;
};

BookWindow::BookWindow(const ratedata::RateGrid &rates, calc::BookStore &store, Desktop &desktop,
                       QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_rates(rates)
    , m_store(store)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(calc::texts::kBookTitle);
    setFont(songti(10.5, false));
    buildControls();
    const Twips twips = Twips::of(this);
    const QRect drawn = twips.rect(600, 600, 16800, 9600);
    placeWindow(this, QRect(drawn.topLeft(), drawn.size().expandedTo(sizeHint())));
    // Empty until reload() reads the book.
    showState();
}

// The new rates' boxes lose the focus as the window goes: what they say
// then is not taken.
BookWindow::~BookWindow()
{
    for (std::size_t i = 0; i < m_offerRate.size(); ++i) {
        disconnect(m_offerRate[i], nullptr, this, nullptr);
        disconnect(m_offerBank[i], nullptr, this, nullptr);
    }
}

void BookWindow::buildControls()
{
    auto *layout = new QVBoxLayout(this);

    // The entry row: a new deposit, added by 添加 or Enter.
    auto *entry = named(new QGroupBox(QStringLiteral("新存单"), this), "Frame1");
    auto *entryLayout = new QHBoxLayout(entry);
    const auto field = [&](const char *name, const QString &caption, int ems) {
        auto *label = new QLabel(caption, entry);
        auto *box = named(new QLineEdit(entry), name);
        box->setMinimumWidth(ems * fontMetrics().horizontalAdvance(u'0'));
        label->setBuddy(box);
        entryLayout->addWidget(label);
        entryLayout->addWidget(box, 1);
        connect(box, &QLineEdit::returnPressed, this, &BookWindow::addDeposit);
        return box;
    };
    m_bank = field("Text1", QStringLiteral("银行或备注(&B)"), 16);
    m_amount = field("Text2", QStringLiteral("金额(&M)"), 10);
    auto *termLabel = new QLabel(QStringLiteral("存期(&T)"), entry);
    m_term = named(new QComboBox(entry), "Combo1");
    for (const calc::Term &term : calc::kTerms)
        m_term->addItem(term.caption.toString());
    m_term->setCurrentIndex(2);
    termLabel->setBuddy(m_term);
    entryLayout->addWidget(termLabel);
    entryLayout->addWidget(m_term);
    m_start = field("Text3", QStringLiteral("起存日(&D)"), 10);
    m_start->setPlaceholderText(QStringLiteral("2026-03-01"));
    m_rate = field("Text4", QStringLiteral("存入利率(&R)"), 8);
    m_rate->setPlaceholderText(QStringLiteral("按利率表"));
    m_add = named(new QPushButton(QStringLiteral("添加(&A)"), entry), "Command1");
    connect(m_add, &QPushButton::clicked, this, &BookWindow::addDeposit);
    entryLayout->addWidget(m_add);
    layout->addWidget(entry);

    // The new rates: today's table, or an offer the saver typed, a column
    // for 活期 and each term.
    auto *offers = named(new QGroupBox(QStringLiteral("新利率"), this), "Frame2");
    auto *grid = new QGridLayout(offers);
    grid->addWidget(new QLabel(QStringLiteral("利率"), offers), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("银行或来源"), offers), 2, 0);
    for (std::size_t i = 0; i < m_offerRate.size(); ++i) {
        const int column = int(i) + 1;
        auto *caption = new QLabel(calc::newRateName(i), offers);
        caption->setAlignment(Qt::AlignCenter);
        auto *rate = new QLineEdit(offers);
        rate->setObjectName(QStringLiteral("Rate%1").arg(i));
        rate->setAccessibleName(calc::newRateName(i) + QStringLiteral("新利率"));
        caption->setBuddy(rate);
        auto *bank = new QLineEdit(offers);
        bank->setObjectName(QStringLiteral("Bank%1").arg(i));
        bank->setAccessibleName(calc::newRateName(i) + QStringLiteral("新利率的银行"));
        bank->setMinimumWidth(11 * fontMetrics().horizontalAdvance(u'0'));
        auto *reset = new QPushButton(QStringLiteral("用利率表"), offers);
        reset->setObjectName(QStringLiteral("Reset%1").arg(i));
        grid->addWidget(caption, 0, column);
        grid->addWidget(rate, 1, column);
        grid->addWidget(bank, 2, column);
        grid->addWidget(reset, 3, column);
        grid->setColumnStretch(column, 1);
        m_offerRate[i] = rate;
        m_offerBank[i] = bank;
        m_offerReset[i] = reset;
        connect(rate, &QLineEdit::editingFinished, this, [this, i] { commitOffer(i); });
        connect(bank, &QLineEdit::editingFinished, this, [this, i] { commitOffer(i); });
        connect(reset, &QPushButton::clicked, this, [this, i] { resetOffer(i); });
    }
    layout->addWidget(offers);

    m_model = new BookModel(
        {[this](int deposit) {
             return calc::bookRowTexts(calc::RateHistory(m_rates), m_deposits[std::size_t(deposit)],
                                       m_rows[std::size_t(deposit)]);
         },
         [this](int deposit, int column) { return typedText(deposit, column); },
         [this](int deposit, int column, const QString &text) {
             return editCell(deposit, column, text);
         },
         [this](int left, int right, int column) { return sortsBefore(left, right, column); }},
        this);
    m_view = named(new QTableView(this), "Grid1");
    m_view->setModel(m_model);
    m_view->setItemDelegate(new TermDelegate(m_view));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_view->setTabKeyNavigation(false);
    m_view->setSortingEnabled(true);
    m_view->sortByColumn(calc::kMaturityColumn, Qt::AscendingOrder);
    m_view->verticalHeader()->hide();
    // Columns fit the rows in sight, not all of a long book: once as the
    // window shows and after each change, and the saver may
    // widen one in between.
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_view->horizontalHeader()->setResizeContentsPrecision(0);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->installEventFilter(this);
    layout->addWidget(m_view, 1);
    m_totals = named(new QLabel(this), "Label2");
    layout->addWidget(m_totals);

    m_path = named(new QLabel(this), "Label1");
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_path->setWordWrap(true);
    layout->addWidget(m_path);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &caption) {
        auto *b = named(new QPushButton(caption, this), name);
        buttons->addWidget(b);
        return b;
    };
    m_delete = button("Command2", QStringLiteral("删除(&E)"));
    m_undoButton = button("Command3", QStringLiteral("撤销(&Z)"));
    m_export = button("Command4", QStringLiteral("导出(&X)…"));
    m_openFolder = button("Command5", QStringLiteral("打开所在文件夹(&F)"));
    m_newBook = button("Command6", QStringLiteral("新建存单簿(&N)"));
    buttons->addStretch(1);
    m_close = button("Command7", QStringLiteral("返回"));
    layout->addLayout(buttons);

    connect(m_delete, &QPushButton::clicked, this, &BookWindow::deleteCurrent);
    connect(m_undoButton, &QPushButton::clicked, this, &BookWindow::undo);
    connect(m_export, &QPushButton::clicked, this, &BookWindow::onExport);
    connect(m_openFolder, &QPushButton::clicked, this, &BookWindow::onOpenFolder);
    connect(m_newBook, &QPushButton::clicked, this, &BookWindow::onNewBook);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    auto *undoKey = new QShortcut(QKeySequence::Undo, this);
    connect(undoKey, &QShortcut::activated, this, [this] {
        // In a text box Ctrl+Z undoes the typing there.
        if (!qobject_cast<QLineEdit *>(focusWidget()))
            undo();
    });

    // The entry row, the new rates, the list, the buttons.
    QWidget *order[] = {m_bank, m_amount, m_term, m_start, m_rate, m_add};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // A new rate is typed with its bank: each term's column top to bottom.
    QWidget *previous = m_add;
    for (std::size_t i = 0; i < m_offerRate.size(); ++i) {
        for (QWidget *next :
             std::initializer_list<QWidget *>{m_offerRate[i], m_offerBank[i], m_offerReset[i]}) {
            setTabOrder(previous, next);
            previous = next;
        }
    }
    for (QWidget *next : std::initializer_list<QWidget *>{m_view, m_delete, m_undoButton, m_export,
                                                          m_openFolder, m_newBook, m_close}) {
        setTabOrder(previous, next);
        previous = next;
    }
    m_bank->setFocus();
}

// The book as the store read it, with nothing to undo.
void BookWindow::showStore()
{
    m_deposits = m_store.deposits();
    m_newRates = m_store.newRates();
    m_undo.clear();
    recompute();
    setWritable(m_store.writable());
    showState();
}

void BookWindow::reload()
{
    m_store.open();
    showStore();
    if (m_store.access() == calc::BookStore::Access::InUse) {
        say(calc::texts::kBookInUse, calc::texts::kHintTitle);
    } else if (!m_store.bookProblems().empty() || !m_store.newRatesProblems().empty()) {
        const bool book = !m_store.bookProblems().empty();
        const calc::FileProblem &problem =
            book ? m_store.bookProblems().front() : m_store.newRatesProblems().front();
        const QString file =
            QDir::toNativeSeparators(book ? m_store.bookPath() : m_store.newRatesPath());
        const QString line = problem.line > 0 ? calc::texts::bookLine(QFileInfo(file).fileName(),
                                                                      problem.line, problem.what)
                                              : problem.what;
        say(calc::texts::kBookUnreadable + file + u'\n' + line + u'\n' +
                calc::texts::kBookUnreadableHint,
            calc::texts::kErrorTitle);
    }
}

void BookWindow::setWritable(bool writable)
{
    // 撤销 and 用利率表 follow the state shown as well: showState() sets them.
    for (QWidget *w : std::initializer_list<QWidget *>{m_bank, m_amount, m_term, m_start, m_rate,
                                                       m_add, m_delete})
        w->setEnabled(writable);
    for (std::size_t i = 0; i < m_offerRate.size(); ++i) {
        m_offerRate[i]->setReadOnly(!m_store.offersWritable());
        m_offerBank[i]->setReadOnly(!m_store.offersWritable());
    }
    m_model->setEditable(writable);
    m_newBook->setVisible(m_store.access() != calc::BookStore::Access::InUse &&
                          (!m_store.bookProblems().empty() || !m_store.newRatesProblems().empty()));
}

void BookWindow::recompute()
{
    const calc::RateHistory history(m_rates);
    m_rows = calc::bookRows(calc::BookDay(history, m_newRates, m_desktop.today()), m_deposits);
}

bool BookWindow::sortsBefore(int left, int right, int column) const
{
    const calc::BookDeposit &a = m_deposits[std::size_t(left)];
    const calc::BookDeposit &b = m_deposits[std::size_t(right)];
    const calc::BookRow &ra = m_rows[std::size_t(left)];
    const calc::BookRow &rb = m_rows[std::size_t(right)];
    // What is not known sorts first.
    const auto lowest = std::numeric_limits<double>::lowest();
    const auto number = [&](std::optional<double> x, std::optional<double> y) {
        return x.value_or(lowest) < y.value_or(lowest);
    };
    switch (column) {
    case calc::kBankColumn:
        return QString::localeAwareCompare(a.bank, b.bank) < 0;
    case calc::kAmountColumn:
        return a.amount < b.amount;
    case calc::kTermColumn:
        return a.term->days < b.term->days;
    case calc::kStartColumn:
        return a.start < b.start;
    case calc::kRateColumn:
        return number(ra.depositRate, rb.depositRate);
    case calc::kMaturityColumn:
        return ra.maturity < rb.maturity;
    case calc::kInterestColumn:
        return number(ra.interestAtMaturity, rb.interestAtMaturity);
    case calc::kRolledOverColumn:
        return number(ra.interestRolledOver, rb.interestRolledOver);
    case calc::kGainColumn:
        return number(ra.gainToday, rb.gainToday);
    case calc::kVerdictColumn:
        return int(ra.verdict) < int(rb.verdict);
    case calc::kLastDayColumn:
        return ra.lastDayToRollOver.value_or(QDate(1, 1, 1)) <
               rb.lastDayToRollOver.value_or(QDate(1, 1, 1));
    default:
        return ra.daysLeft < rb.daysLeft;
    }
}

QString BookWindow::typedText(int row, int column) const
{
    const calc::BookDeposit &d = m_deposits[std::size_t(row)];
    switch (column) {
    case calc::kBankColumn:
        return d.bank;
    case calc::kAmountColumn:
        return typedNumber(d.amount);
    case calc::kTermColumn:
        return d.term->caption.toString();
    case calc::kStartColumn:
        return ratedata::dateText(d.start);
    case calc::kRateColumn:
        return d.rate ? typedNumber(*d.rate) : QString();
    default:
        return {};
    }
}

void BookWindow::showState()
{
    const QModelIndex current = m_view->currentIndex();
    m_model->setRowCount(int(m_deposits.size()));
    if (current.isValid() && m_model->rowCount() > 0)
        m_view->setCurrentIndex(
            m_model->index(std::min(current.row(), m_model->rowCount() - 1), current.column()));
    m_totals->setText(calc::bookTotals(m_deposits, m_rows));
    m_path->setText(QStringLiteral("存单簿文件：") + QDir::toNativeSeparators(m_store.bookPath()));
    m_undoButton->setEnabled(m_store.writable() && !m_undo.empty());
    showNewRates();
    // Only a window in sight knows its rows in sight.
    if (isVisible())
        fitColumns();
}

void BookWindow::fitColumns()
{
    // The last column fills the rest of the list's width.
    for (int c = 0; c + 1 < calc::kBookColumns; ++c)
        m_view->resizeColumnToContents(c);
}

void BookWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitColumns();
}

void BookWindow::showNewRates()
{
    const calc::RateHistory history(m_rates);
    const QDate today = m_desktop.today();
    for (std::size_t i = 0; i < m_offerRate.size(); ++i) {
        const int row = int(i) + 1;
        const calc::NewRate rate = calc::newRate(history, m_newRates, row, today);
        m_offerRate[i]->setText(rate.rate ? calc::rateText(*rate.rate) : QString());
        if (rate.offered) {
            m_offerBank[i]->setText(rate.bank);
            m_offerBank[i]->setPlaceholderText(QString());
        } else {
            m_offerBank[i]->clear();
            m_offerBank[i]->setPlaceholderText(
                rate.tableDate ? calc::texts::tableName(*rate.tableDate) : QString());
        }
        m_offerReset[i]->setEnabled(rate.offered && m_store.offersWritable());
    }
}

bool BookWindow::save(const State &state)
{
    const auto error = m_store.save(state.deposits, state.newRates);
    if (error)
        say(calc::texts::kBookNotSaved + *error + u'\n' + calc::texts::kBookKeptAsItWas,
            calc::texts::kErrorTitle);
    return !error;
}

bool BookWindow::apply(State next)
{
    State previous{m_deposits, m_newRates};
    if (!save(next)) {
        showState();
        return false;
    }
    m_undo.push_back(std::move(previous));
    take(std::move(next));
    return true;
}

void BookWindow::take(State state)
{
    m_deposits = std::move(state.deposits);
    m_newRates = state.newRates;
    recompute();
    showState();
}

void BookWindow::addDeposit()
{
    if (!m_store.writable())
        return;
    const QDate today = m_desktop.today();
    if (const auto bad =
            calc::badDepositInput(m_amount->text(), m_start->text(), m_rate->text(), today)) {
        say(*bad, calc::texts::kErrorTitle);
        return;
    }
    calc::BookDeposit deposit;
    deposit.bank = m_bank->text().trimmed();
    deposit.amount = *calc::readBookAmount(m_amount->text());
    deposit.term = &calc::kTerms.at(std::size_t(std::max(0, m_term->currentIndex())));
    deposit.start = *calc::readBookDate(m_start->text());
    if (!m_rate->text().trimmed().isEmpty())
        deposit.rate = calc::readBookRate(m_rate->text());
    State next{m_deposits, m_newRates};
    next.deposits.push_back(deposit);
    if (!apply(std::move(next)))
        return;
    for (QLineEdit *box : {m_bank, m_amount, m_start, m_rate})
        box->clear();
    // The new deposit becomes the current row.
    const int added = int(m_deposits.size()) - 1;
    m_view->setCurrentIndex(m_model->index(m_model->rowOf(added), calc::kBankColumn));
    m_bank->setFocus();
}

void BookWindow::deleteCurrent()
{
    const QModelIndex current = m_view->currentIndex();
    if (!m_store.writable() || !current.isValid())
        return;
    State next{m_deposits, m_newRates};
    next.deposits.erase(next.deposits.begin() + m_model->depositAt(current.row()));
    apply(std::move(next));
}

void BookWindow::undo()
{
    if (!m_store.writable() || m_undo.empty())
        return;
    State previous = m_undo.back();
    if (!save(previous))
        return;
    m_undo.pop_back();
    take(std::move(previous));
}

bool BookWindow::editCell(int deposit, int column, const QString &text)
{
    if (!m_store.writable() || deposit < 0 || std::size_t(deposit) >= m_deposits.size())
        return false;
    calc::BookDeposit edited = m_deposits[std::size_t(deposit)];
    const QString typed = text.trimmed();
    std::optional<QString> bad;
    switch (column) {
    case calc::kBankColumn:
        edited.bank = typed;
        break;
    case calc::kAmountColumn:
        if (const auto amount = calc::readBookAmount(typed))
            edited.amount = *amount;
        else
            bad = calc::texts::kBadAmount;
        break;
    case calc::kTermColumn:
        edited.term = calc::termOfCaption(typed);
        if (!edited.term)
            bad = calc::texts::kBadTerm;
        break;
    case calc::kStartColumn:
        if (const auto start = calc::readBookDate(typed)) {
            edited.start = *start;
            if (*start > m_desktop.today())
                bad = calc::texts::kFutureStart;
        } else {
            bad = calc::texts::kBadStart;
        }
        break;
    case calc::kRateColumn:
        // An empty rate is the table's.
        edited.rate.reset();
        if (!typed.isEmpty()) {
            edited.rate = calc::readBookRate(typed);
            if (!edited.rate)
                bad = calc::texts::kBadRate;
        }
        break;
    default:
        return false;
    }
    if (bad) {
        say(*bad, calc::texts::kErrorTitle);
        return false;
    }
    if (edited == m_deposits[std::size_t(deposit)])
        return false;
    State next{m_deposits, m_newRates};
    next.deposits[std::size_t(deposit)] = edited;
    return apply(std::move(next));
}

void BookWindow::commitOffer(std::size_t index)
{
    if (m_committing || !m_store.offersWritable())
        return;
    // A message box takes the focus from the box, which then finishes again.
    const QScopedValueRollback committing(m_committing, true);
    const calc::RateHistory history(m_rates);
    const int row = int(index) + 1;
    const calc::NewRate current = calc::newRate(history, m_newRates, row, m_desktop.today());
    const QString rateTyped = m_offerRate[index]->text().trimmed();
    const QString bankTyped = m_offerBank[index]->text().trimmed();
    const QString currentText = current.rate ? calc::rateText(*current.rate) : QString();

    std::optional<calc::Offer> offer = m_newRates.offers[index];
    if (rateTyped.isEmpty() && bankTyped.isEmpty()) {
        offer.reset(); // cleared: the table again
    } else if (rateTyped == currentText && bankTyped == (current.offered ? current.bank : "")) {
        return; // nothing changed
    } else if (const auto rate = calc::readBookRate(rateTyped)) {
        offer = calc::Offer{*rate, bankTyped};
    } else {
        say(calc::texts::kBadRate, calc::texts::kErrorTitle);
        showNewRates();
        return;
    }
    if (!(offer == m_newRates.offers[index])) {
        State next{m_deposits, m_newRates};
        next.newRates.offers[index] = offer;
        apply(std::move(next));
    }
    showNewRates();
}

void BookWindow::resetOffer(std::size_t index)
{
    if (!m_store.offersWritable() || !m_newRates.offers[index])
        return;
    State next{m_deposits, m_newRates};
    next.newRates.offers[index].reset();
    apply(std::move(next));
    m_offerRate[index]->setFocus();
}

void BookWindow::exportTo(const QString &path)
{
    const calc::RateHistory history(m_rates);
    QList<QStringList> rows;
    // In the order the list shows them.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const int i = m_model->depositAt(r);
        rows.append(
            calc::bookRowTexts(history, m_deposits[std::size_t(i)], m_rows[std::size_t(i)]));
    }
    if (const auto error = calc::writeWhole(path, calc::csvFile(calc::bookHeaders(), rows)))
        say(calc::texts::kNotExported + *error, calc::texts::kErrorTitle);
}

void BookWindow::onExport()
{
    const QString suggested = QDir::home().filePath(
        QStringLiteral("存单簿-") + ratedata::dateText(m_desktop.today()) + QStringLiteral(".csv"));
    const QString path = QFileDialog::getSaveFileName(this, calc::texts::kExportTitle, suggested,
                                                      QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty())
        exportTo(path);
}

void BookWindow::onOpenFolder()
{
    if (!m_desktop.openFolder(m_store.bookPath()))
        say(calc::texts::kFolderNotOpened + QDir::toNativeSeparators(m_store.folder()),
            calc::texts::kErrorTitle);
}

void BookWindow::onNewBook()
{
    const calc::BookStore::Renamed renamed = m_store.startNewBook(m_desktop.today());
    if (renamed.error) {
        say(calc::texts::kBookNotSaved + *renamed.error, calc::texts::kErrorTitle);
        return;
    }
    showStore();
    if (!renamed.newName.isEmpty())
        say(calc::texts::kOldBookRenamed + renamed.newName, calc::texts::kHintTitle);
}

void BookWindow::say(const QString &text, const QString &title)
{
    m_desktop.showMessage(this, text, title);
}

// Delete in the list deletes the current deposit, Ctrl+Z undoes, and Enter
// edits the current cell.
bool BookWindow::eventFilter(QObject *watched, QEvent *event)
{
    // While a cell is edited, its keys go to the editor, not the list.
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        if (keyEvent->matches(QKeySequence::Undo)) {
            undo();
            return true;
        }
        if (key == Qt::Key_Delete) {
            deleteCurrent();
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_view->currentIndex().isValid()) {
            m_view->edit(m_view->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BookWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    discardWhenIdle(this);
}

} // namespace ui
