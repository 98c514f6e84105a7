// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The deposit book's model: the saver's steps on the book, each on the day
// it read once, saved whole or undone again, and the rows the list shows.
#include "ui/book_model.h"

#include "calc/book_file.h"
#include "present/banks_texts.h"
#include "present/book_texts.h"
#include "present/book_view.h"
#include "present/calendar.h"
#include "present/texts.h"
#include "ratedata/value_text.h"
#include "store/qt_text.h"
#include "ui/desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <numeric>

namespace ui {

using store::dateOf;
using store::qtext;
using store::utf8;

namespace {

// The columns the saver edits in the list: what she typed.
bool editable(int column)
{
    // Holds as long as the typed columns are numbered up to kAutoColumn and the worked-out ones
    // after it.
    return column <= present::kAutoColumn;
}

// A number as the saver would type it again.
QString typedNumber(double value)
{
    // Fifteen significant digits give back what was typed without binary noise: 0.95 stays 0.95,
    // where seventeen would give 0.94999999999999996.
    return QString::number(value, 'g', 15);
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

// The rates, the store and the desktop are kept by reference and must outlive the model. The
// watcher and the timer are its children and go with it.
BookModel::BookModel(const ratedata::RateGrid &rates, store::BookStore &store, Desktop &desktop,
                     QObject *parent)
    : QAbstractTableModel(parent)
    , m_rates(rates)
    , m_store(store)
    , m_desktop(desktop)
    , m_watcher(new QFileSystemWatcher(this))
    , m_filesSettle(new QTimer(this))
    , m_headers(store::qtexts(present::bookHeaders()))
{
    // A file that another program writes in steps is read once it is done.
    m_filesSettle->setSingleShot(true);
    m_filesSettle->setInterval(250);
    // Starting a running timer begins its wait again: notices at 0, 100 and 200 ms lead to one
    // reading at 450 ms.
    const auto settle = [this] { m_filesSettle->start(); };
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, settle);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, settle);
    connect(m_filesSettle, &QTimer::timeout, this, &BookModel::onFilesSettled);
    // No book until open() reads it; the new rates are today's table.
    recompute(m_desktop.today());
}

BookModel::~BookModel() = default;

QString BookModel::pathText() const
{
    return qtext(present::texts::kBookFileAt) + QDir::toNativeSeparators(m_store.bookPath());
}

// A problem in either file is enough, but not while the book is in use elsewhere, when it must not
// be replaced.
bool BookModel::offersNewBook() const
{
    return m_store.access() != store::BookStore::Access::InUse &&
           (!m_store.bookProblems().empty() || !m_store.newRatesProblems().empty());
}

// A problem whose line is 0 is about the file as a whole and is not counted; open() tells the two
// apart in the same way.
int BookModel::unreadLines() const
{
    const auto &problems = m_store.bookProblems();
    return int(std::count_if(problems.begin(), problems.end(),
                             [](const calc::FileProblem &p) { return p.line > 0; }));
}

QString BookModel::barText() const
{
    const present::BookFilesRead read{utf8(fileName(m_store.bookPath())), m_store.bookProblems(),
                                      utf8(fileName(m_store.newRatesPath())),
                                      m_store.newRatesProblems(),
                                      m_store.access() == store::BookStore::Access::InUse};
    QStringList lines{m_note, qtext(present::unreadNote(read))};
    // Drops the empty texts, so that a missing note leaves no blank line in the bar.
    lines.removeAll(QString());
    return lines.join(u'\n');
}

// The book is shown before any message goes out, so a listener that opens a dialog has the new
// rows behind it. Being in use is told ahead of any problem, and of several problems the first
// alone is named.
void BookModel::open()
{
    m_store.open();
    m_note.clear();
    showStore(m_desktop.today());
    // A book that opens read-only says so once; the bar above the list
    // names every line that did not read.
    if (m_store.access() == store::BookStore::Access::InUse) {
        emit told(qtext(present::texts::kBookInUse));
    } else if (!m_store.bookProblems().empty()) {
        const calc::FileProblem &problem = m_store.bookProblems().front();
        const QString file = QDir::toNativeSeparators(m_store.bookPath());
        const std::string what = present::problemText(problem);
        const QString line =
            problem.line > 0
                ? qtext(present::texts::bookLine(utf8(fileName(file)), problem.line, what))
                : qtext(what);
        emit refused(qtext(present::texts::kBookUnreadable) + file + u'\n' + line + u'\n' +
                     qtext(present::texts::kBookUnreadableHint));
    }
}

void BookModel::readAgain(const QString &note)
{
    readAgain(note, m_desktop.today());
}

// Unlike open(), tells nothing by signal: the note carries the reason. It is set before
// showStore(), whose changed() may make listeners read barText().
void BookModel::readAgain(const QString &note, QDate today)
{
    m_store.open();
    m_note = note;
    showStore(today);
}

// Replaces the working copies with what the store holds. The rows must be worked out before
// publish(), which builds the bank lines and the order from them.
void BookModel::showStore(QDate today)
{
    m_deposits = m_store.deposits();
    m_newRates = m_store.newRates();
    // Undo steps point into the old list by index and would hit other deposits in the new one.
    m_undo.clear();
    // Whatever reading was put off by holdReadAgain() has now been done.
    m_readAgainPending = false;
    watchFiles();
    recompute(today);
    publish();
}

// Sets the day that later single-row updates, the calendar and the curves work from. m_rows runs
// parallel to m_deposits: row i belongs to deposit i, in the book's order and not the list's.
void BookModel::recompute(QDate today)
{
    m_day.emplace(calc::RateHistory(m_rates), m_newRates, dateOf(today));
    m_rows = calc::bookRows(*m_day, m_deposits);
}

// Called once the change is in m_deposits and saved, while m_rows is still as before. The kind
// says what was last done to the deposits, so the same is done to the rows.
void BookModel::refreshAfter(const Change &change, QDate today)
{
    // A deposit added, removed or edited on the day the rows were worked
    // out changes its own row alone; new rates or a new day change them all.
    if (change.kind == Change::Kind::Rates || dateOf(today) != m_day->today()) {
        recompute(today);
        publish();
        return;
    }
    const auto at = m_rows.begin() + std::ptrdiff_t(change.index);
    switch (change.kind) {
    case Change::Kind::Added:
        // A deposit added at the end has the old row count as its index; inserting there is valid
        // and keeps both lists parallel.
        m_rows.insert(at, calc::bookRow(*m_day, m_deposits[change.index]));
        break;
    case Change::Kind::Removed:
        m_rows.erase(at);
        break;
    default:
        *at = calc::bookRow(*m_day, m_deposits[change.index]);
        break;
    }
    // One changed row can still move the banks' sums, the marks over the limit and the sort order,
    // so everything shown is built again.
    publish();
}

// Expects the change to be in m_deposits or m_newRates already. Yes leaves it there, No takes it
// out again, and ReadAgain means that both lists were replaced by the files' content and the undo
// steps are gone.
BookModel::Saved BookModel::saveChange(Change &change, QDate today, QString *error)
{
    const auto failed = m_store.save(m_deposits, m_newRates);
    if (!failed) {
        // The save may have replaced the files, which ends the watch on the old ones.
        watchFiles();
        m_note.clear();
        return Saved::Yes;
    }
    // What another program wrote is not written over: the book is read
    // again, without this change.
    if (m_store.changedOnDisk()) {
        readAgain(qtext(present::texts::kBookChangedNotSaved), today);
        return Saved::ReadAgain;
    }
    // Takes the step back and turns the record round with it, which is why undo() can put the same
    // record back on its stack.
    invert(change);
    *error = qtext(present::texts::kBookNotSaved) + *failed;
    // Unless a file was left half changed, the files are as they were.
    if (!m_store.lastSavePartlySaved())
        *error += u'\n' + qtext(present::texts::kBookKeptAsItWas);
    return Saved::No;
}

// Saves a change that is already made and, once saved, keeps it for undo and shows it. False
// covers both a refused save and a book read again.
bool BookModel::commit(Change change, QDate today)
{
    QString error;
    const Saved saved = saveChange(change, today, &error);
    if (saved == Saved::No) {
        // The rows were not touched yet, so they fit the restored deposits; the list is shown
        // again before the message goes out.
        publish();
        emit refused(error);
    }
    if (saved != Saved::Yes)
        return false;
    m_undo.push_back(std::move(change));
    // The change was moved into the stack, so it is read from there.
    refreshAfter(m_undo.back(), today);
    return true;
}

// Does the reverse of the step the record describes and makes the record describe that reverse; a
// second call restores the first state. An Added at index 2 takes deposit 2 out, keeps it and
// becomes Removed; inverted again, it puts it back at 2.
void BookModel::invert(Change &change)
{
    // For new rates the index is 0 and the iterator goes unused; begin() + 0 is valid on an empty
    // list too.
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
        // A swap is its own reverse, so the kind stays Edited.
        std::swap(*at, change.deposit);
        break;
    case Change::Kind::Rates:
        std::swap(m_newRates, change.newRates);
        break;
    }
}

bool BookModel::add(const TypedDeposit &typed)
{
    if (!m_store.writable())
        return false;
    // Read once and passed on, so that a step across midnight is checked, saved and shown on one
    // day.
    const QDate today = m_desktop.today();
    const std::string amount = utf8(typed.amount);
    const std::string start = utf8(typed.start);
    const std::string rate = utf8(typed.rate);
    if (const auto bad = present::badDepositInput(amount, start, rate, dateOf(today))) {
        emit refused(qtext(*bad));
        return false;
    }
    // A negative position, as a combo box gives when nothing is chosen, counts as the first term.
    const calc::Term &term = calc::kTerms.at(std::size_t(std::max(0, typed.term)));
    // Used below without a check, because the same texts have just passed badDepositInput().
    const auto deposit =
        present::typedDeposit(utf8(typed.bank), amount, term, start, rate, typed.autoRollover);
    // New deposits go to the end of the book, so the index in the record is the size less one,
    // taken after this line.
    m_deposits.push_back(*deposit);
    return commit({Change::Kind::Added, m_deposits.size() - 1, *deposit, {}}, today);
}

void BookModel::remove(int deposit)
{
    if (!m_store.writable() || deposit < 0 || std::size_t(deposit) >= m_deposits.size())
        return;
    const QDate today = m_desktop.today();
    // Removing is adding undone.
    Change change{Change::Kind::Added, std::size_t(deposit), {}, {}};
    invert(change);
    // By now the record says Removed and holds the deposit, which is what undo() needs to put it
    // back.
    commit(std::move(change), today);
}

// Reverses the latest step and saves the result like any other change. The reversed record is not
// kept, so there is no redo.
void BookModel::undo()
{
    if (!m_store.writable() || m_undo.empty())
        return;
    const QDate today = m_desktop.today();
    Change change = std::move(m_undo.back());
    // Taken off before the save: if the book is read again instead, the stack is cleared and this
    // step must not return to it.
    m_undo.pop_back();
    invert(change);
    QString error;
    const Saved saved = saveChange(change, today, &error);
    if (saved == Saved::Yes) {
        refreshAfter(change, today);
    } else if (saved == Saved::No) {
        // Not undone: it stays to be undone.
        m_undo.push_back(std::move(change));
        publish();
        emit refused(error);
    }
}

// True means that the edit was saved. The text is checked by badCell(), put into a copy of the
// deposit, and the copy exchanged for the original, so a refused text leaves the book untouched.
bool BookModel::edit(int deposit, int column, const QString &text)
{
    if (!m_store.writable() || deposit < 0 || std::size_t(deposit) >= m_deposits.size())
        return false;
    const QDate today = m_desktop.today();
    const QString trimmed = text.trimmed();
    if (const auto bad = badCell(deposit, column, trimmed, today)) {
        emit refused(*bad);
        return false;
    }
    const std::string typed = utf8(trimmed);
    calc::BookDeposit edited = m_deposits[std::size_t(deposit)];
    switch (column) {
    case present::kBankColumn:
        edited.bank = present::typedBank(typed);
        break;
    case present::kAmountColumn:
        // This and the other dereferences in the switch rely on badCell() having refused any text
        // that does not read.
        edited.amount = *calc::readBookAmount(typed);
        break;
    case present::kTermColumn:
        edited.term = calc::termOfCaption(typed);
        break;
    case present::kStartColumn:
        edited.start = *calc::readBookDate(typed);
        break;
    case present::kRateColumn:
        // An empty rate is the table's.
        edited.rate = typed.empty() ? std::nullopt : calc::readBookRate(typed);
        break;
    case present::kAutoColumn:
        edited.autoRollover = *present::typedAutoMark(typed);
        break;
    default:
        return false;
    }
    // A value typed in another form but read as the same neither saves the file nor adds an undo
    // step.
    if (edited == m_deposits[std::size_t(deposit)])
        return false;
    Change change{Change::Kind::Edited, std::size_t(deposit), std::move(edited), {}};
    invert(change); // in, and the deposit as it was kept
    return commit(std::move(change), today);
}

// A cell's edit is taken as the entry row takes a deposit: the row as it
// would be, by one rule and in the same words.
std::optional<QString> BookModel::badCell(int deposit, int column, const QString &typed,
                                          QDate today) const
{
    // The term and the automatic mark are checked here because badDepositInput() is not given
    // them.
    if (column == present::kTermColumn && !calc::termOfCaption(utf8(typed)))
        return qtext(present::texts::kBadTerm);
    if (column == present::kAutoColumn && !present::typedAutoMark(utf8(typed)))
        return qtext(present::texts::kBadAutoMark);
    // The new text for the edited column, the present text for the others: a new amount is judged
    // together with the row's own start day and rate.
    const auto field = [&](int c) { return utf8(c == column ? typed : typedText(deposit, c)); };
    const auto bad =
        present::badDepositInput(field(present::kAmountColumn), field(present::kStartColumn),
                                 field(present::kRateColumn), dateOf(today));
    return bad ? std::optional<QString>(qtext(*bad)) : std::nullopt;
}

// Compares with what is shown, as text. The bank counts when the shown rate is an offered one; for
// the table's rate the bank box is expected to be empty.
bool BookModel::demandTyped(const QString &rate, const QString &bank) const
{
    const calc::NewRate &shown = m_day->demandRate();
    const std::string shownRate = shown.rate ? present::rateText(*shown.rate) : std::string();
    return utf8(rate.trimmed()) != shownRate ||
           present::typedBank(utf8(bank)) != (shown.offered ? shown.bank : std::string());
}

// True means that the input was dealt with, even if it was refused as a bad rate; false means that
// the rates cannot be written or that nothing new was typed.
bool BookModel::setDemandRate(const QString &rate, const QString &bank)
{
    if (!m_store.offersWritable())
        return false;
    const std::string rateTyped = utf8(rate.trimmed());
    const std::string bankTyped = present::typedBank(utf8(bank));
    calc::NewRates changed = m_newRates;
    // Tested before the comparison with what is shown, so that two empty boxes mean going back to
    // the table's rate.
    if (rateTyped.empty() && bankTyped.empty()) {
        changed.demand.reset(); // cleared: the table again
    } else if (!demandTyped(rate, bank)) {
        return false;
    } else if (const auto read = calc::readBookRate(rateTyped)) {
        calc::Offer demand;
        demand.rate = *read;
        demand.bank = bankTyped;
        changed.demand = demand;
    } else {
        emit refused(qtext(present::texts::kBadRate));
        return true;
    }
    changeRates(std::move(changed));
    return true;
}

bool BookModel::resetDemandRate()
{
    if (!m_store.offersWritable() || !m_newRates.demand)
        return false;
    calc::NewRates changed; // the table's demand rate, the same offers
    changed.offers = m_newRates.offers;
    changeRates(std::move(changed));
    return true;
}

// False when the rates cannot be written, the input is refused, the offer changes nothing or the
// save fails. The offer is dereferenced because badOfferInput() has passed the same input.
bool BookModel::addOffer(const present::TypedOffer &typed)
{
    if (!m_store.offersWritable())
        return false;
    if (const auto bad = present::badOfferInput(typed)) {
        emit refused(qtext(*bad));
        return false;
    }
    calc::NewRates changed = m_newRates;
    changed.offers.push_back(*present::offerOf(typed));
    return changeRates(std::move(changed));
}

void BookModel::removeOffer(std::size_t index)
{
    if (!m_store.offersWritable() || index >= m_newRates.offers.size())
        return;
    calc::NewRates changed = m_newRates;
    changed.offers.erase(changed.offers.begin() + std::ptrdiff_t(index));
    changeRates(std::move(changed));
}

// All changes of the new rates come through here with a complete changed copy. An equal copy is
// dropped, so it costs no save and no undo step.
bool BookModel::changeRates(calc::NewRates changed)
{
    if (changed == m_newRates)
        return false;
    const QDate today = m_desktop.today();
    Change change{Change::Kind::Rates, 0, calc::BookDeposit(), std::move(changed)};
    invert(change); // in, and the rates they replaced kept
    return commit(std::move(change), today);
}

// On an error the book shown stays as it is. On success the store's new state replaces everything,
// undo steps included; an empty new name means there is no renaming to tell of.
void BookModel::startNewBook()
{
    const QDate today = m_desktop.today();
    const store::BookStore::Renamed renamed = m_store.startNewBook(today);
    if (renamed.error) {
        emit refused(qtext(present::texts::kBookNotSaved) + *renamed.error);
        return;
    }
    m_note.clear();
    showStore(today);
    if (!renamed.newName.isEmpty())
        emit told(qtext(present::texts::kOldBookRenamed) + renamed.newName);
}

void BookModel::exportTo(const QString &path)
{
    const calc::RateHistory history(m_rates);
    std::vector<std::vector<std::string>> rows;
    // In the order the list shows them.
    for (const int i : m_order) {
        // The list's order holds positions in the book, so one index fits the deposits, the rows
        // and the banks' marks alike.
        rows.push_back(present::bookRowTexts(history, m_newRates, m_deposits[std::size_t(i)],
                                             m_rows[std::size_t(i)]));
        present::markRowAboveLimit(rows.back(), m_banks.rowOverLimit(std::size_t(i)));
    }
    const std::string bytes = calc::csvFile(present::bookHeaders(), rows);
    if (const auto error = store::writeWhole(path, QByteArray::fromStdString(bytes)))
        emit refused(qtext(present::texts::kNotExported) + *error);
}

// Names the day of the export, while calendarName() names the day the rows were worked out, which
// can be earlier if the program stays open past midnight.
QString BookModel::exportName() const
{
    return qtext("存单簿-" + ratedata::dateText(dateOf(m_desktop.today())) + ".csv");
}

void BookModel::exportCalendarTo(const QString &path)
{
    // On the day the rows were worked out: the events are those of the rows shown.
    const std::string bytes = present::bookCalendar(*m_day, m_deposits, m_rows);
    if (const auto error = store::writeWhole(path, QByteArray::fromStdString(bytes)))
        emit refused(qtext(present::texts::kNotExported) + *error);
}

QString BookModel::calendarName() const
{
    return qtext(present::calendarFileName(m_day->today()));
}

// The index is a place in the book, not a row of the list, and is not checked: it must be a valid
// one.
present::BookCurve BookModel::curveOf(int deposit) const
{
    // On the day the rows were worked out: the curve is that of the row shown.
    return present::bookCurve(calc::RateHistory(m_rates), *m_day, m_deposits[std::size_t(deposit)]);
}

// Puts off reading a book that changed on disk. The rows are left alone and no model reset
// happens, as a reset would close an open cell editor; noteChanged() tells that the bar has a new
// text.
void BookModel::holdReadAgain()
{
    m_readAgainPending = true;
    m_note = qtext(present::texts::kBookChangedWhileTyping);
    emit noteChanged();
}

void BookModel::watchFiles()
{
    // A save replaces a file with a new one, which is watched again; the
    // folder tells of a file made or replaced.
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    for (const QString &path : {m_store.folder(), m_store.bookPath(), m_store.newRatesPath()}) {
        // A missing file cannot be watched; the watch on the folder tells when it appears, and it
        // is added then.
        if (!watched.contains(path) && QFileInfo::exists(path))
            m_watcher->addPath(path);
    }
}

// A notice alone does not mean that there is something new to read, so the store is asked before
// anyone is told.
void BookModel::onFilesSettled()
{
    watchFiles();
    if (m_store.changedOnDisk())
        emit changedOnDisk();
}

// Shows the present deposits, rows and rates, which must already agree with each other. The bank
// lines come first, as the row texts take their limit marks from them, and changed() goes out
// after the reset, when listeners can read a complete model.
void BookModel::publish()
{
    beginResetModel();
    m_banks = calc::bankBook(m_deposits, m_rows, m_newRates);
    // Empty lists, one for each deposit, which textsOf() fills when a row is first asked for. A
    // long book thus costs no texts for rows out of sight.
    m_texts = QList<QStringList>(qsizetype(m_deposits.size()));
    arrange();
    endResetModel();
    emit changed();
}

// The rows in the sorted column's order; rows of equal values keep the
// book's order, either way.
void BookModel::arrange()
{
    m_order.resize(std::size_t(m_texts.size()));
    // Starts from the book's order at each sort; otherwise equal rows would keep the order of the
    // sort before.
    std::iota(m_order.begin(), m_order.end(), 0);
    const bool ascending = m_sortOrder == Qt::AscendingOrder;
    if (m_sortColumn == present::kBankColumn) {
        // Each bank as the system's language orders it, made a text once.
        QStringList banks;
        banks.reserve(qsizetype(m_deposits.size()));
        for (const calc::BookDeposit &d : m_deposits)
            banks.append(qtext(d.bank));
        std::stable_sort(m_order.begin(), m_order.end(), [&banks, ascending](int a, int b) {
            const int order = QString::localeAwareCompare(banks[a], banks[b]);
            // Descending turns the comparison round, not the result. Amounts 5, 9, 5 give deposits
            // 0, 2, 1 ascending and 1, 0, 2 descending: the equal ones stay in the book's order.
            return ascending ? order < 0 : order > 0;
        });
    } else if (m_sortColumn >= 0) {
        // Every other column sorts by a number: each row's is worked out
        // once, not at each of the sort's comparisons.
        std::vector<double> keys(m_order.size());
        for (std::size_t i = 0; i < keys.size(); ++i)
            keys[i] = sortKey(int(i), m_sortColumn);
        std::stable_sort(m_order.begin(), m_order.end(), [&keys, ascending](int a, int b) {
            const double x = keys[std::size_t(a)];
            const double y = keys[std::size_t(b)];
            return ascending ? x < y : y < x;
        });
    }
    // The inverse of m_order: with deposits 2, 0, 1 in the rows, deposits 0, 1, 2 are found in
    // rows 1, 2, 0.
    m_rowOf.resize(m_order.size());
    for (std::size_t row = 0; row < m_order.size(); ++row)
        m_rowOf[std::size_t(m_order[row])] = int(row);
}

// Makes a deposit's texts at the first call and keeps them. The reference holds until publish()
// replaces the lists.
const QStringList &BookModel::textsOf(int deposit) const
{
    QStringList &texts = m_texts[deposit];
    if (texts.isEmpty()) {
        auto made =
            present::bookRowTexts(calc::RateHistory(m_rates), m_newRates,
                                  m_deposits[std::size_t(deposit)], m_rows[std::size_t(deposit)]);
        present::markRowAboveLimit(made, m_banks.rowOverLimit(std::size_t(deposit)));
        texts = store::qtexts(made);
    }
    return texts;
}

// A cell as its editor opens with it, in a form that edit() reads back. An empty rate stands for
// the table's, as it does there.
QString BookModel::typedText(int deposit, int column) const
{
    const calc::BookDeposit &d = m_deposits[std::size_t(deposit)];
    switch (column) {
    case present::kBankColumn:
        return qtext(d.bank);
    case present::kAmountColumn:
        return typedNumber(d.amount);
    case present::kTermColumn:
        return QString::fromUtf8(d.term->caption);
    case present::kStartColumn:
        return qtext(ratedata::dateText(d.start));
    case present::kRateColumn:
        return d.rate ? typedNumber(*d.rate) : QString();
    case present::kAutoColumn:
        return qtext(d.autoRollover ? present::kAutoMarked : present::kAutoNotMarked);
    default:
        return {};
    }
}

double BookModel::sortKey(int deposit, int column) const
{
    const calc::BookDeposit &d = m_deposits[std::size_t(deposit)];
    const calc::BookRow &r = m_rows[std::size_t(deposit)];
    // What is not known sorts first.
    const auto number = [](std::optional<double> x) {
        // lowest() is the most negative double; min() would be the smallest positive one and sort
        // above a loss.
        return x.value_or(std::numeric_limits<double>::lowest());
    };
    const auto day = [](calc::Date date) { return double(date.toJulianDay()); };
    switch (column) {
    case present::kAmountColumn:
        return d.amount;
    case present::kTermColumn:
        return d.term->days;
    case present::kStartColumn:
        return day(d.start);
    case present::kRateColumn:
        // The rate worked out for the row, not the typed one, which may be empty.
        return number(r.depositRate);
    case present::kMaturityColumn:
        return day(r.maturity);
    case present::kInterestColumn:
        return number(r.interestAtMaturity);
    case present::kRolledOverColumn:
        return number(r.interestRolledOver);
    case present::kGainColumn:
        return number(r.gainToday);
    case present::kVerdictColumn:
        return int(r.verdict);
    case present::kAutoColumn:
        // An unmarked deposit gives 0 and a marked one at least 1, so a marked one still in round
        // 0 sorts apart from the unmarked.
        return d.autoRollover ? 1 + r.rounds : 0;
    case present::kBestColumn:
        // Rows with another verdict sort together below the ones to roll over, whatever their
        // gain.
        return r.verdict == calc::BookVerdict::RollOver ? number(r.gainToday)
                                                        : std::numeric_limits<double>::lowest();
    case present::kLastDayColumn:
        return r.lastDayToRollOver ? day(*r.lastDayToRollOver)
                                   : std::numeric_limits<double>::lowest();
    default:
        return double(r.daysLeft);
    }
}

int BookModel::rowCount(const QModelIndex &parent) const
{
    // Counts m_texts, not m_deposits: the deposits change before publish() begins its reset, and a
    // view must not see a new count until then.
    return parent.isValid() ? 0 : int(m_texts.size());
}

int BookModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : present::kBookColumns;
}

// The whole sentence behind a short cell: where to roll over, and the
// current round of a deposit rolled on by itself.
QVariant BookModel::toolTip(int deposit, int column) const
{
    const calc::BookDeposit &d = m_deposits[std::size_t(deposit)];
    const calc::BookRow &r = m_rows[std::size_t(deposit)];
    if (column == present::kBestColumn)
        return qtext(present::markedBestChoice(m_newRates, d, r,
                                               m_banks.rowOverLimit(std::size_t(deposit))));
    if (column == present::kAutoColumn)
        return qtext(present::roundText(d, r));
    return {};
}

QVariant BookModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Rows follow the sort order, so a row is turned into its place in the book before any list is
    // read.
    const int deposit = depositAt(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return textsOf(deposit)[column];
    case Qt::EditRole:
        // The editor gets the plain typed form; a column that cannot be edited gives its displayed
        // text.
        return editable(column) ? typedText(deposit, column) : textsOf(deposit)[column];
    case Qt::ToolTipRole:
        return toolTip(deposit, column);
    case Qt::TextAlignmentRole:
        return column == present::kBankColumn || column == present::kVerdictColumn ||
                       column == present::kAutoColumn || column == present::kBestColumn
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

// An edit of a cell, taken or refused as the entry row's.
bool BookModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int deposit = depositAt(index.row());
    // Closing an editor without a change ends here, with no check, message or save.
    if (value.toString() == typedText(deposit, index.column()))
        return false;
    return edit(deposit, index.column(), value.toString());
}

Qt::ItemFlags BookModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // A book that cannot be written shows the same cells, but none opens an editor.
    if (m_store.writable() && editable(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

// A title of four characters or more on two lines, broken after its first
// half (今天转存 over 的利息差): the fourteen columns fit the window. The
// tip holds it on one.
QVariant BookModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // value() gives an empty text for a section out of range instead of failing.
    const QString title = m_headers.value(section);
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole)
        return title;
    // Five characters break into two and three, as the half is rounded down.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return title.size() < 4
                   ? title
                   : title.left(title.size() / 2) + u'\n' + title.mid(title.size() / 2);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// The current and selected rows stay on their deposits.
void BookModel::sort(int column, Qt::SortOrder order)
{
    // Must come before the persistent indexes are read, since views may make some in answer to it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> deposits;
    deposits.reserve(std::size_t(before.size()));
    // Remembered as places in the book, which a sort does not change; arrange() below overwrites
    // the order that rows are looked up by.
    for (const QModelIndex &index : before)
        deposits.push_back(depositAt(index.row()));
    m_sortColumn = column;
    m_sortOrder = order;
    arrange();
    QModelIndexList after;
    after.reserve(before.size());
    // Each index moves to its deposit's new row and keeps its column.
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(rowOf(deposits[std::size_t(i)]), before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace ui
