// Tells when the last copy of an event handler is destroyed.
#pragma once

#include <memory>

// Sets its flag when destroyed. A handler that holds the only shared_ptr to it loses it, and
// with it the flag's setting, exactly when the handler's last copy goes.
class TLifeProbe {
public:
    explicit TLifeProbe(bool& Destroyed) : FDestroyed(Destroyed) {}
    ~TLifeProbe() { FDestroyed = true; }
    TLifeProbe(const TLifeProbe&) = delete;
    TLifeProbe& operator=(const TLifeProbe&) = delete;

    static std::shared_ptr<TLifeProbe> Make(bool& Destroyed) {
        return std::make_shared<TLifeProbe>(Destroyed);
    }

private:
    bool& FDestroyed;
};
