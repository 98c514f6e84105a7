// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Appended inside the core's factory: core.texts is the presenters' words,
// made once on first use (the core's functions exist only once it runs).
Object.defineProperty(Module, 'texts', {
    configurable: true,
    get: function () {
        var table = Module['textTable']();
        Object.defineProperty(Module, 'texts', {value: table});
        return table;
    }
});
