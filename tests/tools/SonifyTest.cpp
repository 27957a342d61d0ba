#include "RunTool.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

std::uint32_t LittleEndian(const QByteArray& Bytes, int At, int Count) {
    std::uint32_t Value = 0;
    for (int I = Count - 1; I >= 0; --I)
        Value = Value << 8 | std::uint8_t(Bytes[At + I]);
    return Value;
}

// What one 200 ms slot of the sound holds: the pitch of its tone from its zero crossings, or
// 0 for a click (a burst of a few milliseconds, then silence).
double SlotPitch(const std::vector<std::int16_t>& Slot, int Rate) {
    std::size_t Last = 0;
    for (std::size_t I = 0; I < Slot.size(); ++I)
        if (Slot[I] != 0) Last = I;
    if (Last < std::size_t(Rate / 50)) return 0; // nothing after 20 ms
    int Crossings = 0;
    std::size_t First = 0, End = 0;
    for (std::size_t I = 1; I <= Last; ++I)
        if ((Slot[I - 1] < 0) != (Slot[I] < 0)) {
            if (Crossings == 0) First = I;
            End = I;
            ++Crossings;
        }
    return (Crossings - 1) / 2.0 / (double(End - First) / Rate);
}

struct TSoundCase {
    const char* What;
    QStringList Sets;
    std::vector<double> Pitches; // Hz, 0 for a click
    int ExitCode;                // 3: the paint fails on such values, the sound is written
};

// The shown bars as tones, left to right: two octaves from 220 Hz at 0 to 880 Hz at
// UpperLimit, values beyond held to the range, a click where there is no pitch to give.
TEST(SonifyTest, TheWaveHoldsOneToneOrClickPerShownBarInOrder) {
    const TSoundCase Cases[] = {
        {"values across the scale",
         {"--set", "Bars=7", "--bar", "1.FirstSerie=0", "--bar", "2.FirstSerie=50", "--bar",
          "3.FirstSerie=100", "--bar", "4.FirstSerie=nan", "--bar", "5.FirstSerie=150", "--bar",
          "6.FirstSerie=inf", "--bar", "7.FirstSerie=-20"},
         {220, 440, 880, 0, 880, 0, 220},
         3},
        {"another limit",
         {"--set", "Bars=2", "--set", "UpperLimit=20", "--bar", "1.FirstSerie=10", "--bar",
          "2.FirstSerie=5"},
         {440, 311.13},
         0},
        {"no limit to measure by", {"--set", "Bars=2", "--set", "UpperLimit=nan"}, {0, 0}, 3},
        {"no bars", {"--set", "Bars=0"}, {}, 0},
    };
    for (const TSoundCase& C : Cases) {
        SCOPED_TRACE(C.What);
        QTemporaryDir Dir;
        const QString File = Dir.filePath("bars.wav");
        const TRun R = Render(QStringList(C.Sets) << "--sonify" << File);
        ASSERT_EQ(R.ExitCode, C.ExitCode) << R.Err.constData();
        QFile Wave(File);
        ASSERT_TRUE(Wave.open(QIODevice::ReadOnly));
        const QByteArray B = Wave.readAll();
        ASSERT_GE(B.size(), 44);
        EXPECT_EQ(B.left(4), "RIFF");
        EXPECT_EQ(B.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(LittleEndian(B, 20, 2), 1u); // PCM
        EXPECT_EQ(LittleEndian(B, 22, 2), 1u); // mono
        const int Rate = int(LittleEndian(B, 24, 4));
        EXPECT_EQ(Rate, 22050);
        EXPECT_EQ(LittleEndian(B, 34, 2), 16u);
        EXPECT_EQ(B.mid(36, 4), "data");
        const std::uint32_t Bytes = LittleEndian(B, 40, 4);
        ASSERT_EQ(qsizetype(Bytes) + 44, B.size());
        EXPECT_EQ(LittleEndian(B, 4, 4), Bytes + 36);

        const std::size_t SlotSamples = std::size_t(Rate / 5);
        ASSERT_EQ(Bytes / 2, SlotSamples * C.Pitches.size());
        for (std::size_t K = 0; K < C.Pitches.size(); ++K) {
            SCOPED_TRACE("bar " + std::to_string(K + 1));
            std::vector<std::int16_t> Slot(SlotSamples);
            for (std::size_t I = 0; I < SlotSamples; ++I)
                Slot[I] = std::int16_t(LittleEndian(B, int(44 + 2 * (K * SlotSamples + I)), 2));
            EXPECT_NE(Slot[10], 0) << "every bar is heard";
            const double Pitch = SlotPitch(Slot, Rate);
            if (C.Pitches[K] == 0)
                EXPECT_EQ(Pitch, 0);
            else
                EXPECT_NEAR(Pitch, C.Pitches[K], C.Pitches[K] * 0.02);
        }
    }
}

} // namespace
