#pragma once

#include "platform/Http.h"

#include <QByteArray>

// A desk order list reply ({"success":true,"infoData":[...]}) of `count` orders with values as
// the server sends them: Korean names, companies, addresses and memos, timestamps in UTC,
// numbers where the server sends numbers, and stopovers on about one order in three. The same
// `seed` gives the same bytes.
QByteArray makeDeskListReply(int count, unsigned seed = 20240301);

// A desktop notification reply of `count` notifications of every kind, a day's worth made six
// minutes apart, the oldest first; every fourth already removed.
QByteArray makeNotificationsReply(int count, unsigned seed = 20240315);

// `body` as the transport hands a list reply over: status 200 and the bytes.
HttpResponse okResponse(const QByteArray& body);
