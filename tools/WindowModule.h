// The demonstration window's path of karvo-render lives in a module of its own
// (karvo-render-window.so), loaded only for --demo, so that a lone chart loads no Qt.
#pragma once

#include "RenderOptions.h"

// The module's entry: renders the window as the options ask, reporting failures as the tool
// does; returns the exit status. Argv0 is the program's name, for Qt.
extern "C" int KarvoRenderWindow(const TRenderOptions& Options, char* Argv0);

// Loads the module from beside the program or from its installed folder and runs its entry;
// status 1, with the reason on stderr, when it cannot be loaded.
int RunWindowModule(const TRenderOptions& Options, char* Argv0);
