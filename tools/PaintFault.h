// What a failed paint of the lone chart is reported as.
#pragma once

#include <karvo/Karvo.h>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

using namespace karvo;

// The properties whose values make the chart's paint raise E, as "Name = Value": the size
// for EOutOfResources; for an EMathError the inputs of the first step of the paint that raises
// it, replayed on the chart's state. Empty when no modelled step raises E.
std::vector<std::string> PaintFaultCauses(const std::exception& E, const TKarvo& Chart);

// "WHAT failed: MESSAGE (Name = Value, ...)", the exception's own message kept as it is.
std::string FaultMessage(std::string_view What, const std::exception& E, const TKarvo& Chart);
