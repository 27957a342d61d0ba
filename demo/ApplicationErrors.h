// The application's default handler of exceptions that escape an event handler.
#pragma once

#include <karvo/platform/ExceptionReporter.h>

using namespace karvo;

// Reports to stderr, each distinct message once; GUI thread only.
TExceptionReporter& ApplicationErrors();
