// Must not compile: the host machinery is not reachable through KarvoWidget.
#include <karvo/KarvoWidget.h>

void Detach(karvo::KarvoWidget& w) {
    w.SetControl(nullptr);
}
