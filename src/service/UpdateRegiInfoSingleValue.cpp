/*
 * Posts an order's id, a column name and the new value as a form, and judges the outcome by
 * transport and status alone.
 */
#include "service/UpdateRegiInfoSingleValue.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ServiceError.h"

QCoro::Task<Result<bool>>
UpdateRegiInfoSingleValue::updateRegiInfoSingleValue(QString id, QString column, QString value) {
    // The column and value go out as given, with no check here that they fit together.
    const FormBody form = {{QStringLiteral("id"), id},
                           {QStringLiteral("column"), column},
                           {QStringLiteral("value"), value}};
    const auto endpoint = QUrl(API::updateRegiInfoSingleValue());
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    if (response.isTransportFailure())
        co_return Result<bool>::failure(ServiceError::of(response));
    // For a 404 the reason handed to refusal is "Failed to fetch data: Status code 404".
    if (response.status != 200)
        co_return Result<bool>::failure(
            ServiceError::refusal(response, QStringLiteral("Failed to fetch data: Status code ") +
                                                QString::number(response.status)));
    co_return Result<bool>::success(true);
}
