#include "ApplicationErrors.h"

TExceptionReporter& ApplicationErrors() {
    static TExceptionReporter Reporter(stderr);
    return Reporter;
}
