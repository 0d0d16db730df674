/*
 * Keeps a fixed table of places, searches it by keyword and estimates driving distances.
 * seedPlaces copies the table rows into the places list, which placesMatching then scans from
 * start to end, so a search before seeding finds nothing. Coordinates stay text in a place;
 * drivingMetres takes numbers, so its callers convert them first.
 */
#include "DemoData.h"

#include <cmath>

namespace {
// Name, latitude, longitude, upper, middle, lower, parcel number, road, building number,
// business category (upper, middle), telephone, postcode, short names.
struct PlaceRow {
    const char* name;
    const char* lat;
    const char* lon;
    const char* upper;
    const char* middle;
    const char* lower;
    // One or two numbers joined by a hyphen; seedPlaces splits them into two fields.
    const char* parcel;
    const char* road;
    const char* building;
    const char* bizUpper;
    const char* bizMiddle;
    // An empty string, not null, marks a value the place lacks, as text() is applied to each
    // column.
    const char* tel;
    const char* zip;
    // Searched together with the name, but not shown in the name itself.
    const char* aka;
};

// Position matters: it determines the id of a place, and seedOrders picks its routes by index. Add
// new rows at the end to keep both stable.
const PlaceRow kPlaces[] = {
    {"서울역", "37.55465", "126.97060", "서울", "용산구", "동자동", "43-205", "한강대로", "405",
     "교통편의", "기차역", "1544-7788", "04320", "서울역 KTX"},
    {"강남역 2호선", "37.49794", "127.02764", "서울", "강남구", "역삼동", "858", "강남대로", "396",
     "교통편의", "지하철", "", "06232", ""},
    {"코엑스", "37.51160", "127.05920", "서울", "강남구", "삼성동", "159", "영동대로", "513",
     "문화시설", "전시장", "02-6000-0114", "06164", "COEX"},
    {"강남파이낸스센터", "37.50004", "127.03641", "서울", "강남구", "역삼동", "737", "테헤란로",
     "152", "", "", "", "06236", "GFC"},
    {"롯데월드타워", "37.51256", "127.10250", "서울", "송파구", "신천동", "29", "올림픽로", "300",
     "쇼핑", "복합쇼핑몰", "1661-2000", "05551", "잠실"},
    {"여의도 IFC몰", "37.52520", "126.92560", "서울", "영등포구", "여의도동", "23", "국제금융로",
     "10", "쇼핑", "복합쇼핑몰", "02-6137-5000", "07326", "IFC"},
    {"김포국제공항 국내선", "37.55870", "126.80280", "서울", "강서구", "공항동", "1373", "하늘길",
     "112", "교통편의", "공항", "1661-2626", "07505", "김포공항"},
    {"인천국제공항 제1여객터미널", "37.44910", "126.45070", "인천", "중구", "운서동", "2850",
     "공항로", "272", "교통편의", "공항", "1577-2600", "22382", "인천공항 T1"},
    {"인천국제공항 제2여객터미널", "37.46020", "126.44070", "인천", "중구", "운서동", "2851",
     "제2터미널대로", "446", "교통편의", "공항", "1577-2600", "22381", "인천공항 T2"},
    {"판교역 신분당선", "37.39473", "127.11118", "경기", "성남시 분당구", "백현동", "537",
     "판교역로", "160", "교통편의", "지하철", "", "13529", ""},
    {"수원역", "37.26570", "127.00010", "경기", "수원시 팔달구", "매산로1가", "18", "덕영대로",
     "924", "교통편의", "기차역", "1544-7788", "16453", ""},
    {"광명역", "37.41620", "126.88480", "경기", "광명시", "일직동", "520", "광명역로", "21",
     "교통편의", "기차역", "1544-7788", "14348", "광명역 KTX"},
    {"킨텍스 제1전시장", "37.66880", "126.74510", "경기", "고양시 일산서구", "대화동", "2600",
     "킨텍스로", "217-60", "문화시설", "전시장", "031-995-8000", "10390", "KINTEX 일산"},
    {"대전역", "36.33236", "127.43420", "대전", "동구", "정동", "1-1", "중앙로", "215", "교통편의",
     "기차역", "1544-7788", "34555", ""},
    {"동대구역", "35.87930", "128.62860", "대구", "동구", "신암동", "294", "동대구로", "550",
     "교통편의", "기차역", "1544-7788", "41229", ""},
    {"부산역", "35.11514", "129.04220", "부산", "동구", "초량동", "1187-1", "중앙대로", "206",
     "교통편의", "기차역", "1544-7788", "48732", "부산역 KTX"},
    {"해운대해수욕장", "35.15870", "129.16030", "부산", "해운대구", "우동", "627-3", "해운대해변로",
     "264", "관광", "해수욕장", "051-749-7601", "48099", "해운대"},
};

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Lower case without spaces, so that "서울 역" finds "서울역" and "coex" finds "COEX".
QString folded(const QString& s) {
    QString out = s.toLower();
    out.remove(u' ');
    return out;
}
} // namespace

void DemoData::seedPlaces() {
    for (const PlaceRow& r : kPlaces) {
        DemoPlace p;
        // The list grows with each pass, so ids differ: 1100000, 1100137, 1100274 and so on. A
        // second call would append the same places again under new ids.
        p.id = 1100000 + int(places.size()) * 137;
        p.name = text(r.name);
        p.lat = text(r.lat);
        p.lon = text(r.lon);
        p.upper = text(r.upper);
        p.middle = text(r.middle);
        p.lower = text(r.lower);
        // "43-205" gives "43" and "205". "858" has no second part, and value(1) then returns an
        // empty string instead of failing as at(1) would.
        const QStringList parcel = text(r.parcel).split(u'-');
        p.firstNo = parcel.value(0);
        p.secondNo = parcel.value(1);
        p.roadName = text(r.road);
        p.buildingNo = text(r.building);
        // The first row becomes "서울 용산구 한강대로 405".
        p.roadAddress = p.upper + u' ' + p.middle + u' ' + p.roadName + u' ' + p.buildingNo;
        p.bizUpper = text(r.bizUpper);
        p.bizMiddle = text(r.bizMiddle);
        p.telNo = text(r.tel);
        p.zipCode = text(r.zip);
        p.alsoKnownAs = text(r.aka);
        places << p;
    }
}

// A place matches when each word of the keyword occurs somewhere in its names or addresses, in
// whatever order. Results keep the table order, and a blank keyword finds nothing rather than the
// whole list.
QList<DemoPlace> DemoData::placesMatching(const QString& keyword) const {
    const QStringList words = keyword.simplified().split(u' ', Qt::SkipEmptyParts);
    QList<DemoPlace> found;
    if (words.isEmpty())
        return found;
    for (const DemoPlace& p : places) {
        // Puts the parcel number back together, with the hyphen only where there is a second part,
        // so "858" does not turn into "858-".
        const QString parcel = p.upper + u' ' + p.middle + u' ' + p.lower + u' ' + p.firstNo +
                               (p.secondNo.isEmpty() ? QString() : u'-' + p.secondNo);
        // Folding removes spaces but not line breaks, so the fields stay apart and a word cannot
        // match across the end of one and the start of the next.
        const QString haystack =
            folded(QStringList{p.name, p.alsoKnownAs, parcel, p.roadAddress}.join(u'\n'));
        bool all = true;
        for (const QString& w : words)
            all = all && haystack.contains(folded(w));
        if (all)
            found << p;
    }
    return found;
}

// Adds up the great-circle length of each leg by the haversine formula and scales the sum. Points
// are latitude then longitude, in degrees; an empty list or a single point gives 0.
double DemoData::drivingMetres(const QList<QPair<double, double>>& points) {
    constexpr double earthRadius = 6371000.0;
    // Roads are longer than the straight line: 10 km as the crow flies counts as 13 km.
    constexpr double roadDetour = 1.3;
    const auto radians = [](double degrees) { return degrees * M_PI / 180.0; };
    double metres = 0;
    // Starts at 1 because each leg joins a point to the one before it.
    for (qsizetype i = 1; i < points.size(); ++i) {
        const auto [lat1, lng1] = points.at(i - 1);
        const auto [lat2, lng2] = points.at(i);
        const double dLat = radians(lat2 - lat1);
        const double dLng = radians(lng2 - lng1);
        const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                         std::cos(radians(lat1)) * std::cos(radians(lat2)) * std::sin(dLng / 2) *
                             std::sin(dLng / 2);
        metres += 2 * earthRadius * std::asin(std::sqrt(a));
    }
    return metres * roadDetour;
}
