// How GoogleTest prints the platform's plain types in a failure message.
#pragma once

#include <karvo/platform/Types.h>

#include <ostream>

namespace karvo {

inline void PrintTo(const TPoint& P, std::ostream* Out) {
    *Out << "(" << P.X << ", " << P.Y << ")";
}

inline void PrintTo(const TRect& R, std::ostream* Out) {
    *Out << "{" << R.Left << ", " << R.Top << ", " << R.Right << ", " << R.Bottom << "}";
}

} // namespace karvo
