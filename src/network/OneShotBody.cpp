/*
 * Serves a request body from memory through `QIODevice`, copying from the current position and
 * giving 0 at the end.
 */
#include "network/OneShotBody.h"

#include <cstring>

OneShotBody::OneShotBody(QByteArray body, QObject* parent)
    : QIODevice(parent), m_body(std::move(body)) {
    open(QIODevice::ReadOnly);
}

qint64 OneShotBody::readData(char* data, qint64 maxSize) {
    const qint64 n = qMin(maxSize, m_body.size() - pos());
    if (n <= 0)
        return 0;
    std::memcpy(data, m_body.constData() + pos(), size_t(n));
    return n;
}
