// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The notice window (Form2): shown at start-up in front of the hidden main
// window, it tells the saver what the calculator assumes. Confirming it, with
// "确定" or by closing its frame, reveals the main window.
//
// It comes up with its "确定" alone; its text box is made when the text is
// given, once the rate file is read after the window's first paint, so that
// the window shows as soon as a bare one would.
#pragma once

#include <QStringList>
#include <QWidget>

class QTextEdit;
class QPushButton;

namespace ui {

class NoticeWindow : public QWidget
{
    Q_OBJECT

public:
    explicit NoticeWindow(QWidget *parent = nullptr);

    // The notice's text (present::texts::notice), line by line: shown in its
    // box, which is made the first time, and laid out once.
    void showText(const QStringList &lines);

signals:
    // The window has painted for the first time: it is on the screen.
    void firstPainted();
    // The saver has read the notice; the window closes right after.
    void confirmed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void makeTextBox();

    QTextEdit *m_text = nullptr;
    QPushButton *m_ok = nullptr;
    bool m_painted = false;
    bool m_confirmed = false;
};

} // namespace ui
