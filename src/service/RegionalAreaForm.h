#pragma once

#include "platform/Http.h"

#include <QStringList>

// The form fields that name a regional fare's two areas: the eight address parts, departure
// upper, middle, lower, detail, then arrival likewise, under the server's keys in that order.
FormBody regionalAreaForm(const QStringList& parts);
