// Vector figures (PDF, SVG, EPS) of the lone chart: rasterized again by poppler, librsvg and
// ghostscript they give the golden pictures outside text; their text is real text; hostile
// names give valid XML; karvo-render's output options.
#include "GoldenCases.h"
#include "RunTool.h"

#include "tools/LoneChart.h"
#include "tools/RenderOptions.h"
#include <karvo/Karvo.h>
#include <karvo/KarvoFigure.h>
#include <karvo/platform/Recording.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

using namespace karvo;

namespace {

QProcessEnvironment FontEnvironment(const char* Conf) {
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("FONTCONFIG_FILE", QStringLiteral(KARVO_GOLDEN_DIR "/%1").arg(Conf));
    return Env;
}

// Runs Work on a thread of its own with the fonts of Conf: the thread's font cache is new, so
// it finds exactly the faces karvo-render finds with them.
void WithFonts(const char* Conf, const std::function<void()>& Work) {
    const QByteArray Old = qgetenv("FONTCONFIG_FILE");
    qputenv("FONTCONFIG_FILE", QStringLiteral(KARVO_GOLDEN_DIR "/%1").arg(Conf).toUtf8());
    std::thread(Work).join();
    if (Old.isEmpty())
        qunsetenv("FONTCONFIG_FILE");
    else
        qputenv("FONTCONFIG_FILE", Old);
}

// A lone chart built from karvo-render's arguments.
struct TArgChart {
    TKarvo Chart{nullptr};
    explicit TArgChart(const QStringList& Args) {
        std::vector<std::string> Words;
        for (const QString& A : Args)
            Words.push_back(A.toStdString());
        std::vector<std::string_view> Views(Words.begin(), Words.end());
        Views.push_back("--info");
        const TRenderOptions Options = ParseRenderOptions(Views);
        Chart.SetBounds(0, 0, Options.Width, Options.Height);
        ApplyRenderEdits(Chart, Options);
    }
};

// Where the recorded text lies (its cells and glyph boxes), widened by a margin for outlines
// drawn unhinted.
std::vector<QRect> TextBoxes(const QStringList& Args) {
    std::vector<QRect> Boxes;
    WithFonts("fonts.conf", [&] {
        TArgChart C(Args);
        const TRecording Picture = RecordChart(C.Chart);
        for (const TRecordedStep& Step : Picture.Steps())
            if (const auto* T = std::get_if<TRecordedText>(&Step))
                Boxes.push_back(QRect(QPoint(T->Ink.Left, T->Ink.Top),
                                      QPoint(T->Ink.Right - 1, T->Ink.Bottom - 1))
                                    .adjusted(-2, -2, 2, 2));
    });
    return Boxes;
}

struct TRasterizer {
    const char* Format;
    // The program and arguments that rasterize In into the PNG Out, without anti-aliasing.
    std::function<std::pair<QString, QStringList>(const QString& In, const QString& Out)> Command;
};

const TRasterizer Rasterizers[] = {
    {"pdf",
     [](const QString& In, const QString& Out) {
         QString Base = Out;
         Base.chop(4); // pdftoppm adds .png
         return std::pair{QString("pdftoppm"), QStringList{"-r", "96", "-aa", "no", "-aaVector",
                                                           "no", "-png", "-singlefile", In, Base}};
     }},
    {"svg",
     [](const QString& In, const QString& Out) {
         return std::pair{QString("rsvg-convert"), QStringList{In, "-o", Out}};
     }},
    {"eps",
     [](const QString& In, const QString& Out) {
         return std::pair{QString("gs"),
                          QStringList{"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m",
                                      "-r96", "-dTextAlphaBits=1", "-dGraphicsAlphaBits=1",
                                      "-dEPSCrop", "-sOutputFile=" + Out, In}};
     }},
};

std::vector<TGoldenCase> LoneChartCases() {
    std::vector<TGoldenCase> Cases;
    for (const TGoldenCase& C : GoldenCases)
        if (!C.Args.contains("--demo")) Cases.push_back(C);
    return Cases;
}

class FigureGoldenTest : public testing::TestWithParam<TGoldenCase> {};

TEST_P(FigureGoldenTest, RasterizedAgainGivesThePictureOutsideText) {
    const TGoldenCase& C = GetParam();
    const QImage Golden = QImage(QStringLiteral(KARVO_GOLDEN_DIR "/%1.png").arg(C.Name))
                              .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(Golden.isNull());
    const std::vector<QRect> Boxes = TextBoxes(C.Args);
    ASSERT_FALSE(Boxes.empty());
    const auto InText = [&](int X, int Y) {
        for (const QRect& B : Boxes)
            if (B.contains(X, Y)) return true;
        return false;
    };
    QTemporaryDir Dir;
    for (const TRasterizer& R : Rasterizers) {
        SCOPED_TRACE(R.Format);
        const QString File = Dir.filePath(QString("chart.") + R.Format);
        const QString Png = Dir.filePath(QString("raster-%1.png").arg(R.Format));
        const TRun Made =
            Render(QStringList(C.Args) << "-o" << File, FontEnvironment("fonts.conf"));
        ASSERT_EQ(Made.ExitCode, 0) << Made.Err.constData();
        const auto [Program, Args] = R.Command(File, Png);
        const TRun Raster = RunProgram(Program, Args);
        ASSERT_EQ(Raster.ExitCode, 0) << Program.toStdString() << ": " << Raster.Err.constData();
        const QImage Actual = QImage(Png).convertToFormat(QImage::Format_RGB32);
        // An EPS page is whole points: at 96 dpi up to 3 pixels more at the right and bottom.
        ASSERT_GE(Actual.width(), Golden.width());
        ASSERT_GE(Actual.height(), Golden.height());
        ASSERT_LE(Actual.width(), Golden.width() + 3);
        ASSERT_LE(Actual.height(), Golden.height() + 3);
        int Differing = 0;
        QPoint First;
        for (int Y = 0; Y < Golden.height(); ++Y)
            for (int X = 0; X < Golden.width(); ++X)
                if (!InText(X, Y) && Golden.pixel(X, Y) != Actual.pixel(X, Y) && Differing++ == 0)
                    First = {X, Y};
        EXPECT_EQ(Differing, 0) << C.Name << ": first at (" << First.x() << ", " << First.y()
                                << "), rasterized: " << Png.toStdString();
        if (Differing) Dir.setAutoRemove(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureGoldenTest, testing::ValuesIn(LoneChartCases()),
                         [](const auto& Info) {
                             std::string Name = Info.param.Name;
                             for (char& Ch : Name)
                                 if (Ch == '-') Ch = '_';
                             return Name;
                         });

// The table tags of each TrueType font program a PDF embeds (its FontFile2 streams).
std::vector<QStringList> EmbeddedFontTables(const QByteArray& Pdf) {
    static const QRegularExpression Stream("/Length1 \\d+\\s*>>\\s*stream\\r?\\n",
                                           QRegularExpression::DotMatchesEverythingOption);
    std::vector<QStringList> Fonts;
    const QString Latin = QString::fromLatin1(Pdf);
    for (auto It = Stream.globalMatch(Latin); It.hasNext();) {
        const qsizetype From = It.next().capturedEnd();
        const QByteArray Packed = Pdf.mid(From, Pdf.indexOf("endstream", From) - From);
        // qUncompress wants the size first; the PDF's zlib stream needs no more than that.
        const QByteArray Font = qUncompress(QByteArray("\x00\x10\x00\x00", 4) + Packed);
        QStringList Tags;
        const int Tables = Font.size() >= 12 ? (uchar(Font[4]) << 8 | uchar(Font[5])) : 0;
        for (int T = 0; T < Tables && 12 + 16 * T + 4 <= Font.size(); ++T)
            Tags << QString::fromLatin1(Font.mid(12 + 16 * T, 4));
        Fonts.push_back(Tags);
    }
    return Fonts;
}

TEST(FigureTextTest, PdfEmbedsSubsetFontsAndGivesEveryText) {
    struct TCase {
        const char* Conf;
        QStringList Args;
        QStringList Expected; // what pdftotext must give
    };
    const TCase Cases[] = {
        {"fonts.conf",
         {"--set", "Title=Phases", "--set", "Caption=Mole Fraction in %", "--bar", "1.Name=Liquid",
          "--bar", "2.Name=Cristobalite", "--set", "Bars=2"},
         {"Phases", "Mole Fraction in %", "Liquid", "Cristobalite", "90", "10"}},
        {"fonts-any-script.conf",
         {"--set", "Title=相图 Phases", "--set", "Caption=Mol-% ماء", "--bar", "1.Name=Zirkon Café",
          "--bar", "2.Name=ماء", "--bar", "3.Name=液体", "--set", "Bars=3"},
         {"相图", "Phases", "ماء", "Zirkon", "Café", "液体", "50"}},
    };
    QTemporaryDir Dir;
    const QString File = Dir.filePath("chart.pdf");
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Args.join(' ').toStdString());
        const TRun Made = Render(QStringList(C.Args) << "-o" << File, FontEnvironment(C.Conf));
        ASSERT_EQ(Made.ExitCode, 0) << Made.Err.constData();
        const TRun Fonts = RunProgram("pdffonts", {File});
        ASSERT_EQ(Fonts.ExitCode, 0);
        const QStringList Rows = QString::fromUtf8(Fonts.Out).split('\n', Qt::SkipEmptyParts);
        ASSERT_GT(Rows.size(), 2) << Fonts.Out.constData();
        for (const QString& Row : Rows.mid(2)) { // emb and sub: "yes yes"
            EXPECT_TRUE(Row.contains(" yes yes ")) << Row.toStdString();
        }
        // Glyphs with outlines and no hinting: a viewer draws them at any size without it.
        QFile Read(File);
        ASSERT_TRUE(Read.open(QIODevice::ReadOnly));
        const std::vector<QStringList> Tables = EmbeddedFontTables(Read.readAll());
        EXPECT_EQ(Tables.size(), std::size_t(Rows.size() - 2));
        for (const QStringList& Tags : Tables) {
            EXPECT_TRUE(Tags.contains("glyf")) << Tags.join(' ').toStdString();
            for (const char* Hinting : {"fpgm", "prep", "cvt "})
                EXPECT_FALSE(Tags.contains(Hinting)) << Tags.join(' ').toStdString();
        }
        const TRun Text = RunProgram("pdftotext", {File, "-"});
        ASSERT_EQ(Text.ExitCode, 0);
        // Composed, and without the spaces and direction marks that pdftotext guesses between
        // glyphs of joined scripts.
        QString Got = QString::fromUtf8(Text.Out).normalized(QString::NormalizationForm_C);
        Got.remove(QRegularExpression("[ \\x{202A}-\\x{202E}]"));
        for (QString E : C.Expected)
            EXPECT_TRUE(Got.contains(E.remove(' '))) << E.toStdString() << " missing from:\n"
                                                     << Got.toStdString();
    }
}

// Each name a text extractor must find whole in the PDF, and in the EPS once Ghostscript has
// made it a PDF: words of joined, right-to-left, reordered and combining glyphs are not broken
// apart.
TEST(FigureTextTest, PdfAndEpsGiveEveryScriptsNamesWhole) {
    struct TCase {
        const char* Script;
        const char* Name;
    };
    const TCase Cases[] = {
        {"Arabic", "العربية"},     {"Arabic, two words", "ماء البحر"},
        {"Hebrew", "עברית"},       {"Devanagari", "हिन्दी"},
        {"CJK", "日本語の名前"},   {"combining marks", "Cafe\u0301 nai\u0308ve"},
        {"Latin", "Cristobalite"},
    };
    // The default size's small type, where a pixel's rounding is a tenth of the em, and a
    // larger one.
    for (const char* Format : {"pdf", "eps"}) {
        for (const char* Size : {"385x260", "700x300"}) {
            SCOPED_TRACE(std::string(Format) + " " + Size);
            QStringList Args{"--size", Size, "--set", "Bars=" + QString::number(std::size(Cases))};
            for (std::size_t I = 0; I < std::size(Cases); ++I)
                Args << "--bar"
                     << QStringLiteral("%1.Name=%2")
                            .arg(I + 1)
                            .arg(QString::fromUtf8(Cases[I].Name));
            QTemporaryDir Dir;
            const QString File = Dir.filePath(QStringLiteral("scripts.%1").arg(Format));
            const TRun Made =
                Render(Args << "-o" << File, FontEnvironment("fonts-any-script.conf"));
            ASSERT_EQ(Made.ExitCode, 0) << Made.Err.constData();
            QString Pdf = File;
            if (QString(Format) == "eps") {
                Pdf = Dir.filePath("from-eps.pdf");
                const TRun Converted = RunProgram("ps2pdf", {"-dEPSCrop", File, Pdf});
                ASSERT_EQ(Converted.ExitCode, 0) << Converted.Err.constData();
            }
            const TRun Text = RunProgram("pdftotext", {Pdf, "-"});
            ASSERT_EQ(Text.ExitCode, 0);
            // Composed; the direction marks pdftotext puts around a right-to-left line are no
            // part of a word.
            QString Got = QString::fromUtf8(Text.Out).normalized(QString::NormalizationForm_C);
            Got.remove(QRegularExpression("[\\x{202A}-\\x{202E}]"));
            QStringList Lines;
            for (const QString& Line : Got.split('\n'))
                Lines << Line.trimmed();
            for (const TCase& C : Cases) {
                const QString Name =
                    QString::fromUtf8(C.Name).normalized(QString::NormalizationForm_C);
                EXPECT_TRUE(Lines.contains(Name))
                    << C.Script << ": " << C.Name << " not whole in:\n"
                    << Got.toStdString();
            }
        }
    }
}

TEST(FigureTextTest, HostileNamesGiveValidFilesShowingThemAsText) {
    const std::string Names[] = {"</text><script>alert(1)</script>",
                                 "Fish & Chips ]]>",
                                 std::string("Bell\x07 Esc\x1b Nul") + '\0' + "!",
                                 "Bad \xff\xfe UTF-8 \xc3",
                                 "\"quoted\" 'names'",
                                 "Non\xef\xbf\xbe character \xef\xb7\x90"};
    QTemporaryDir Dir;
    std::vector<std::string> Svgs;
    std::string Pdf;
    WithFonts("fonts.conf", [&] {
        TKarvo Chart(nullptr);
        Chart.SetBounds(0, 0, 578, 279);
        Chart.SetTitle(Names[0]);
        Chart.SetCaption(Names[1]);
        for (int I = 0; I < int(std::size(Names)); ++I)
            Chart.BarList()[I].Name = Names[std::size_t(I)];
        Svgs.push_back(ChartFigure(Chart, TFigureFormat::Svg));
        Svgs.push_back(ChartFigure(Chart, TFigureFormat::Svg, {96, true}));
        Pdf = ChartFigure(Chart, TFigureFormat::Pdf);
        EXPECT_NO_THROW(ChartFigure(Chart, TFigureFormat::Eps));
    });
    // Bytes that are no character do not stop the PDF: every name is in its text.
    const QString PdfFile = Dir.filePath("hostile.pdf");
    QFile P(PdfFile);
    ASSERT_TRUE(P.open(QIODevice::WriteOnly));
    P.write(Pdf.data(), qint64(Pdf.size()));
    P.close();
    const TRun Text = RunProgram("pdftotext", {PdfFile, "-"});
    ASSERT_EQ(Text.ExitCode, 0) << Text.Err.constData();
    for (const char* Shown : {"Fish & Chips ]]>", "Bad ", " UTF-8", " character "})
        EXPECT_TRUE(QString::fromUtf8(Text.Out).contains(QString::fromUtf8(Shown)))
            << Shown << " missing from:\n"
            << Text.Out.constData();
    for (const std::string& Svg : Svgs) {
        const QString File = Dir.filePath("hostile.svg");
        QFile F(File);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Svg.data(), qint64(Svg.size()));
        F.close();
        const TRun Lint = RunProgram("xmllint", {"--noout", "--nonet", File});
        EXPECT_EQ(Lint.ExitCode, 0) << Lint.Err.constData();
        EXPECT_EQ(Svg.find("<script"), std::string::npos);
        // References only within the document (Cairo's glyph symbols).
        EXPECT_FALSE(QString::fromStdString(Svg).contains(QRegularExpression("href=\"[^#]")));
    }
    EXPECT_NE(Svgs[0].find("&lt;/text&gt;&lt;script&gt;alert(1)&lt;/script&gt;"),
              std::string::npos);
    EXPECT_NE(Svgs[0].find("Fish &amp; Chips ]]&gt;"), std::string::npos);
    EXPECT_NE(Svgs[0].find("font-family=\"Liberation Sans\""), std::string::npos);
}

TEST(FigureCommandLineTest, OutputsByNameFormatAndStdout) {
    QTemporaryDir Dir;
    // Each format by its extension, in any case; -o - by --format.
    const struct {
        const char* Name;
        const char* Magic;
    } Files[] = {{"c.PDF", "%PDF-"}, {"c.svg", "<?xml"}, {"c.eps", "%!PS-Adobe-3.0 EPSF"}};
    for (const auto& F : Files) {
        const TRun R = Render({"-o", Dir.filePath(F.Name)});
        EXPECT_EQ(R.ExitCode, 0) << R.Err.constData();
        QFile File(Dir.filePath(F.Name));
        ASSERT_TRUE(File.open(QIODevice::ReadOnly));
        EXPECT_TRUE(File.readAll().startsWith(F.Magic)) << F.Name;
    }
    const TRun Svg = Render({"-o", "-", "--format", "svg", "--"});
    EXPECT_EQ(Svg.ExitCode, 0);
    EXPECT_TRUE(Svg.Out.startsWith("<?xml"));
    const TRun Csv = Render({"--csv", "-"});
    EXPECT_EQ(Csv.ExitCode, 0);
    EXPECT_TRUE(Csv.Out.startsWith("Chart,Bar,Name")) << Csv.Out.constData();
    EXPECT_FALSE(QFile::exists("-"));
    // --dpi sets the page's physical size: 385 px at 192 dpi are 144.375 pt.
    const TRun Half = Render({"-o", "-", "--format", "svg", "--dpi", "192"});
    EXPECT_TRUE(Half.Out.contains("width=\"144.375pt\"")) << Half.Out.left(300).constData();
    // A vector figure may be larger than any bitmap.
    EXPECT_EQ(Render({"--size", "40000x300", "-o", Dir.filePath("wide.svg")}).ExitCode, 0);

    const TRun Unknown = Render({"-o", Dir.filePath("chart.jpg")});
    EXPECT_EQ(Unknown.ExitCode, 2);
    EXPECT_TRUE(Unknown.Err.contains(".png, .pdf, .svg, .eps")) << Unknown.Err.constData();
    EXPECT_EQ(Render({"--", "-o", "x.pdf"}).ExitCode, 2);
    EXPECT_EQ(Render({"--size", "40000x300", "-o", Dir.filePath("wide.png")}).ExitCode, 2);
    EXPECT_EQ(Render({"--size", "100001x300", "-o", Dir.filePath("wide.pdf")}).ExitCode, 2);
}

TEST(FigureCommandLineTest, DemoWritesBothChartsUpperAboveLower) {
    QTemporaryDir Dir;
    const QString File = Dir.filePath("charts.pdf");
    QProcessEnvironment Env = FontEnvironment("fonts.conf");
    Env.insert("QT_QPA_PLATFORM", "offscreen");
    const TRun R = Render({"--demo", "-o", File}, Env);
    ASSERT_EQ(R.ExitCode, 0) << R.Err.constData();
    const QString Text = QString::fromUtf8(RunProgram("pdftotext", {File, "-"}).Out);
    const auto Upper = Text.indexOf("Phase Composition"), Lower = Text.indexOf("Composition Of");
    EXPECT_GE(Upper, 0) << Text.toStdString();
    EXPECT_GT(Lower, Upper) << Text.toStdString();
}

TEST(FigureCommandLineTest, FailuresWriteNothingAndKeepWhatWasThere) {
    QTemporaryDir Dir;
    const QString Kept = Dir.filePath("kept.pdf");
    {
        QFile F(Kept);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("old");
    }
    // A paint that fails: reported as for a PNG, no file written.
    const TRun Failed = Render({"--set", "UpperLimit=0", "-o", Kept});
    EXPECT_EQ(Failed.ExitCode, 3);
    EXPECT_EQ(Failed.Err, "karvo-render: the paint failed: Floating point division by zero "
                          "(UpperLimit = 0)\n");
    QFile F(Kept);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll(), "old");
    // A destination that cannot be written: named, with the reason; nothing left beside it.
    const QString Missing = Dir.filePath("no-such-dir/chart.svg");
    const TRun Unwritable = Render({"-o", Missing});
    EXPECT_EQ(Unwritable.ExitCode, 1);
    EXPECT_TRUE(Unwritable.Err.contains(Missing.toUtf8())) << Unwritable.Err.constData();
    EXPECT_TRUE(Unwritable.Err.contains("No such file or directory"));
    ASSERT_TRUE(QDir(Dir.path()).mkdir("taken.eps")); // a directory where the file would go
    EXPECT_EQ(Render({"-o", Dir.filePath("taken.eps")}).ExitCode, 1);
    EXPECT_TRUE(QFileInfo(Dir.filePath("taken.eps")).isDir());
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"kept.pdf"});
}

// Cairo is opened only when a PDF or EPS is written: where it cannot be, those fail by name and
// write nothing, and PNG and SVG are made as ever (a process that links Cairo would not start).
TEST(FigureCommandLineTest, WithoutCairoOnlyPdfAndEpsFail) {
    QTemporaryDir Dir;
    QFile Broken(Dir.filePath("libcairo.so.2"));
    ASSERT_TRUE(Broken.open(QIODevice::WriteOnly)); // empty: no library
    Broken.close();
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("LD_LIBRARY_PATH", Dir.path());
    for (const char* Name : {"c.pdf", "c.eps"}) {
        const TRun R = Render({"-o", Dir.filePath(Name)}, Env);
        EXPECT_EQ(R.ExitCode, 1) << Name;
        EXPECT_TRUE(R.Err.contains("need the Cairo library")) << R.Err.constData();
        EXPECT_FALSE(QFile::exists(Dir.filePath(Name)));
    }
    for (const char* Name : {"c.png", "c.svg"})
        EXPECT_EQ(Render({"-o", Dir.filePath(Name)}, Env).ExitCode, 0) << Name;
}

} // namespace
