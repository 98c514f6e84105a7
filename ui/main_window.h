// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window (Form1): the saver types the amount, chooses the term and
// picks the start date on the calendar; the rollover comparison fills the
// result boxes and the verdict. It also runs the start-up sequence, and opens
// the rate-table window and the help page.
#pragma once

#include "present/host.h"
#include "present/main_values.h"
#include "ratedata/rate_grid.h"
#include "store/book_store.h"
#include "ui/desktop.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QCalendarWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

class BookWindow;
class GainCurveWindow;
class NoticeWindow;
class RateTableWindow;
class Twips;

// Where the program stands and where its help page is.
struct MainWindowSetup
{
    QString programFolder;
    QString helpAddress;
    // The deposit book's folder; the user's data folder when empty.
    QString bookFolder;
};

class MainWindow : public QWidget, private present::Host
{
    Q_OBJECT

public:
    MainWindow(ratedata::Module1 &module, Desktop &desktop, MainWindowSetup setup,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence: the calendar set to today, the rate file looked
    // for and the notice shown. The rates and the book are read once the
    // notice has painted (then it shows the tables read), or when it is
    // confirmed before. False when the program ended because there is no
    // rate file.
    [[nodiscard]] bool load();

    void setVisible(bool visible) override;

    [[nodiscard]] const present::MainValues &values() const { return m_values; }
    [[nodiscard]] NoticeWindow *noticeWindow() const;
    [[nodiscard]] RateTableWindow *rateTableWindow() const;
    [[nodiscard]] GainCurveWindow *gainCurveWindow() const;
    [[nodiscard]] BookWindow *bookWindow() const;
    [[nodiscard]] const store::BookStore &bookStore() const { return m_book; }
    [[nodiscard]] bool hasEnded() const { return m_ended; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The controls, by the names of the window's layout.
    struct Controls
    {
        QLabel *Label5, *Label7, *Label1, *Label9, *Label10, *Label8, *Label13;
        QLabel *Label11, *Label12, *Label2, *Label3, *Label4, *Label6;
        QLineEdit *Text5, *Text1, *Text8, *Text6, *Text7, *Text11;
        QLineEdit *Text9, *Text10, *Text3, *Text2, *Text4;
        std::array<QRadioButton *, 6> options;
        QCalendarWidget *MonthView1;
        std::array<QFrame *, 4> lines;
        QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;
    };

    void ensureControls();
    void buildControls();
    // The parts of the window, each made in its place.
    void buildEntry(const Twips &twips);
    void buildCalendar(const Twips &twips);
    void buildRatesAndDays(const Twips &twips);
    void buildInterestsSoFar(const Twips &twips);
    void buildComparison(const Twips &twips);
    void buildButtons(const Twips &twips);
    void setTabOrders();

    void onNoticeShown();
    // The rate file and the book, read once.
    void readFiles();

    void onDateClicked(QDate day);
    void onCalculate();
    void onExit();
    void onRateTable();
    void onCurve();
    void onBook();
    // After the notice: the deposits that mature soon and the last days to
    // roll over that come soon, at most once a day.
    void remindOfBook();
    void onHelp();

    // The handlers work on m_values: what the saver typed and chose is read
    // in before them, and what they wrote is shown after them and before any
    // message box.
    template <typename Step>
    void handle(Step &&step);
    void pullValues();
    void pushValues();

    // present::Host
    void showMessage(const std::string &text, const std::string &title) override;
    void endProgram() override;

    ratedata::Module1 &m_module;
    Desktop &m_desktop;
    const MainWindowSetup m_setup;
    present::MainValues m_values;
    bool m_ended = false;
    bool m_read = false;
    QDate m_calendarDate;
    Controls m_ui{};
    QPointer<NoticeWindow> m_notice;
    QPointer<RateTableWindow> m_rateTable;
    QPointer<GainCurveWindow> m_curve;
    QPointer<BookWindow> m_bookWindow;
    store::BookStore m_book;
    // The values of the last press that compared, whose curve 曲线 draws.
    present::MainValues m_compared;
};

} // namespace ui
