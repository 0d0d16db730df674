/*
 * Computes an order's customer and driver fares from the server's fare services. computeFares
 * turns the service type into the services' word, awaits the matching requests one after the other
 * and rounds the amounts; getPricing runs it and writes the result into the caller's observables.
 * Inside the computation a missing or unreadable price throws PricingFailed, which computeFares
 * catches and turns into an empty result with the outcome Failed.
 */
#include "controller/GetPricing.h"

#include "platform/Log.h"
#include "service/GetPriceInfoService.h"
#include "service/GetRegionalPriceService.h"

#include <QLocale>
#include <QPointer>
#include <cmath>

namespace {
// Thrown inside the computation to end it quietly; never leaves getPricing.
struct PricingFailed {};

using PriceReply = Result<std::optional<QJsonValue>>;

double require(std::optional<double> value) {
    if (!value)
        throw PricingFailed{};
    return *value;
}

// The price a reply gave; a request that failed is written to the log.
double require(const PriceReply& price) {
    if (!price.ok()) {
        qCWarning(lcController).noquote() << "pricing failed:" << price.error();
        throw PricingFailed{};
    }
    return require(GetPricing::priceOf(price.value()));
}

// The server has no regional fare between the two areas: it declines, or it answers with the
// marker "noData" in place of a price.
bool isNoFare(const PriceReply& price) {
    // Among failed requests, only a refusal counts as having no fare; the others go on to require
    // and fail the pricing. The marker must be tested before require, since priceOf finds no
    // number in "noData".
    if (!price.ok())
        return price.kind() == FailureKind::Refused;
    const std::optional<QJsonValue>& value = price.value();
    return value && value->isString() && value->toString().trimmed() == QLatin1String("noData");
}
} // namespace

std::optional<QString> GetPricing::convertRegiType(const QString& serviceType) {
    if (serviceType == QStringLiteral("차량탁송"))
        return QStringLiteral("delivery");
    if (serviceType == QStringLiteral("대리운전"))
        return QStringLiteral("designated");
    if (serviceType == QStringLiteral("일일기사"))
        return QStringLiteral("chauffeur");
    if (serviceType == QStringLiteral("셀프카"))
        return QStringLiteral("carrier");
    return std::nullopt;
}

std::optional<double> GetPricing::priceOf(const std::optional<QJsonValue>& price) {
    // A JSON number is rejected too, as only text is accepted.
    if (!price || !price->isString())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(price->toString().trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int GetPricing::kilometreNumber(const QString& distance) {
    bool ok = false;
    const int km = distance.toInt(&ok);
    return ok ? km : 0;
}

QString GetPricing::wholeAmount(double amount) {
    return QString::number(static_cast<qint64>(std::round(amount)));
}

// The input is taken by value, so the coroutine keeps its own copy while it waits for replies.
QCoro::Task<GetPricing::Fares> GetPricing::computeFares(PricingInput in) {
    try {
        const std::optional<QString> word = convertRegiType(in.serviceType);
        if (!word) {
            qCWarning(lcController).noquote()
                << "알 수 없는 운행구분입니다." << Log::replyText(in.serviceType);
            co_return Fares{};
        }
        // Both amounts start at 0 and keep it where no branch asks for a price: "chauffeur" gives
        // "0" and "0" as Priced, and "designated" and "carrier" leave the driver's at "0".
        double customer = 0;
        double driver = 0;
        bool noRegionalFare = false;
        const QString km = QString::number(in.kilometres);
        if (*word == QLatin1String("delivery")) {
            if (in.branchType == QStringLiteral("계약업체")) {
                GetPriceInfoService service;
                const PriceReply price = co_await service.getPriceInfo(in.branchId, km, *word);
                customer = require(price);
            } else {
                GetRegionalPriceService service;
                const PriceReply price = co_await service.getRegionalPrice(
                    in.startUpper, in.startMiddle, in.startLower, in.startDetail, in.endUpper,
                    in.endMiddle, in.endLower, in.endDetail);
                // No regional fare between the areas is priced 0, and said so.
                noRegionalFare = isNoFare(price);
                customer = noRegionalFare ? 0 : require(price);
            }
            // A failure here discards the customer's fare as well, so the two are never returned
            // half done. A missing driver fare is priced 0 without changing the outcome, which
            // speaks of the customer's alone.
            GetRegionalPriceService service;
            const PriceReply driverPrice = co_await service.getRegionalPriceForDriver(
                in.startUpper, in.startMiddle, in.startLower, in.startDetail, in.endUpper,
                in.endMiddle, in.endLower, in.endDetail);
            // Without a regional fare the driver's is 0.
            driver = isNoFare(driverPrice) ? 0 : require(driverPrice);
            // Applied before rounding: a fare of 50001 becomes 37500.75 and is returned as
            // "37501".
            if (in.isRoundTrip) {
                customer *= 0.75;
                driver *= 0.75;
            }
        } else if (*word == QLatin1String("designated") || *word == QLatin1String("carrier")) {
            GetPriceInfoService service;
            const PriceReply price = co_await service.getPriceInfo(in.branchId, km, *word);
            customer = require(price);
        }
        co_return Fares{noRegionalFare ? Outcome::PricedWithoutRegionalFare : Outcome::Priced,
                        wholeAmount(customer), wholeAmount(driver)};
    } catch (const PricingFailed&) {
        co_return Fares{};
    }
}

QCoro::Task<GetPricing::Outcome> GetPricing::getPricing(PricingInput in, Rx<QString>* pay,
                                                        Rx<QString>* driverPay,
                                                        Rx<QString>* payController,
                                                        Rx<QString>* driverPayController) {
    // The observables belong to a form controller that may be gone by the time the fares are in.
    const QPointer<Rx<QString>> payTarget(pay);
    const QPointer<Rx<QString>> driverPayTarget(driverPay);
    const QPointer<Rx<QString>> payBox(payController);
    const QPointer<Rx<QString>> driverPayBox(driverPayController);
    const Fares fares = co_await computeFares(std::move(in));
    if (fares.outcome == Outcome::Failed)
        co_return fares.outcome;
    // Each target is checked by itself: a box that was not given and an observable destroyed
    // during the wait both read as null here.
    if (payTarget)
        payTarget->set(fares.pay);
    if (driverPayTarget)
        driverPayTarget->set(fares.driverPay);
    if (payBox)
        payBox->set(fares.pay);
    if (driverPayBox)
        driverPayBox->set(fares.driverPay);
    co_return fares.outcome;
}
