/*
 * Writes fare tables as CSV text for editing and brings an edited file back into the rows. Reading
 * and applying are separate steps: readDistance or readRange turns the text into typed records or
 * one error, and applyDistance or applyRange then matches those records to existing rows. Errors
 * travel as texts for the user, and an empty text means success. Distance tables are matched by
 * their distance and range tables by their id, and no step adds or removes a row.
 */
#include "model/FareTableFile.h"

#include "platform/Csv.h"

namespace {
const QString kDistanceNote = QStringLiteral("키로수는 수정하지 마세요. 요금만 수정하세요.");
const QString kRangeNote = QStringLiteral("** ID값은 수정하지 마세요. 요금만 수정하세요.");
const QStringList kDistanceHeader{QStringLiteral("키로수"), QStringLiteral("요금")};
const QStringList kRangeHeader{QStringLiteral("ID"), QStringLiteral("시작키로수"),
                               QStringLiteral("끝키로수"), QStringLiteral("요금")};

// The message is put in last, so a marker such as %1 inside it, perhaps from a cell's content, is
// not replaced by the line number.
QString atLine(int line, const QString& what) {
    return QStringLiteral("%1번째 줄: %2").arg(line).arg(what);
}

template <typename Row> QString writeDistance(const QList<Row>& rows) {
    QList<QStringList> records{kDistanceHeader};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QStringList record{QString::number(rows.at(i).distance), rows.at(i).price};
        // The note for the user goes beside the fifth row, in the fifth column. Reading looks at
        // the first two columns only, so the note does no harm when the file comes back. A table
        // of fewer than five rows carries no note.
        if (i == 4)
            record << QString() << QString() << kDistanceNote;
        records.append(record);
    }
    return Csv::write(records);
}

template <typename Row> QString writeRange(const QList<Row>& rows) {
    QList<QStringList> records{kRangeHeader};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& r = rows.at(i);
        QStringList record{QString::number(r.id), QString::number(r.startKm),
                           QString::number(r.endKm), r.price};
        // Here the note stands beside the second row in the sixth column, beyond the four that
        // reading looks at.
        if (i == 1)
            record << QString() << kRangeNote;
        records.append(record);
    }
    return Csv::write(records);
}

// A record of nothing but separators and blanks, such as ",,", counts as blank too.
bool isBlank(const Csv::Record& record) {
    for (const QString& field : record.fields)
        if (!field.trimmed().isEmpty())
            return false;
    return true;
}

// Parses the text and checks the header; the data records, or the error.
QString dataRecords(const QString& text, const QStringList& header, QList<Csv::Record>& out) {
    const Csv::ParseResult parsed = Csv::parse(text);
    if (!parsed.ok())
        return atLine(parsed.errorLine, parsed.error);
    QList<Csv::Record> records;
    // Dropping blank records does not shift the line numbers in later errors, since each record
    // carries its own line.
    for (const Csv::Record& r : parsed.records)
        if (!isBlank(r))
            records.append(r);
    if (records.isEmpty())
        return QStringLiteral("빈 파일입니다.");
    const Csv::Record& first = records.first();
    // value() gives an empty text past the end, so a header with too few columns fails the
    // comparison instead of reading out of range. Further columns after the expected ones are
    // accepted.
    for (qsizetype i = 0; i < header.size(); ++i) {
        if (first.fields.value(i).trimmed() != header.at(i))
            return atLine(first.line, QStringLiteral("머리글이 \"%1\"이 아닙니다. 이 표에서 "
                                                     "내려받은 파일인지 확인하세요.")
                                          .arg(header.join(u',')));
    }
    // The output is set only on success. A file with just a header gives no records and no error,
    // and applying it changes nothing.
    out = records.mid(1);
    return {};
}

QString notWhole(const QString& name, const QString& value) {
    // Both texts are filled in by one arg() call, so a marker typed into the cell is not taken for
    // a place to fill.
    return QStringLiteral("%1 \"%2\"이(가) 정수가 아닙니다.").arg(name, value);
}

QString badPrice(const QString& value) {
    return QStringLiteral("요금 \"%1\"이(가) 0 이상의 정수가 아닙니다.").arg(value);
}

QString tooFewFields(int needed) {
    return QStringLiteral("칸이 모자랍니다(%1칸 필요).").arg(needed);
}

template <typename Row>
QString putDistance(const FareTableFile::Reading<FareTableFile::DistanceRecord>& reading,
                    QList<Row>& rows) {
    // A failed reading is passed through, so a caller may apply it without checking it first and
    // still gets its error.
    if (!reading.error.isEmpty())
        return reading.error;
    // The changes go into a copy that replaces the rows only at the end. If the third record names
    // an unknown distance, the first two leave no trace in the caller's list.
    QList<Row> updated = rows;
    for (const FareTableFile::DistanceRecord& record : reading.records) {
        const auto row = std::find_if(updated.begin(), updated.end(),
                                      [&](const Row& r) { return r.distance == record.distance; });
        if (row == updated.end())
            return atLine(record.line,
                          QStringLiteral("표에 없는 키로수 %1입니다. 키로수는 수정하지 마세요.")
                              .arg(record.distance));
        // Rows the file does not mention keep their price, and if the file names a distance twice,
        // the later record wins.
        row->price = record.price;
    }
    rows = updated;
    return {};
}

template <typename Row>
QString putRange(const FareTableFile::Reading<FareTableFile::RangeRecord>& reading,
                 QList<Row>& rows) {
    if (!reading.error.isEmpty())
        return reading.error;
    // As in putDistance, the caller's rows stay as they were unless all records find their row.
    QList<Row> updated = rows;
    for (const FareTableFile::RangeRecord& record : reading.records) {
        const auto row = std::find_if(updated.begin(), updated.end(),
                                      [&](const Row& r) { return r.id == record.id; });
        if (row == updated.end())
            return atLine(
                record.line,
                QStringLiteral("표에 없는 ID %1입니다. ID값은 수정하지 마세요.").arg(record.id));
        // The row is found by id alone, so the bounds are taken from the file along with the
        // price.
        row->startKm = record.startKm;
        row->endKm = record.endKm;
        row->price = record.price;
    }
    rows = updated;
    return {};
}
} // namespace

namespace FareTableFile {

// The form decides which pair of text, read and apply functions fits a table; a key other than
// these four has none.
std::optional<Form> formOf(const QString& key) {
    if (key == u"deliveryList" || key == u"designatedDriverList")
        return Form::Distance;
    if (key == u"chauffeurList" || key == u"carrierDeliveryList")
        return Form::Range;
    return std::nullopt;
}

QString fileName(const QString& key) {
    return key + QStringLiteral(".csv");
}

QString distanceText(const QList<Delivery>& rows) {
    return writeDistance(rows);
}
QString distanceText(const QList<DesignatedDriver>& rows) {
    return writeDistance(rows);
}
QString rangeText(const QList<Chauffeur>& rows) {
    return writeRange(rows);
}
QString rangeText(const QList<CarrierDelivery>& rows) {
    return writeRange(rows);
}

Reading<DistanceRecord> readDistance(const QString& text) {
    Reading<DistanceRecord> reading;
    QList<Csv::Record> records;
    reading.error = dataRecords(text, kDistanceHeader, records);
    if (!reading.error.isEmpty())
        return reading;
    for (const Csv::Record& r : std::as_const(records)) {
        // The size is checked first because at() must not be called past the end of the fields.
        if (r.fields.size() < 2) {
            reading = {{}, atLine(r.line, tooFewFields(2))};
            return reading;
        }
        const std::optional<int> distance = readWholeNumber(r.fields.at(0));
        const std::optional<QString> price = readPrice(r.fields.at(1));
        QString error;
        // The first fault found is the one reported: with "10.5" as distance and "-5" as price,
        // only the distance is named.
        if (!distance)
            error = notWhole(QStringLiteral("키로수"), r.fields.at(0));
        else if (!price)
            error = badPrice(r.fields.at(1));
        if (!error.isEmpty()) {
            // Replacing the whole reading drops the records gathered so far, so an error never
            // comes with a partial list.
            reading = {{}, atLine(r.line, error)};
            return reading;
        }
        // Both values are present here, as a missing one has set an error above. The cells "120"
        // and "25,000" become distance 120 and price "25000"; the line is kept for errors found
        // when applying.
        reading.records.append({r.line, *distance, *price});
    }
    return reading;
}

Reading<RangeRecord> readRange(const QString& text) {
    Reading<RangeRecord> reading;
    QList<Csv::Record> records;
    reading.error = dataRecords(text, kRangeHeader, records);
    if (!reading.error.isEmpty())
        return reading;
    for (const Csv::Record& r : std::as_const(records)) {
        if (r.fields.size() < 4) {
            reading = {{}, atLine(r.line, tooFewFields(4))};
            return reading;
        }
        // Trimmed here so that an empty id cell, as in a row the user added, gets its own message
        // instead of being called not a whole number.
        const QString idText = r.fields.at(0).trimmed();
        const std::optional<int> id = readWholeNumber(idText);
        const std::optional<int> start = readWholeNumber(r.fields.at(1));
        const std::optional<int> end = readWholeNumber(r.fields.at(2));
        const std::optional<QString> price = readPrice(r.fields.at(3));
        // The order of the checks matters: the bounds are compared only after both are known to
        // hold a value. Equal bounds pass, so 10 to 10 is a valid range, while 20 to 10 is
        // refused.
        QString error;
        if (idText.isEmpty())
            error = QStringLiteral("ID가 비어 있습니다.");
        else if (!id)
            error = notWhole(QStringLiteral("ID"), r.fields.at(0));
        else if (!start)
            error = notWhole(QStringLiteral("시작키로수"), r.fields.at(1));
        else if (!end)
            error = notWhole(QStringLiteral("끝키로수"), r.fields.at(2));
        else if (*start > *end)
            error =
                QStringLiteral("시작키로수 %1이(가) 끝키로수 %2보다 큽니다.").arg(*start).arg(*end);
        else if (!price)
            error = badPrice(r.fields.at(3));
        if (!error.isEmpty()) {
            reading = {{}, atLine(r.line, error)};
            return reading;
        }
        reading.records.append({r.line, *id, *start, *end, *price});
    }
    return reading;
}

QString applyDistance(const Reading<DistanceRecord>& reading, QList<Delivery>& rows) {
    return putDistance(reading, rows);
}
QString applyDistance(const Reading<DistanceRecord>& reading, QList<DesignatedDriver>& rows) {
    return putDistance(reading, rows);
}
QString applyRange(const Reading<RangeRecord>& reading, QList<Chauffeur>& rows) {
    return putRange(reading, rows);
}
QString applyRange(const Reading<RangeRecord>& reading, QList<CarrierDelivery>& rows) {
    return putRange(reading, rows);
}

} // namespace FareTableFile
