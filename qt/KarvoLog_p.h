// The logging category "karvo": what the Qt face refuses is logged here, as Qt logs its own.
#pragma once

#include <QLoggingCategory>

namespace karvo {

Q_DECLARE_LOGGING_CATEGORY(KarvoLog)

} // namespace karvo
