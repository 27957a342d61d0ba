// The application's default handler of exceptions that escape an event handler.
#pragma once

#include "platform/ExceptionReporter.h"

// Reports to stderr, each distinct message once; GUI thread only.
TExceptionReporter& ApplicationErrors();
