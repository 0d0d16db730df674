/*
 * Reads comma-separated text in one pass over its characters and writes lists of fields back as
 * such text. The reader carries the current field, the current record and whether a quote is open;
 * two closures push a finished field into the record and a finished record into the result. The
 * writer turns formula-like fields into text cells, quotes them and then joins them.
 */
#include "platform/Csv.h"

#include <QRegularExpression>

namespace Csv {

ParseResult parse(const QString& text) {
    ParseResult result;
    Record record;
    QString field;
    bool inQuotes = false;
    bool recordStarted = false;
    int line = 1;
    int quoteLine = 0;
    record.line = 1;

    const auto endField = [&] {
        record.fields.append(field);
        field.clear();
    };
    const auto endRecord = [&] {
        endField();
        result.records.append(record);
        record = Record{};
        recordStarted = false;
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (!recordStarted) {
            record.line = line;
            recordStarted = true;
        }
        if (inQuotes) {
            if (c == u'"') {
                // Looking one character ahead tells an inner quote from the closing one: "a""b"
                // yields a"b.
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field.append(u'"');
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field.append(c);
            }
            continue;
        }
        // A quote opens a quoted field only while the field is still empty; in 5" it is an
        // ordinary character.
        if (c == u'"' && field.isEmpty()) {
            inQuotes = true;
            quoteLine = line;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n' || (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')) {
            if (c == u'\r')
                ++i;
            endRecord();
            ++line;
        } else {
            field.append(c);
        }
    }
    // An open quote has swallowed everything after it, so no records are returned and the error
    // names the line where the quote opened.
    if (inQuotes) {
        result.records.clear();
        result.error = QStringLiteral("닫히지 않은 따옴표가 있습니다.");
        result.errorLine = quoteLine;
        return result;
    }
    // The last record may lack a line end: "a," ends here as two fields, "a" and an empty one.
    if (recordStarted)
        endRecord();
    return result;
}

QString textCell(const QString& field) {
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // Plain or grouped in thousands, with a sign and a fraction: what the fare readers take.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+|[0-9]{1,3}(,[0-9]{3})+)(\\.[0-9]+)?$"));
    if (field.isEmpty() || !formulaStarts.contains(field.front()) ||
        number.match(field.trimmed()).hasMatch())
        return field;
    return u'\'' + field;
}

namespace {
QString quoted(const QString& field, Quoting quoting) {
    if (quoting == Quoting::AsNeeded && !field.contains(u',') && !field.contains(u'"') &&
        !field.contains(u'\n') && !field.contains(u'\r'))
        return field;
    QString doubled = field;
    doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}
} // namespace

QString write(const QList<QStringList>& records, const QString& lineEnd, Quoting quoting) {
    QStringList lines;
    lines.reserve(records.size());
    // The apostrophe has to go in before the quoting, so that =A1,B1 becomes "'=A1,B1" with the
    // apostrophe inside the quotes.
    for (const QStringList& record : records) {
        QStringList fields;
        fields.reserve(record.size());
        for (const QString& field : record)
            fields.append(quoted(textCell(field), quoting));
        lines.append(fields.join(u','));
    }
    return lines.join(lineEnd);
}

} // namespace Csv
