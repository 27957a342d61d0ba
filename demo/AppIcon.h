// The application's icon.
#pragma once

#include <QIcon>

// A 32 x 32 picture of three bars on a baseline, drawn in the 16 classic colours.
QIcon MakeAppIcon();
