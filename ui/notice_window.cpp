// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The notice at start-up: its button first, its text once the rates are read.
#include "ui/notice_window.h"

#include "ui/closing.h"
#include "ui/look.h"
#include "ui/text_selection.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextFrame>

#include <cmath>

namespace ui {

// The window's font is set before its controls are made, so that they never
// lay out text in another font first.
NoticeWindow::NoticeWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("友情提示！"));
    setFont(songti(9, false));
    m_ok = named(new PushButton(QStringLiteral("确定"), this), "Command2");

    const Twips twips = Twips::of(this);
    placeWindow(this, twips.rect(5355, 5385, 4680, 3090));
    place(m_ok, twips, 1560, 2400, 1455, 375);
    m_ok->setFont(songti(10.5, true));
    connect(m_ok, &QPushButton::clicked, this, &NoticeWindow::close);
    m_ok->setFocus();
}

void NoticeWindow::makeTextBox()
{
    m_text = named(new QTextEdit(this), "Text2");
    place(m_text, Twips::of(this), 360, 120, 3975, 2175);
    m_text->setReadOnly(true);
    startNoTextDrag(m_text);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    greyBackground(m_text);
    m_text->setAcceptRichText(false);
    m_text->setUndoRedoEnabled(false);
    m_text->setAccessibleName(windowTitle());
    setTabOrder(m_ok, m_text);
    // Shown, and so sized, while still empty: the text is laid out once, in
    // the box's own width.
    m_text->setVisible(true);
}

// The whole text goes in as one edit, with its frame and line formats, so
// that the document is laid out once.
void NoticeWindow::showText(const QStringList &lines)
{
    if (!m_text)
        makeTextBox();
    QTextDocument *document = m_text->document();
    QTextCursor all(document);
    all.beginEditBlock();
    all.select(QTextCursor::Document);
    all.removeSelectedText();
    // Lines set closer than the CJK faces of this platform would set them,
    // about as close as 宋体 sets them, so that the whole notice fits its box.
    QTextFrameFormat margins = document->rootFrame()->frameFormat();
    margins.setMargin(0);
    margins.setLeftMargin(3);
    margins.setRightMargin(3);
    document->rootFrame()->setFrameFormat(margins);
    QTextBlockFormat spacing;
    spacing.setLineHeight(std::round(QFontInfo(font()).pixelSize() * 1.08),
                          QTextBlockFormat::FixedHeight);
    all.setBlockFormat(spacing);
    all.insertText(lines.join(QChar::LineSeparator) + QChar::LineSeparator);
    all.endEditBlock();
    m_text->moveCursor(QTextCursor::Start);
}

void NoticeWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_painted) {
        m_painted = true;
        emit firstPainted();
    }
}

// "确定" and the frame's close box alike confirm the notice: otherwise the
// main window would stay hidden with the program running.
void NoticeWindow::closeEvent(QCloseEvent *event)
{
    if (!m_confirmed) {
        m_confirmed = true;
        emit confirmed();
    }
    event->accept();
    // Closed for good; deleted once no loop of its own handlers runs.
    discardWhenIdle(this);
}

} // namespace ui
