// How karvo-render reports what a run throws: one line on stderr and the exit status.
#pragma once

#include "RenderOptions.h"
#include "ToolMessages.h"

#include <karvo/PropertyValues.h>
#include <karvo/system/SystemFile.h>

#include <cstdio>
#include <exception>

// Runs Body, which returns the exit status; a bad command line, property value or system file
// is status 2, any other failure 1.
template <typename TBody> int RunReportingErrors(TBody&& Body) {
    const auto Report = [](const std::exception& E, int Status) {
        SayError(E.what());
        return Status;
    };
    try {
        return Body();
    } catch (const EUsageError& E) {
        return Report(E, 2);
    } catch (const karvo::EPropertyError& E) {
        return Report(E, 2);
    } catch (const karvo::ESystemFileError& E) {
        return Report(E, 2);
    } catch (const std::exception& E) {
        return Report(E, 1);
    }
}
