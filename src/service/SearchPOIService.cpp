/*
 * Searches the map provider for places matching a keyword and returns them as POI records. A
 * search needs the client key from the configuration, then builds the URL and headers, sends one
 * GET and sorts the reply by status before any body is read. The body is walked from the text down
 * searchPoiInfo, pois and poi, and a level that is absent simply yields no places. Errors found
 * while reading are thrown as ServiceError and become a failed Result at the end of searchPOI.
 */
#include "service/SearchPOIService.h"

#include "model/JsonReadError.h"
#include "model/ReadRule.h"
#include "platform/Config.h"
#include "platform/Http.h"
#include "platform/JsonReader.h"
#include "service/ServiceError.h"

#include <functional>
#include <string_view>

namespace {
const QString kPlaceSearchDefaultBase = QStringLiteral("https://apis.openapi.sk.com");

QString placeSearchBaseUrl() {
    // An empty setting counts as none and falls back to the default. The path is appended
    // directly, so a configured base should end without a slash.
    const QString configured = Config::value(QStringLiteral("SK_TMAP_BASE_URL"));
    return configured.isEmpty() ? kPlaceSearchDefaultBase : configured;
}

// The keyword is percent-encoded as a URI component, so that "&", "=" or "#" in it stay part of
// the keyword.
QUrl searchUrl(const QString& keyword) {
    // Values are joined into the query as they stand, so a new one with reserved characters must
    // be encoded here, as the keyword is. The second argument of toPercentEncoding lists
    // characters left unescaped: "A&B (1)" becomes "A%26B%20(1)".
    const QList<QPair<QString, QByteArray>> query = {
        {QStringLiteral("version"), "1"},
        {QStringLiteral("searchKeyword"), QUrl::toPercentEncoding(keyword, "!*'()")},
        {QStringLiteral("searchType"), "all"},
        {QStringLiteral("searchtypCd"), "A"},
        {QStringLiteral("reqCoordType"), "WGS84GEO"},
        {QStringLiteral("resCoordType"), "WGS84GEO"},
        {QStringLiteral("page"), "1"},
        {QStringLiteral("count"), "20"},
        {QStringLiteral("multiPoint"), "N"},
        {QStringLiteral("poiGroupYn"), "N"}};
    QByteArray text;
    for (const auto& [key, value] : query) {
        if (!text.isEmpty())
            text += '&';
        text += key.toLatin1() + '=' + value;
    }
    // The text is already encoded, hence fromEncoded on bytes; StrictMode makes a malformed
    // address an invalid QUrl instead of having Qt repair it.
    return QUrl::fromEncoded((placeSearchBaseUrl() + QStringLiteral("/tmap/pois?")).toUtf8() + text,
                             QUrl::StrictMode);
}

HeaderList searchHeaders(const QString& appKey) {
    return {qMakePair(QByteArray("Accept"), QByteArray("application/json")),
            qMakePair(QByteArray("appKey"), appKey.toUtf8())};
}

// Hands the value of the member `key` of an object to `read`, when the object has it; a member
// given twice refuses the reply. Anything but an object has no members.
void withMember(const JsonReader::Value& object, std::string_view key,
                const std::function<void(const JsonReader::Value&)>& read) {
    struct Member final : JsonReader::MemberVisitor {
        std::string_view key;
        const std::function<void(const JsonReader::Value&)>& read;
        bool seen = false;
        Member(std::string_view k, const std::function<void(const JsonReader::Value&)>& r)
            : key(k), read(r) {}
        void member(std::string_view name, const JsonReader::Value& value) override {
            if (name != key)
                return;
            // The walk goes on after the first match so that a repeat is noticed; `read` has by
            // then already run for the first value.
            if (seen)
                throw JsonReadError(QString::fromLatin1(key.data(), qsizetype(key.size())),
                                    QStringLiteral("given twice"));
            seen = true;
            read(value);
        }
    } member(key, read);
    // `nested` is followed only for an object. For null, text or a list, `read` is not called,
    // which lets the nested lookups in placesOf end quietly.
    if (object.type == JsonReader::Value::Type::Object)
        object.nested->forEachMember(member);
}

// The places of a successful reply, read straight from the text by the rules of every other
// reply; none when the reply carries no result list.
QList<POI> placesOf(const HttpResponse& response) {
    QList<POI> places;
    bool object = false;
    try {
        object = JsonReader::readObject(response.body, [&](JsonReader::Nested& top) {
            // Wraps the top reader as an object value so that withMember serves the outermost
            // level like the inner ones. It borrows `top` and is valid only within this callback.
            JsonReader::Value root;
            root.type = JsonReader::Value::Type::Object;
            root.nested = &top;
            withMember(root, "searchPoiInfo", [&](const JsonReader::Value& info) {
                withMember(info, "pois", [&](const JsonReader::Value& pois) {
                    withMember(pois, "poi", [&](const JsonReader::Value& poi) {
                        // A `poi` that is not a list, null for instance, counts as nothing found
                        // and not as an error.
                        if (poi.type != JsonReader::Value::Type::Array)
                            return;
                        ReadRule::forEachElement(
                            poi, QStringLiteral("poi"), false, [&](const JsonReader::Value& e) {
                                // One element that is not an object or breaks POI's rules throws
                                // and abandons the whole list, so the caller does not get a
                                // partial result.
                                places.append(
                                    POI::read(ReadRule::object(e, QStringLiteral("poi"))));
                            });
                    });
                });
            });
        });
    } catch (const JsonReadError& e) {
        // Converted here so that the log text says "Unreadable POI"; left alone, resultOf would
        // catch the error and label it "Unreadable reply".
        throw ServiceError(QStringLiteral("Unreadable POI: ") + e.key() + QStringLiteral(": ") +
                           e.reason());
    }
    // Separates a body that is no JSON object, which is a failure, from an object without places,
    // which is an empty success.
    if (!object)
        throw ServiceError(QStringLiteral("POI reply is not JSON"));
    return places;
}

} // namespace

QCoro::Task<Result<QList<POI>>> SearchPOIService::searchPOI(QString keyword) {
    using R = Result<QList<POI>>;
    // Checked before anything is sent, so a missing key costs no request and gets its own kind of
    // failure.
    const QString appKey = Config::value(QStringLiteral("SK_APP_KEY"));
    if (appKey.isEmpty())
        co_return R::failure(QStringLiteral("SK_APP_KEY is not configured"), {},
                             FailureKind::NotConfigured);
    const auto endpoint = searchUrl(keyword);
    const auto headers = searchHeaders(appKey);
    const HttpResponse response = co_await Http::get(endpoint, headers);
    if (response.isTransportFailure())
        co_return R::failure(ServiceError::of(response));
    // The provider answers a search that found nothing with "204 No Content".
    if (response.status == 204)
        co_return R::success({});
    // The 204 case has to be settled before this test, which would otherwise report an empty
    // search as a failed one.
    if (response.status != 200)
        co_return R::failure(
            ServiceError::of(response, QStringLiteral("Failed to load POI service: ")));
    co_return resultOf<QList<POI>>([&] { return placesOf(response); });
}
