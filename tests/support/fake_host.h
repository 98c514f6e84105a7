// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A host for the handlers that records what they asked for, in order, so a
// test can read the messages and see that nothing ran after the end.
#pragma once

#include "present/host.h"
#include "store/qt_text.h"

#include <QStringList>

namespace fixtures {

class FakeHost : public present::Host
{
public:
    void showMessage(const std::string &text, const std::string &title) override
    {
        record(store::qtext(title) + QStringLiteral(": ") + store::qtext(text));
    }
    void endProgram() override { record(QStringLiteral("end")); }

    // Everything asked for, in order; "end" for the end of the program.
    QStringList events;
    // Anything asked for after the end of the program.
    QStringList afterEnd;

private:
    void record(const QString &event)
    {
        (events.contains(QStringLiteral("end")) ? afterEnd : events).append(event);
    }
};

} // namespace fixtures
