#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Comma-separated text as spreadsheets write it.
//
// Reading: fields are separated by ","; a record ends at "\r\n" or "\n" outside a quoted field;
// a line end at the very end of the text adds no record, an empty line inside it is a record of
// one empty field. A field enclosed in double quotes may hold commas and line ends, and two
// double quotes inside it stand for one. A quote left open at the end of the text is an error.
//
// Writing: fields that hold a comma, a quote or a line end are quoted (every field with
// Quoting::Always), quotes doubled; records are joined by the line end given, with none after
// the last. The files are opened in spreadsheets, so a text field that one would run as a
// formula is written as a text cell first (textCell below).
namespace Csv {

struct Record {
    int line = 0; // the line of the text the record starts on, counted from 1
    QStringList fields;
};

struct ParseResult {
    QList<Record> records;
    QString error; // empty when the whole text was read
    int errorLine = 0;

    bool ok() const { return error.isEmpty(); }
};

ParseResult parse(const QString& text);

// `field` as a spreadsheet shows it as text: one that begins with "=", "+", "-", "@", a tab or a
// carriage return gets a leading apostrophe, unless it is a number ("-1,500", "+3", " -2.5"),
// which stays a number.
QString textCell(const QString& field);

enum class Quoting { AsNeeded, Always };

QString write(const QList<QStringList>& records, const QString& lineEnd = QStringLiteral("\n"),
              Quoting quoting = Quoting::AsNeeded);

} // namespace Csv
