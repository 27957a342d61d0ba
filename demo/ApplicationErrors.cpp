/*
 * Creates the one shared reporter on the first call and returns it thereafter.
 */
#include "ApplicationErrors.h"

using namespace karvo;

TExceptionReporter& ApplicationErrors() {
    static TExceptionReporter Reporter(stderr);
    return Reporter;
}
