// The application's default handler of exceptions that escape an event handler.
#pragma once

#include <karvo/platform/ExceptionReporter.h>

// Reports to stderr, each distinct message once; GUI thread only.
karvo::TExceptionReporter& ApplicationErrors();

// A handler bound to a Qt signal: what escapes it goes to the application's default handler,
// never through Qt.
template <typename TSlotBody> auto Handled(TSlotBody Body) {
    return [Body] {
        try {
            Body();
        } catch (const std::exception& E) {
            ApplicationErrors().Report(E);
        }
    };
}
