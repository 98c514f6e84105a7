// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A small JSON reader in standard C++ alone, for the scenario runner's
// lines: one JSON text (an object or an array) read into a tree of values,
// texts as UTF-8. It reads what QJsonDocument::fromJson reads and refuses
// what it refuses, and gives the same values, so that the runner reads its
// scenarios as it did when it read them with Qt:
// - whitespace is space, tab, line feed and carriage return; a UTF-8 byte
//   order mark may stand first;
// - texts are well-formed UTF-8 (control characters may stand raw); the
//   escapes are \" \\ \/ \b \f \n \r \t and \uXXXX, a pair of \u escapes
//   of a surrogate pair makes one character, and half a pair alone reads as
//   '?'; a backslash before any other byte stands for that byte read as
//   Latin-1 (\a is "a"); a byte order mark that stands first in a text
//   with no escape is dropped (the first of two, where two stand first);
// - a number is an optional '-', digits, an optional '.' and digits, an
//   optional exponent, read to the nearest double; one beyond the doubles
//   (1e400) or too small for any but zero (1e-400) is refused, -0 reads as 0;
// - true, false and null;
// - at most 1024 arrays and objects, one inside the other;
// - a key given twice in an object keeps its last value. Keys are compared
//   as they read: two that Qt holds apart but that read alike (half a
//   surrogate pair and '?' in its place, a key with a byte order mark first
//   and the same without) are one key here, with the last value given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jsonlines {

struct Member;

// One value of a JSON text.
struct Value
{
    enum class Kind { Null, Boolean, Number, Text, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;            // UTF-8
    std::vector<Value> items;    // an array's, in order
    std::vector<Member> members; // an object's, each key once, by key (bytes)
};

struct Member
{
    std::string key; // UTF-8
    Value value;
};

// The array or object that `json` holds, whitespace around it allowed;
// nothing where `json` is anything else or no valid JSON.
[[nodiscard]] std::optional<Value> readJson(std::string_view json);

} // namespace jsonlines
