/*
 * Hosts the order form and lookup panel in a standalone window, taking the user's id and level
 * from a JSON argument. The host asks for both through callbacks, and it shares one form
 * controller with the prompt shown on closing.
 */
#include "employees/view/NewWindowAddInfo.h"

#include "employees/view/OrderEntryHost.h"
#include "orders/controller/AddInfoController.h"
#include "orders/view/OrderWindowClose.h"

#include <QVBoxLayout>
#include <cmath>

namespace {

// 7, 7.0 and "7" all give 7; 7.5, "7.5", an empty string, null or a bool give nullopt.
std::optional<qint64> wholeNumber(const QJsonValue& v) {
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d))
            return qint64(d);
        return std::nullopt;
    }
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

} // namespace

QString NewWindowAddInfo::userIdText(const QJsonObject& args) {
    const auto id = wholeNumber(args.value(QStringLiteral("userId")));
    return id ? QString::number(*id) : QString();
}

int NewWindowAddInfo::userLevelOf(const QJsonObject& args) {
    return int(wholeNumber(args.value(QStringLiteral("userLevel"))).value_or(0));
}

NewWindowAddInfo::NewWindowAddInfo(QJsonObject args, QWidget* parent)
    : QWidget(parent), m_args(std::move(args)) {
    const OrderHostControllers c = OrderHostControllers::registerForHost();
    // The callbacks capture their own copy because the host, a child widget, is destroyed after
    // m_args.
    const QJsonObject kept = m_args;
    m_host = new OrderEntryHost(
        c, [kept] { return userIdText(kept); }, [kept] { return userLevelOf(kept); }, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_host);
    m_form = c.form;
    // The window opens on a form nothing was typed into.
    m_form->markUntyped();
    askBeforeOrderWindowCloses(this, m_form);
}
