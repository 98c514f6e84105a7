# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
# A display of a test's own, for the scripts that start the program: Xvfb
# picks a free one and names it once it is ready. Sourced.

# start_virtual_display FOLDER: sets xvfb to the server's process and
# display to its name (:N); false when it did not start within 10 s.
start_virtual_display() {
    local named=$1/display
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$named" ] && break
        sleep 0.1
    done
    [ -s "$named" ] || return 1
    display=:$(cat "$named")
}
