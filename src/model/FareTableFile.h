#pragma once

#include "model/FareNumbers.h"
#include "model/FareRows.h"

#include <QList>
#include <QString>
#include <optional>

// The fare table files that an administrator edits in a spreadsheet: the car-delivery and
// designated-driving tables in the distance form ("키로수,요금", matched by distance), the
// day-driver and self-drive tables in the range form ("ID,시작키로수,끝키로수,요금", matched by
// id), each with a note telling what not to edit. The text here is Unicode; the file on disk is
// in code page 949 (platform/Cp949.h).

namespace FareTableFile {

enum class Form { Distance, Range };

// "deliveryList" and "designatedDriverList" are in the distance form, "chauffeurList" and
// "carrierDeliveryList" in the range form; the time table has no file.
std::optional<Form> formOf(const QString& key);
QString fileName(const QString& key); // key + ".csv"

// The file text of a table: the header, then one record per row, "\n" between records and none
// after the last; the note rides on the 5th data record (distance) or the 2nd (range).
QString distanceText(const QList<Delivery>& rows);
QString distanceText(const QList<DesignatedDriver>& rows);
QString rangeText(const QList<Chauffeur>& rows);
QString rangeText(const QList<CarrierDelivery>& rows);

// What a file asks of one row.
struct DistanceRecord {
    int line = 0;
    int distance = 0;
    QString price; // plain digits
};
struct RangeRecord {
    int line = 0;
    int id = 0;
    int startKm = 0;
    int endKm = 0;
    QString price; // plain digits
};

// A file read and checked whole, or what was wrong and on which line.
template <typename Record> struct Reading {
    QList<Record> records;
    QString error; // empty when every record is sound
};

// The header must be the form's; every later record must hold the fields the form reads (blank
// lines are passed over), numbers whole, prices whole and not negative, start km not above end
// km. Fields beyond those (the note) are ignored.
Reading<DistanceRecord> readDistance(const QString& text);
Reading<RangeRecord> readRange(const QString& text);

// Puts a checked file into the rows, all or nothing: every record must name a row of the table
// (by distance or id); otherwise nothing changes and the error names the line. Several records
// naming one row: the last wins. Gives the error, empty when applied.
QString applyDistance(const Reading<DistanceRecord>& reading, QList<Delivery>& rows);
QString applyDistance(const Reading<DistanceRecord>& reading, QList<DesignatedDriver>& rows);
QString applyRange(const Reading<RangeRecord>& reading, QList<Chauffeur>& rows);
QString applyRange(const Reading<RangeRecord>& reading, QList<CarrierDelivery>& rows);

} // namespace FareTableFile
