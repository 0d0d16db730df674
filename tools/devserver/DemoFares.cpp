/*
 * Builds the demo's fare tables and finds the fare for a trip, by region or by distance. seedFares
 * writes each regional fare into a customer and a driver table under one id, and fills the
 * distance and time tables with ids from the shared counter nextFareRowId. regionalFare then picks
 * the most specific row that fits both ends, while distanceFare takes the first band that reaches
 * the distance. Both give no value when nothing fits, so the caller has to handle a missing fare.
 */
#include "DemoData.h"

#include <cmath>

namespace {
// Fares between the provinces of the demo places, one way; the table holds both directions.
struct ProvinceFare {
    // UTF-8 text, which seedFares turns into QString before it is stored or compared.
    const char* from;
    const char* to;
    int price;
};

// Each pair of provinces stands here once. seedFares adds the way back itself, so a reversed row
// here would enter the same fare twice.
const ProvinceFare kProvinceFares[] = {
    {"서울", "서울", 25000},  {"서울", "경기", 35000},  {"서울", "인천", 40000},
    {"경기", "경기", 30000},  {"경기", "인천", 40000},  {"인천", "인천", 25000},
    {"대전", "대전", 25000},  {"대전", "서울", 150000}, {"대전", "경기", 140000},
    {"대전", "인천", 160000}, {"대구", "대구", 25000},  {"대구", "서울", 230000},
    {"대구", "경기", 220000}, {"대구", "인천", 240000}, {"대구", "대전", 130000},
    {"부산", "부산", 25000},  {"부산", "서울", 280000}, {"부산", "경기", 270000},
    {"부산", "인천", 290000}, {"부산", "대전", 180000}, {"부산", "대구", 110000},
};

// The driver's share of a customer fare, in whole thousands of won.
int driverShare(int price) {
    // Eighty percent, rounded to the nearest thousand: 33000 gives 26.4 thousand and so 26000.
    return int(std::lround(price * 0.8 / 1000.0)) * 1000;
}

// Turns upper limits into bands without gaps: {10, 25000}, {20, 32000} become 0 to 10 and 11 to
// 20. The limits must rise, because distanceFare stops at the first one that is high enough.
// nextId is the caller's counter and moves on by one per row.
QList<DemoDistanceFare> bands(int& nextId, const QList<QPair<int, int>>& upToKmAndPrice) {
    QList<DemoDistanceFare> rows;
    int from = 0;
    for (const auto& [upTo, price] : upToKmAndPrice) {
        rows << DemoDistanceFare{nextId++, from, upTo, price};
        from = upTo + 1;
    }
    return rows;
}

// An empty part in the fare stands for any place. The reverse does not hold: a fare that names a
// part does not match an address where that part is empty.
bool partMatches(const QString& fare, const QString& asked) {
    return fare.isEmpty() || fare == asked;
}
} // namespace

void DemoData::seedFares() {
    int id = 1;
    // Appends one row to both tables under the same id, so a customer fare and its driver fare can
    // be paired by id. Lower and detail parts stay empty and match any address.
    const auto add = [this, &id](const QString& su, const QString& sm, const QString& eu,
                                 const QString& em, int price) {
        regionalFares << DemoRegionalFare{id, su, sm, {}, {}, eu, em, {}, {}, price};
        regionalDriverFares << DemoRegionalFare{id, su, sm, {}, {},
                                                eu, em, {}, {}, driverShare(price)};
        ++id;
    };
    for (const ProvinceFare& f : kProvinceFares) {
        const QString from = QString::fromUtf8(f.from);
        const QString to = QString::fromUtf8(f.to);
        add(from, {}, to, {}, f.price);
        // Within one province the way back is the same row, so it is not added again.
        if (from != to)
            add(to, {}, from, {}, f.price);
    }
    // A few district fares that are cheaper or dearer than their provinces'.
    add("서울", "강남구", "경기", "성남시 분당구", 30000);
    add("경기", "성남시 분당구", "서울", "강남구", 30000);
    add("서울", {}, "인천", "중구", 45000);
    add("인천", "중구", "서울", {}, 45000);

    // The first key is the kind of service, the second the branch. Branch 0 holds the table for
    // branches without one of their own.
    distanceFares["delivery"][0] = bands(nextFareRowId, {{10, 25000},
                                                         {20, 32000},
                                                         {30, 38000},
                                                         {40, 45000},
                                                         {50, 52000},
                                                         {60, 58000},
                                                         {80, 70000},
                                                         {100, 85000},
                                                         {150, 120000},
                                                         {200, 150000},
                                                         {300, 220000},
                                                         {400, 280000},
                                                         {500, 340000}});
    // The car rental's Gangnam branch has a contract fare table of its own.
    distanceFares["delivery"][11] = bands(nextFareRowId, {{10, 22000},
                                                          {20, 28000},
                                                          {30, 34000},
                                                          {40, 40000},
                                                          {50, 46000},
                                                          {60, 52000},
                                                          {80, 63000},
                                                          {100, 76000},
                                                          {150, 108000},
                                                          {200, 135000},
                                                          {300, 198000},
                                                          {400, 252000},
                                                          {500, 306000}});
    distanceFares["designated"][0] = bands(nextFareRowId, {{10, 20000},
                                                           {20, 25000},
                                                           {30, 30000},
                                                           {40, 35000},
                                                           {50, 40000},
                                                           {60, 45000},
                                                           {80, 55000},
                                                           {100, 65000},
                                                           {150, 90000},
                                                           {200, 120000},
                                                           {300, 170000},
                                                           {500, 250000}});
    distanceFares["carrier"][0] = bands(
        nextFareRowId, {{20, 30000}, {50, 45000}, {100, 70000}, {200, 110000}, {500, 180000}});
    distanceFares["chauffeur"][0] =
        bands(nextFareRowId, {{30, 150000}, {80, 180000}, {150, 220000}, {300, 280000}});
    // Time rows take ids from the same counter as the distance rows, so no id is used in both.
    timeFares[0] = {{nextFareRowId++, 8, 150000, 180000},
                    {nextFareRowId++, 10, 180000, 210000},
                    {nextFareRowId++, 12, 210000, 250000}};
}

// One above the highest id in either table, or 1 when both are empty. Looking at both matters once
// a row is gone from one of them: with 40 and 43 as the highest, the next is 44. Nothing is
// reserved, so a second call before a row is added gives the same id.
int DemoData::nextRegionalFareId() const {
    int id = 1;
    for (const QList<DemoRegionalFare>* fares : {&regionalFares, &regionalDriverFares})
        for (const DemoRegionalFare& f : *fares)
            id = std::max(id, f.id + 1);
    return id;
}

// Both upper parts must be equal, and direction counts: a fare from A to B says nothing about B to
// A.
std::optional<int> DemoData::regionalFare(const QList<DemoRegionalFare>& fares,
                                          const DemoAddress& from, const DemoAddress& to) {
    const DemoRegionalFare* best = nullptr;
    // Below zero, so that a fare naming just the provinces, with 0 parts, can still be chosen.
    int bestParts = -1;
    for (const DemoRegionalFare& f : fares) {
        if (f.startUpper != from.upper || f.endUpper != to.upper ||
            !partMatches(f.startMiddle, from.middle) || !partMatches(f.endMiddle, to.middle) ||
            !partMatches(f.startLower, from.lower) || !partMatches(f.endLower, to.lower) ||
            !partMatches(f.startDetail, from.detail) || !partMatches(f.endDetail, to.detail))
            continue;
        const int parts = int(!f.startMiddle.isEmpty()) + int(!f.endMiddle.isEmpty()) +
                          int(!f.startLower.isEmpty()) + int(!f.endLower.isEmpty()) +
                          int(!f.startDetail.isEmpty()) + int(!f.endDetail.isEmpty());
        // Strictly more parts are needed, so among equally specific fares the earliest in the list
        // wins.
        if (parts > bestParts) {
            best = &f;
            bestParts = parts;
        }
    }
    return best ? std::optional<int>(best->price) : std::nullopt;
}

std::optional<int> DemoData::distanceFare(const QString& kind, int branchId, int km) const {
    const auto tables = distanceFares.constFind(kind);
    if (tables == distanceFares.constEnd())
        return std::nullopt;
    // A branch's own table replaces the general one as a whole. If it exists but is empty, the
    // result is no fare, not the fare of branch 0.
    const QList<DemoDistanceFare> rows = tables->value(branchId, tables->value(0));
    if (rows.isEmpty())
        return std::nullopt;
    // Just the upper limit is tested, which works because the rows rise: 10 km falls in the band
    // up to 10, 11 km in the next.
    for (const DemoDistanceFare& row : rows)
        if (km <= row.toKm)
            return row.price;
    // For delivery under branch 0, 650 km costs the same 340000 as 500 km.
    return rows.last().price; // beyond the table: its last band
}
