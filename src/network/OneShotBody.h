#pragma once

#include <QIODevice>

// The body of a request that must reach the server at most once. Qt's HTTP layer sends a request
// again by itself when its connection closes before the answer, rewinding the body to do so; this
// body cannot be rewound, so Qt fails the request (ContentReSendError) instead of sending a second
// copy.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray body, QObject* parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_body.size(); }
    bool reset() override { return false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray m_body;
};
