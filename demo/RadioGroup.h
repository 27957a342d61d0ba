// A group of radio buttons with one selected item; its items are the group box's radio
// buttons from top to bottom.
#pragma once

#include <QGroupBox>

#include <functional>
#include <vector>

class QRadioButton;

class TRadioGroup : public QGroupBox {
public:
    explicit TRadioGroup(QWidget* Parent = nullptr);

    std::vector<QRadioButton*> Items() const;
    // The selected item, -1 when none.
    int ItemIndex() const;
    // Selects an item as a user's click does, OnClick included, when it is not selected yet.
    void SetItemIndex(int Index);

    // Runs when another item becomes selected. Binds to the items present when assigned.
    void SetOnClick(std::function<void()> Handler);

private:
    std::function<void()> FOnClick;
};
