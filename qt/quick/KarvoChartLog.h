// Where the Qt Quick item warns of values it refuses: the category "karvo", as the widget.
#pragma once

#include <QLoggingCategory>

namespace karvo {
Q_DECLARE_LOGGING_CATEGORY(lcKarvoQuick)
} // namespace karvo
