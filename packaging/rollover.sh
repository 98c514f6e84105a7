#!/bin/sh
# SPDX-FileCopyrightText: 2026 The rollover authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the deposit-rollover calculator from its own folder, where it reads
# intr.txt and its help page.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/rollover/rollover" "$@"
