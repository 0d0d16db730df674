#pragma once

#include <QString>
#include <optional>

// How typed fare figures are read, wherever they are typed (a grid cell, a fare file).

// A whole number as typed: digits with an optional sign, blanks around it allowed. None for
// anything else (a fraction, an exponent, letters, thousands commas, out of range).
std::optional<int> readWholeNumber(const QString& text);
// An amount of won as the server or the user writes it: the same form, read to 64 bits, since
// an amount (or a sum of them) may pass what 32 bits hold.
std::optional<qint64> readWholeAmount(const QString& text);
// An amount to add up: what readWholeAmount reads, 0 where it reads nothing.
inline qint64 amountOrZero(const QString& text) {
    return readWholeAmount(text).value_or(0);
}
// The largest amount of won a box, a cell or a file may hold.
inline constexpr qint64 kMostWon = 999'999'999'999LL;

// A price as typed: a whole number of won, not negative, its digits plain or grouped in
// thousands ("25000", " 25,000 "); given back in plain digits ("25000"). None for anything else,
// the empty text too.
std::optional<QString> readPrice(const QString& text);
