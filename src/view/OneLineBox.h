#pragma once

#include <QString>

class QLineEdit;

// A one-line box holds one line. QLineEdit takes the line breaks of a pasted or dropped text
// into its text and draws them as blanks, so that what it sends is not what it shows; a box kept
// to one line turns each line break into a blank as it arrives, before anyone reads the text.
namespace OneLineBox {
// Keeps `box` to one line from now on: its own edits and the texts the program sets alike. A box
// with a validator of its own keeps that validator, which decides what it takes.
void keep(QLineEdit* box);
// `text` on one line: every line break (CR LF counts as one) becomes a blank.
QString oneLine(const QString& text);
} // namespace OneLineBox
