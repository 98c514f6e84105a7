// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/book_window.h"

#include "calc/book_file.h"
#include "calc/book_view.h"
#include "calc/texts.h"
#include "ratedata/value_text.h"
#include "ui/chart.h"
#include "ui/closing.h"
#include "ui/desktop.h"
#include "ui/gain_curve_window.h"
#include "ui/look.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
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

// A line of words that wraps at the window's width and never widens it.
QLabel *wrappingLabel(QWidget *parent, const char *name)
{
    auto *label = named(new QLabel(parent), name);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// The 存期 column is edited with the list of terms. The delegate knows
// whether a cell is being edited, and says when its editor goes.
class CellDelegate : public QStyledItemDelegate
{
public:
    CellDelegate(std::function<void()> closed, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_closed(std::move(closed))
    {
    }

    [[nodiscard]] bool editing() const { return m_editors > 0; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        ++m_editors;
        if (index.column() != calc::kTermColumn)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        for (const calc::Term &term : calc::kTerms)
            box->addItem(term.caption.toString());
        return box;
    }
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        --m_editors;
        QStyledItemDelegate::destroyEditor(editor, index);
        m_closed();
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

private:
    std::function<void()> m_closed;
    mutable int m_editors = 0;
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
    , m_watcher(new QFileSystemWatcher(this))
    , m_filesSettle(new QTimer(this))
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(calc::texts::kBookTitle);
    setFont(songti(10.5, false));
    buildControls();
    // A file that another program writes in steps is read once it is done.
    m_filesSettle->setSingleShot(true);
    m_filesSettle->setInterval(250);
    const auto settle = [this] { m_filesSettle->start(); };
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, settle);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, settle);
    connect(m_filesSettle, &QTimer::timeout, this, &BookWindow::onFilesChanged);
    // As drawn, or as large as the controls ask, as far as the screen allows:
    // on a smaller screen the list is shorter, and the window scrolls above
    // its buttons.
    const Twips twips = Twips::of(this);
    const QRect drawn = twips.rect(600, 600, 16800, 9600);
    fitWindow(this, QRect(drawn.topLeft(), drawn.size().expandedTo(sizeHint())));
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
    delete m_curve;
}

// Above the buttons, what may scroll on a small screen: the entry row, the
// new rates, the bar, the list and its totals. The buttons stay in view.
void BookWindow::buildControls()
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildEntry());
    layout->addWidget(buildOffers());
    // What keeps the book or its new rates read-only, and the files'
    // changes on disk.
    m_bar = wrappingLabel(body, "Label3");
    m_bar->setFrameShape(QFrame::StyledPanel);
    m_bar->setMargin(4);
    m_bar->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_bar->setAutoFillBackground(true);
    QPalette bar = m_bar->palette();
    bar.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xce));
    bar.setColor(QPalette::WindowText, Qt::black);
    m_bar->setPalette(bar);
    m_bar->hide();
    layout->addWidget(m_bar);
    buildList();
    layout->addWidget(m_view, 1);
    m_totals = wrappingLabel(body, "Label2");
    layout->addWidget(m_totals);
    m_path = wrappingLabel(body, "Label1");
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_path);

    m_body = named(new QScrollArea(this), "Body");
    m_body->setWidgetResizable(true);
    m_body->setFrameShape(QFrame::NoFrame);
    m_body->setWidget(body);
    auto *window = new QVBoxLayout(this);
    window->addWidget(m_body, 1);
    buildButtons(window);
    setTabOrders();
    m_bank->setFocus();
}

// The entry row: a new deposit, added by 添加 or Enter; each caption above
// its box.
QWidget *BookWindow::buildEntry()
{
    auto *entry = named(new QGroupBox(QStringLiteral("新存单")), "Frame1");
    auto *grid = new QGridLayout(entry);
    int column = 0;
    const auto place = [&](QWidget *box, const QString &caption, int ems) {
        auto *label = new QLabel(caption, entry);
        label->setBuddy(box);
        box->setMinimumWidth(ems * fontMetrics().horizontalAdvance(u'0'));
        grid->addWidget(label, 0, column);
        grid->addWidget(box, 1, column);
        grid->setColumnStretch(column, ems);
        ++column;
    };
    const auto field = [&](const char *name, const QString &caption, int ems) {
        auto *box = named(new QLineEdit(entry), name);
        place(box, caption, ems);
        connect(box, &QLineEdit::returnPressed, this, &BookWindow::addDeposit);
        // Input cleared lets a book changed on disk be read again.
        connect(box, &QLineEdit::textChanged, this,
                [this] { QTimer::singleShot(0, this, &BookWindow::readAgainIfPending); });
        return box;
    };
    m_bank = field("Text1", QStringLiteral("银行或备注(&B)"), 16);
    m_amount = field("Text2", QStringLiteral("金额(&M)"), 10);
    m_term = named(new QComboBox(entry), "Combo1");
    for (const calc::Term &term : calc::kTerms)
        m_term->addItem(term.caption.toString());
    m_term->setCurrentIndex(2);
    place(m_term, QStringLiteral("存期(&T)"), 0);
    m_start = field("Text3", QStringLiteral("起存日(&D)"), 10);
    m_start->setPlaceholderText(QStringLiteral("2026-03-01"));
    m_rate = field("Text4", QStringLiteral("存入利率(&R)"), 8);
    m_rate->setPlaceholderText(QStringLiteral("按利率表"));
    m_add = named(new QPushButton(QStringLiteral("添加(&A)"), entry), "Command1");
    connect(m_add, &QPushButton::clicked, this, &BookWindow::addDeposit);
    grid->addWidget(m_add, 1, column);
    return entry;
}

// The new rates: today's table, or an offer the saver typed, a column for
// 活期 and each term.
QWidget *BookWindow::buildOffers()
{
    auto *offers = named(new QGroupBox(QStringLiteral("新利率")), "Frame2");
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
        const auto finished = [this, i] {
            commitOffer(i);
            QTimer::singleShot(0, this, &BookWindow::readAgainIfPending);
        };
        connect(rate, &QLineEdit::editingFinished, this, finished);
        connect(bank, &QLineEdit::editingFinished, this, finished);
        connect(reset, &QPushButton::clicked, this, [this, i] { resetOffer(i); });
    }
    return offers;
}

void BookWindow::buildList()
{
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
    m_view = named(new QTableView, "Grid1");
    m_view->setModel(m_model);
    m_view->setItemDelegate(new CellDelegate(
        [this] { QTimer::singleShot(0, this, &BookWindow::readAgainIfPending); }, m_view));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_view->setTabKeyNavigation(false);
    m_view->setSortingEnabled(true);
    m_view->sortByColumn(calc::kMaturityColumn, Qt::AscendingOrder);
    m_view->verticalHeader()->hide();
    // The list takes the height the rest leaves, down to a few rows in
    // sight on a small screen; only then does the window scroll.
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_view->setMinimumHeight(5 * m_view->verticalHeader()->defaultSectionSize());
    // Columns fit the rows in sight, not all of a long book: once as the
    // window shows and after each change, and the saver may widen one in
    // between. Where they are wider than the list, it scrolls sideways.
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_view->horizontalHeader()->setResizeContentsPrecision(0);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
}

void BookWindow::buildButtons(QBoxLayout *layout)
{
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &caption) {
        auto *b = named(new QPushButton(caption, this), name);
        buttons->addWidget(b);
        return b;
    };
    m_delete = button("Command2", QStringLiteral("删除(&E)"));
    m_curveButton = button("Command8", QStringLiteral("曲线(&C)"));
    m_undoButton = button("Command3", QStringLiteral("撤销(&Z)"));
    m_export = button("Command4", QStringLiteral("导出(&X)…"));
    m_openFolder = button("Command5", QStringLiteral("打开所在文件夹(&F)"));
    m_newBook = button("Command6", QStringLiteral("新建存单簿(&N)"));
    buttons->addStretch(1);
    m_close = button("Command7", QStringLiteral("返回"));
    layout->addLayout(buttons);

    connect(m_delete, &QPushButton::clicked, this, &BookWindow::deleteCurrent);
    connect(m_curveButton, &QPushButton::clicked, this, &BookWindow::showCurve);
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
}

// The entry row, the new rates, the list, the buttons.
void BookWindow::setTabOrders()
{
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
    for (QWidget *next :
         std::initializer_list<QWidget *>{m_view, m_delete, m_curveButton, m_undoButton, m_export,
                                          m_openFolder, m_newBook, m_close}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

// The book as the store read it, with nothing to undo.
void BookWindow::showStore()
{
    m_deposits = m_store.deposits();
    m_newRates = m_store.newRates();
    m_undo.clear();
    m_readAgainPending = false;
    watchFiles();
    recompute();
    setWritable(m_store.writable());
    showState();
}

void BookWindow::reload()
{
    m_store.open();
    m_changeNote.clear();
    showStore();
    // A book that opens read-only says so once; the bar above the list
    // names every line that did not read, also of the offers' file alone,
    // which leaves the book writable.
    if (m_store.access() == calc::BookStore::Access::InUse) {
        say(calc::texts::kBookInUse, calc::texts::kHintTitle);
    } else if (!m_store.bookProblems().empty()) {
        const calc::FileProblem &problem = m_store.bookProblems().front();
        const QString file = QDir::toNativeSeparators(m_store.bookPath());
        const QString line = problem.line > 0
                                 ? calc::texts::bookLine(fileName(file), problem.line, problem.what)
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
    // Boxes that cannot be changed look so.
    const bool offers = m_store.offersWritable();
    for (std::size_t i = 0; i < m_offerRate.size(); ++i) {
        for (QLineEdit *box : {m_offerRate[i], m_offerBank[i]}) {
            box->setReadOnly(!offers);
            box->setEnabled(offers);
        }
    }
    m_model->setEditable(writable);
    m_newBook->setVisible(m_store.access() != calc::BookStore::Access::InUse &&
                          (!m_store.bookProblems().empty() || !m_store.newRatesProblems().empty()));
}

void BookWindow::recompute()
{
    const calc::RateHistory history(m_rates);
    m_rowsDay = m_desktop.today();
    m_rows = calc::bookRows(calc::BookDay(history, m_newRates, m_rowsDay), m_deposits);
}

void BookWindow::refreshAfter(const Change &change)
{
    // A deposit added, removed or edited on the day the rows were worked
    // out changes its own row alone; new rates or a new day change them all.
    const calc::RateHistory history(m_rates);
    const calc::BookDay day(history, m_newRates, m_desktop.today());
    const auto at = m_rows.begin() + std::ptrdiff_t(change.index);
    if (change.kind == Change::Kind::Offer || day.today() != m_rowsDay) {
        refresh();
        return;
    }
    switch (change.kind) {
    case Change::Kind::Added:
        m_rows.insert(at, calc::bookRow(day, m_deposits[change.index]));
        break;
    case Change::Kind::Removed:
        m_rows.erase(at);
        break;
    default:
        *at = calc::bookRow(day, m_deposits[change.index]);
        break;
    }
    showState();
}

void BookWindow::refresh()
{
    recompute();
    showState();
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
    const auto unread = std::count_if(m_store.bookProblems().begin(), m_store.bookProblems().end(),
                                      [](const calc::FileProblem &p) { return p.line > 0; });
    m_totals->setText(calc::bookTotals(m_deposits, m_rows, int(unread)));
    m_path->setText(QStringLiteral("存单簿文件：") + QDir::toNativeSeparators(m_store.bookPath()));
    m_undoButton->setEnabled(m_store.writable() && !m_undo.empty());
    m_curveButton->setEnabled(!m_deposits.empty());
    showBar();
    showNewRates();
    // Only a window in sight knows its rows in sight.
    if (isVisible())
        fitColumns();
}

void BookWindow::showBar()
{
    const calc::BookFilesRead read{fileName(m_store.bookPath()), m_store.bookProblems(),
                                   fileName(m_store.newRatesPath()), m_store.newRatesProblems(),
                                   m_store.access() == calc::BookStore::Access::InUse};
    QStringList lines{m_changeNote, calc::unreadNote(read)};
    lines.removeAll(QString());
    m_bar->setText(lines.join(u'\n'));
    m_bar->setVisible(!lines.isEmpty());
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

BookWindow::Saved BookWindow::save(QString *error)
{
    if (const auto failed = m_store.save(m_deposits, m_newRates)) {
        // What another program wrote is not written over: the book is read
        // again, without this change.
        if (filesChangedOnDisk()) {
            readAgain(calc::texts::kBookChangedNotSaved);
            return Saved::ReadAgain;
        }
        *error = calc::texts::kBookNotSaved + *failed;
        // Unless a file was left half changed, the files are as they were.
        if (!m_store.lastSavePartlySaved())
            *error += u'\n' + calc::texts::kBookKeptAsItWas;
        return Saved::No;
    }
    watchFiles();
    return Saved::Yes;
}

BookWindow::Saved BookWindow::saveChange(Change &change)
{
    QString error;
    const Saved saved = save(&error);
    if (saved == Saved::No) {
        invert(change);
        showState();
        say(error, calc::texts::kErrorTitle);
    } else if (saved == Saved::Yes) {
        m_changeNote.clear();
        refreshAfter(change);
    }
    return saved;
}

bool BookWindow::commit(Change change)
{
    if (saveChange(change) != Saved::Yes)
        return false;
    m_undo.push_back(std::move(change));
    m_undoButton->setEnabled(true);
    return true;
}

void BookWindow::invert(Change &change)
{
    const auto at = m_deposits.begin() + std::ptrdiff_t(change.index);
    switch (change.kind) {
    case Change::Kind::Added:
        change.deposit = std::move(*at);
        m_deposits.erase(at);
        change.kind = Change::Kind::Removed;
        break;
    case Change::Kind::Removed:
        m_deposits.insert(at, change.deposit);
        change.kind = Change::Kind::Added;
        break;
    case Change::Kind::Edited:
        std::swap(*at, change.deposit);
        break;
    case Change::Kind::Offer:
        std::swap(m_newRates.offers[change.index], change.offer);
        break;
    }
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
    deposit.bank = calc::typedBank(m_bank->text());
    deposit.amount = *calc::readBookAmount(m_amount->text());
    deposit.term = &calc::kTerms.at(std::size_t(std::max(0, m_term->currentIndex())));
    deposit.start = *calc::readBookDate(m_start->text());
    if (!m_rate->text().trimmed().isEmpty())
        deposit.rate = calc::readBookRate(m_rate->text());
    m_deposits.push_back(deposit);
    if (!commit({Change::Kind::Added, m_deposits.size() - 1, deposit, {}}))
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
    // Deleting is adding undone.
    Change change{Change::Kind::Added, std::size_t(m_model->depositAt(current.row())), {}, {}};
    invert(change);
    commit(std::move(change));
}

void BookWindow::undo()
{
    if (!m_store.writable() || m_undo.empty())
        return;
    Change change = std::move(m_undo.back());
    m_undo.pop_back();
    invert(change);
    // Not undone: it stays to be undone.
    if (saveChange(change) == Saved::No)
        m_undo.push_back(std::move(change));
    m_undoButton->setEnabled(m_store.writable() && !m_undo.empty());
}

bool BookWindow::editCell(int deposit, int column, const QString &text)
{
    if (!m_store.writable() || deposit < 0 || std::size_t(deposit) >= m_deposits.size())
        return false;
    const QString typed = text.trimmed();
    if (const auto bad = badCell(deposit, column, typed)) {
        say(*bad, calc::texts::kErrorTitle);
        return false;
    }
    calc::BookDeposit edited = m_deposits[std::size_t(deposit)];
    switch (column) {
    case calc::kBankColumn:
        edited.bank = calc::typedBank(typed);
        break;
    case calc::kAmountColumn:
        edited.amount = *calc::readBookAmount(typed);
        break;
    case calc::kTermColumn:
        edited.term = calc::termOfCaption(typed);
        break;
    case calc::kStartColumn:
        edited.start = *calc::readBookDate(typed);
        break;
    case calc::kRateColumn:
        // An empty rate is the table's.
        edited.rate = typed.isEmpty() ? std::nullopt : calc::readBookRate(typed);
        break;
    default:
        return false;
    }
    if (edited == m_deposits[std::size_t(deposit)])
        return false;
    Change change{Change::Kind::Edited, std::size_t(deposit), std::move(edited), {}};
    invert(change); // in, and the deposit as it was kept
    return commit(std::move(change));
}

// A cell's edit is taken as the entry row takes a deposit: the row as it
// would be, by one rule and in the same words.
std::optional<QString> BookWindow::badCell(int deposit, int column, const QString &typed) const
{
    if (column == calc::kTermColumn && !calc::termOfCaption(typed))
        return calc::texts::kBadTerm;
    const auto field = [&](int c) { return c == column ? typed : typedText(deposit, c); };
    return calc::badDepositInput(field(calc::kAmountColumn), field(calc::kStartColumn),
                                 field(calc::kRateColumn), m_desktop.today());
}

bool BookWindow::offerTyped(std::size_t index) const
{
    const calc::NewRate current =
        calc::newRate(calc::RateHistory(m_rates), m_newRates, int(index) + 1, m_desktop.today());
    const QString currentText = current.rate ? calc::rateText(*current.rate) : QString();
    return m_offerRate[index]->text().trimmed() != currentText ||
           calc::typedBank(m_offerBank[index]->text()) !=
               (current.offered ? current.bank : QString());
}

void BookWindow::commitOffer(std::size_t index)
{
    if (m_committing || !m_store.offersWritable())
        return;
    // A message box takes the focus from the box, which then finishes again.
    const QScopedValueRollback committing(m_committing, true);
    const QString rateTyped = m_offerRate[index]->text().trimmed();
    const QString bankTyped = calc::typedBank(m_offerBank[index]->text());

    std::optional<calc::Offer> offer = m_newRates.offers[index];
    if (rateTyped.isEmpty() && bankTyped.isEmpty()) {
        offer.reset(); // cleared: the table again
    } else if (!offerTyped(index)) {
        return; // nothing changed
    } else if (const auto rate = calc::readBookRate(rateTyped)) {
        offer = calc::Offer{*rate, bankTyped};
    } else {
        say(calc::texts::kBadRate, calc::texts::kErrorTitle);
        showNewRates();
        return;
    }
    if (!(offer == m_newRates.offers[index])) {
        Change change{Change::Kind::Offer, index, {}, offer};
        invert(change); // in, and the offer it replaced kept
        commit(std::move(change));
    }
    showNewRates();
}

void BookWindow::resetOffer(std::size_t index)
{
    if (!m_store.offersWritable() || !m_newRates.offers[index])
        return;
    Change change{Change::Kind::Offer, index, {}, std::nullopt};
    invert(change);
    commit(std::move(change));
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
    m_changeNote.clear();
    showStore();
    if (!renamed.newName.isEmpty())
        say(calc::texts::kOldBookRenamed + renamed.newName, calc::texts::kHintTitle);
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
    const calc::RateHistory history(m_rates);
    const calc::BookCurve made =
        calc::bookCurve(history, calc::BookDay(history, m_newRates, m_desktop.today()),
                        m_deposits[std::size_t(m_model->depositAt(current.row()))]);
    if (!m_curve)
        m_curve = new GainCurveWindow;
    m_curve->showCurve(made.curve);
    // Which deposit, at which rates.
    m_curve->setWindowTitle(made.title);
    m_curve->chart()->setTitles(made.chartTitle, QStringLiteral("转存日期"),
                                QStringLiteral("转存后利息－不转存利息（元）"));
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
    remove->setEnabled(m_store.writable());
    menu->popup(at);
}

// A box modal to this window alone: the saver can still end the program
// from the main window, and the box comes back with this window when it is
// restored.
void BookWindow::say(const QString &text, const QString &title)
{
    m_desktop.showWindowMessage(this, text, title);
}

void BookWindow::watchFiles()
{
    // A save replaces a file with a new one, which is watched again; the
    // folder tells of a file made or replaced.
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    for (const QString &path : {m_store.folder(), m_store.bookPath(), m_store.newRatesPath()}) {
        if (!watched.contains(path) && QFileInfo::exists(path))
            m_watcher->addPath(path);
    }
}

bool BookWindow::filesChangedOnDisk() const
{
    return m_store.changedOnDisk();
}

bool BookWindow::holdsUnsavedInput() const
{
    for (const QLineEdit *box : {m_bank, m_amount, m_start, m_rate}) {
        if (!box->text().isEmpty())
            return true;
    }
    if (static_cast<const CellDelegate *>(m_view->itemDelegate())->editing())
        return true;
    for (std::size_t i = 0; i < m_offerRate.size(); ++i) {
        if (m_store.offersWritable() && offerTyped(i))
            return true;
    }
    return false;
}

void BookWindow::onFilesChanged()
{
    watchFiles();
    if (!filesChangedOnDisk())
        return;
    if (holdsUnsavedInput()) {
        m_readAgainPending = true;
        m_changeNote = calc::texts::kBookChangedWhileTyping;
        showBar();
        return;
    }
    readAgain(calc::texts::kBookChangedOnDisk);
}

void BookWindow::readAgainIfPending()
{
    if (m_readAgainPending && !holdsUnsavedInput())
        readAgain(calc::texts::kBookChangedOnDisk);
}

void BookWindow::readAgain(const QString &note)
{
    m_store.open();
    m_changeNote = note;
    showStore();
}

// Delete in the list deletes the current deposit, Ctrl+Z undoes, and Enter
// edits the current cell, or on a verdict draws its curve.
bool BookWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu &&
        (watched == m_view || watched == m_view->viewport())) {
        const auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        const bool byKey = menuEvent->reason() == QContextMenuEvent::Keyboard;
        const QModelIndex row =
            byKey ? m_view->currentIndex()
                  : m_view->indexAt(m_view->viewport()->mapFromGlobal(menuEvent->globalPos()));
        const QPoint at = byKey ? m_view->viewport()->mapToGlobal(m_view->visualRect(row).center())
                                : menuEvent->globalPos();
        showRowMenu(row, at);
        return true;
    }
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
        const QModelIndex current = m_view->currentIndex();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current.isValid()) {
            if (current.column() == calc::kVerdictColumn)
                showCurve();
            else
                m_view->edit(current);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BookWindow::closeEvent(QCloseEvent *event)
{
    if (m_curve)
        m_curve->close();
    event->accept();
    discardWhenIdle(this);
}

} // namespace ui
