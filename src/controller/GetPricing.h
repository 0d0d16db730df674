#pragma once

#include "platform/Rx.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// What the fares of one order depend on.
struct PricingInput {
    QString branchId;
    QString branchType; // "계약업체", "일반계약", "일반업체"
    int kilometres = 0;
    QString serviceType; // "차량탁송", "대리운전", "일일기사", "셀프카"
    bool isRoundTrip = false;
    QString startUpper, startMiddle, startLower, startDetail;
    QString endUpper, endMiddle, endLower, endDetail;

    bool operator==(const PricingInput&) const = default;
};

// The one calculation of an order's two fares (the customer's and the driver's) from the
// server's fare services. It never fails towards its caller: when anything goes wrong both fares
// keep their previous values.
class GetPricing {
public:
    enum class Outcome {
        Priced,
        PricedWithoutRegionalFare, // the regional fare service knows no fare for these areas
        Failed,                    // nothing written
    };

    // Both fares as whole-number texts; empty when the outcome is Failed.
    struct Fares {
        Outcome outcome = Outcome::Failed;
        QString pay;
        QString driverPay;
    };

    // The fares of an order without writing them anywhere, for callers that decide themselves
    // whether an answer still applies when it arrives.
    static QCoro::Task<Fares> computeFares(PricingInput input);

    // Writes the fares as whole-number texts into `pay` and `driverPay`, and into the box holders
    // when they are given.
    static QCoro::Task<Outcome> getPricing(PricingInput input, Rx<QString>* pay,
                                           Rx<QString>* driverPay,
                                           Rx<QString>* payController = nullptr,
                                           Rx<QString>* driverPayController = nullptr);

    // The fare services' word for a service type; nothing for an unknown type.
    static std::optional<QString> convertRegiType(const QString& serviceType);
    // A price as the fare services send it: a JSON text holding a decimal number.
    static std::optional<double> priceOf(const std::optional<QJsonValue>& price);
    // The kilometre number fares are computed for: a distance text that is not an integer
    // ("", "실패") counts as 0.
    static int kilometreNumber(const QString& distance);
    // Whole won, halves away from zero, as decimal text.
    static QString wholeAmount(double amount);
};
