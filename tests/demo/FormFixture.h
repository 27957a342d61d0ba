// The main window, loaded and shown off screen, as the tests of the demonstration use it.
#pragma once

#include "demo/Unit1.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

inline void ProcessEvents() {
    for (int I = 0; I < 3; ++I)
        QCoreApplication::processEvents();
}

class FormTest : public testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm1>();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        ProcessEvents();
    }

    // Writes CurrentBar of the upper chart without running its handler.
    void SetCurrentBarQuietly(unsigned char Value) {
        karvo::TNotifyEvent Saved = std::move(Form->Karvo1->OnBarDown);
        Form->Karvo1->OnBarDown = nullptr;
        Form->Karvo1->SetCurrentBar(Value);
        Form->Karvo1->OnBarDown = std::move(Saved);
    }

    std::unique_ptr<TForm1> Form;
};
