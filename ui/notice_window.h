// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The notice window (Form2): shown at start-up in front of the hidden main
// window, it tells the saver what the calculator assumes. Confirming it, with
// "确定" or by closing its frame, reveals the main window.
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

    // The notice's text (calc::texts::notice), line by line.
    void showText(const QStringList &lines);

signals:
    // The saver has read the notice; the window closes right after.
    void confirmed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QTextEdit *m_text = nullptr;
    QPushButton *m_ok = nullptr;
    bool m_confirmed = false;
};

} // namespace ui
