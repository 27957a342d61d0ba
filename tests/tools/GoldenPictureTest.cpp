// The reference pictures in tests/golden/, rendered again by karvo-render and compared pixel for
// pixel. A mismatch leaves the picture rendered and a difference picture in the build tree.
// After a change meant to alter pixels, scripts/golden renders them all again.
#include "GoldenCases.h"
#include "RunTool.h"

#include <QDir>
#include <QImage>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <string>

namespace {

// The fonts of tests/golden/fonts.conf alone, so that other fonts on the machine change
// nothing; and Qt's off-screen platform.
QProcessEnvironment GoldenEnvironment() {
    // Starts from the inherited environment, so that everything but the two variables set below
    // reaches the tool unchanged; insert replaces an inherited value of the same name.
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("FONTCONFIG_FILE", QStringLiteral(KARVO_GOLDEN_DIR "/fonts.conf"));
    Env.insert("QT_QPA_PLATFORM", "offscreen");
    return Env;
}

// The mask drops the alpha byte, and padding to six digits keeps leading zeros: 0xFF0000FF gives
// #0000ff, not #ff.
QString Hex(QRgb Pixel) {
    return QStringLiteral("#%1").arg(Pixel & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// Unchanged pixels faded, changed ones red: where a difference lies shows at a glance.
QImage Difference(const QImage& Expected, const QImage& Actual) {
    // Both pictures must have the same size, since Actual is read at Expected's coordinates; the
    // test asserts that before it calls this.
    QImage Diff(Expected.size(), QImage::Format_RGB32);
    for (int Y = 0; Y < Expected.height(); ++Y)
        for (int X = 0; X < Expected.width(); ++X) {
            const QRgb E = Expected.pixel(X, Y);
            // qGray gives 0 to 255, a quarter of it 0 to 63, so black becomes 192 and white 255:
            // pale enough for the red to stand out.
            const int Grey = 192 + qGray(E) / 4;
            Diff.setPixel(X, Y, E == Actual.pixel(X, Y) ? qRgb(Grey, Grey, Grey) : qRgb(255, 0, 0));
        }
    return Diff;
}

class GoldenPictureTest : public testing::TestWithParam<TGoldenCase> {};

TEST_P(GoldenPictureTest, MatchesThePicture) {
    const TGoldenCase& C = GetParam();
    const QString Golden = QStringLiteral(KARVO_GOLDEN_DIR "/%1.png").arg(C.Name);
    const QDir Out(QStringLiteral(KARVO_GOLDEN_OUT));
    ASSERT_TRUE(Out.mkpath("."));
    const QString ActualFile = Out.filePath(QStringLiteral("%1.actual.png").arg(C.Name));
    const QString DiffFile = Out.filePath(QStringLiteral("%1.diff.png").arg(C.Name));
    // A difference picture left by an earlier run would otherwise outlive a run that passes or
    // stops early.
    QFile::remove(DiffFile);
    const TRun R = Render(QStringList(C.Args) << "-o" << ActualFile, GoldenEnvironment());
    ASSERT_EQ(R.ExitCode, 0) << R.Err.constData();

    // Being set is enough, whatever the value. The rendered picture then becomes the reference and
    // nothing is compared.
    if (qEnvironmentVariableIsSet("KARVO_GOLDEN_REGENERATE")) {
        // QFile::copy does not overwrite, so the old reference has to go first.
        QFile::remove(Golden);
        ASSERT_TRUE(QFile::copy(ActualFile, Golden)) << Golden.toStdString();
        QFile::remove(ActualFile);
        return;
    }

    // One common format makes the comparison about colours, not about how each PNG stores them. A
    // file that cannot be read gives a null image, which stays null through the conversion and is
    // caught below.
    const QImage Expected = QImage(Golden).convertToFormat(QImage::Format_RGB32);
    const QImage Actual = QImage(ActualFile).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(Expected.isNull())
        << "no picture " << Golden.toStdString() << "; scripts/golden makes it";
    ASSERT_FALSE(Actual.isNull()) << ActualFile.toStdString();
    ASSERT_EQ(Actual.size(), Expected.size())
        << C.Name << ": the picture rendered is " << Actual.width() << " x " << Actual.height()
        << ", the reference " << Expected.width() << " x " << Expected.height()
        << "; rendered: " << ActualFile.toStdString();

    // The scan goes row by row, so First is the leftmost differing pixel of the topmost row that
    // has one. Differing++ == 0 holds only at the first difference, yet counts them all.
    int Differing = 0;
    QPoint First;
    for (int Y = 0; Y < Expected.height(); ++Y)
        for (int X = 0; X < Expected.width(); ++X)
            if (Expected.pixel(X, Y) != Actual.pixel(X, Y) && Differing++ == 0) First = {X, Y};
    if (Differing == 0) {
        QFile::remove(ActualFile);
        return;
    }
    Difference(Expected, Actual).save(DiffFile);
    ADD_FAILURE() << C.Name << ": " << Differing << " pixels differ from " << Golden.toStdString()
                  << ", the first at (" << First.x() << ", " << First.y()
                  << "): " << Hex(Expected.pixel(First)).toStdString() << " expected, "
                  << Hex(Actual.pixel(First)).toStdString()
                  << " rendered.\n  rendered:   " << ActualFile.toStdString()
                  << "\n  difference: " << DiffFile.toStdString()
                  << "\nIf the change is meant, scripts/golden renders the references again.";
}

INSTANTIATE_TEST_SUITE_P(Pictures, GoldenPictureTest, testing::ValuesIn(GoldenCases),
                         [](const auto& Info) {
                             // googletest takes only letters, digits and underscores here:
                             // demo-two-ticks runs as
                             // Pictures/GoldenPictureTest.MatchesThePicture/demo_two_ticks.
                             std::string Name = Info.param.Name;
                             for (char& Ch : Name)
                                 if (Ch == '-') Ch = '_';
                             return Name;
                         });

} // namespace
