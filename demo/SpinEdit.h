// A spin box that, when read-only, refuses every step with the system beep: arrow clicks
// (and their auto-repeat), the Up, Down, PageUp and PageDown keys. Typing changes nothing.
#pragma once

#include <QSpinBox>

#include <functional>

class TSpinEdit : public QSpinBox {
public:
    explicit TSpinEdit(QWidget* Parent = nullptr);

    // The sound of a refused step; the default is the system beep.
    std::function<void()> Beep;

protected:
    StepEnabled stepEnabled() const override;
    void stepBy(int Steps) override;
    void wheelEvent(QWheelEvent* Event) override;
};
