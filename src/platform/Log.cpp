#include "platform/Log.h"

Q_LOGGING_CATEGORY(lcPlatform, "dd.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(lcService, "dd.service", QtInfoMsg)
Q_LOGGING_CATEGORY(lcController, "dd.controller", QtInfoMsg)
Q_LOGGING_CATEGORY(lcView, "dd.view", QtInfoMsg)
