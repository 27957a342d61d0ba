/*
 * Treats the direct child radio buttons as a list ordered by height. The list is gathered at each
 * call, so an index is good only while the buttons keep their places.
 */
#include "RadioGroup.h"

#include <QRadioButton>

#include <algorithm>

TRadioGroup::TRadioGroup(QWidget* Parent) : QGroupBox(Parent) {}

std::vector<QRadioButton*> TRadioGroup::Items() const {
    auto List = findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    std::vector<QRadioButton*> Result(List.begin(), List.end());
    // Buttons at y 40, 10 and 25 come out as 10, 25, 40; equal heights keep their child order.
    std::stable_sort(Result.begin(), Result.end(),
                     [](QRadioButton* A, QRadioButton* B) { return A->y() < B->y(); });
    return Result;
}

int TRadioGroup::ItemIndex() const {
    const auto List = Items();
    for (std::size_t I = 0; I < List.size(); ++I)
        if (List[I]->isChecked()) return int(I);
    return -1;
}

void TRadioGroup::SetItemIndex(int Index) {
    const auto List = Items();
    if (Index >= 0 && Index < int(List.size())) List[Index]->setChecked(true);
}

void TRadioGroup::SetOnClick(std::function<void()> Handler) {
    // While a handler is set, a new one only replaces it: the connections read FOnClick when they
    // run.
    const bool Bind = !FOnClick;
    FOnClick = std::move(Handler);
    if (!Bind) return;
    for (QRadioButton* Item : Items())
        connect(Item, &QRadioButton::toggled, this, [this](bool Checked) {
            // A change of selection toggles two buttons; only the newly checked one runs the
            // handler.
            if (Checked && FOnClick) FOnClick();
        });
}
