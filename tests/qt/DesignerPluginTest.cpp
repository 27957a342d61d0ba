// Loads the Designer plugin as Designer does and checks what Designer would get from it.
#include <gtest/gtest.h>

#ifdef KARVO_DESIGNER_PLUGIN

#include <karvo/KarvoWidget.h>

#include <QMetaProperty>
#include <QPluginLoader>
#include <QWidget>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

using namespace karvo;

namespace {

// Loads the plugin library anew for each test and asks its root object for the Designer interface.
// Both steps are asserted in SetUp, so a test body runs just when Plugin can be used.
class DesignerPluginTest : public testing::Test {
protected:
    void SetUp() override {
        Loader.setFileName(QStringLiteral(KARVO_DESIGNER_PLUGIN));
        ASSERT_TRUE(Loader.load()) << Loader.errorString().toStdString();
        // The cast gives null when the root object does not declare this interface to Qt's
        // meta-object system, even if the library itself loaded.
        Plugin = qobject_cast<QDesignerCustomWidgetInterface*>(Loader.instance());
        ASSERT_NE(Plugin, nullptr) << "not a QDesignerCustomWidgetInterface";
    }

    QPluginLoader Loader;
    // Points to the loader's root object, which Qt owns; tests must not delete it.
    QDesignerCustomWidgetInterface* Plugin = nullptr;
};

TEST_F(DesignerPluginTest, DescribesTheWidgetForTheWidgetBox) {
    EXPECT_EQ(Plugin->name(), QStringLiteral("karvo::KarvoWidget"));
    EXPECT_EQ(Plugin->includeFile(), QStringLiteral("karvo/KarvoWidget.h"));
    EXPECT_FALSE(Plugin->group().isEmpty());
    EXPECT_FALSE(Plugin->toolTip().isEmpty());
    EXPECT_FALSE(Plugin->whatsThis().isEmpty());
    EXPECT_FALSE(Plugin->icon().isNull());
    EXPECT_FALSE(Plugin->isContainer());

    // The null stands in for the form editor that Designer would pass, so initialize must cope
    // without one.
    Plugin->initialize(nullptr);
    EXPECT_TRUE(Plugin->isInitialized());
}

// Designer places the widget from domXml; its class must be the one name() reports, or the
// form refers to a class the plugin does not create.
TEST_F(DesignerPluginTest, DomXmlPlacesTheWidgetAtItsDefaultSize) {
    QXmlStreamReader Xml(Plugin->domXml());
    QString Root, WidgetClass, Width, Height;
    while (!Xml.atEnd()) {
        if (Xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto Name = Xml.name();
        // The first start element is the root; later ones find Root filled and leave it alone.
        if (Root.isEmpty()) Root = Name.toString();
        // Keeps the class of the outermost widget, as one nested in it comes later.
        // readElementText in the branches below also consumes the closing tag of width or height.
        if (Name == QLatin1String("widget") && WidgetClass.isEmpty())
            WidgetClass = Xml.attributes().value(QLatin1String("class")).toString();
        else if (Name == QLatin1String("width"))
            Width = Xml.readElementText();
        else if (Name == QLatin1String("height"))
            Height = Xml.readElementText();
    }
    // atEnd is true after a parse error too, so malformed XML ends the loop quietly. This has to
    // be checked before the collected strings mean anything.
    ASSERT_FALSE(Xml.hasError()) << Xml.errorString().toStdString() << " at line "
                                 << Xml.lineNumber();
    EXPECT_EQ(Root, QStringLiteral("ui"));
    EXPECT_EQ(WidgetClass, Plugin->name());
    EXPECT_EQ(Width, QStringLiteral("385"));
    EXPECT_EQ(Height, QStringLiteral("260"));
}

TEST_F(DesignerPluginTest, CreatesAKarvoWidgetUnderTheFormsParent) {
    // The form owns the created widget as its child and deletes it at the end of the test.
    QWidget Form;
    QWidget* Created = Plugin->createWidget(&Form);
    ASSERT_NE(Created, nullptr);
    EXPECT_EQ(Created->parentWidget(), &Form);
    // className includes the namespace, so it must equal name() in full: "karvo::KarvoWidget".
    EXPECT_EQ(QString::fromLatin1(Created->metaObject()->className()), Plugin->name());
    // The cast goes by the class's meta-object, so it holds when the plugin and this test share
    // one KarvoWidget class, not a copy each.
    EXPECT_NE(qobject_cast<KarvoWidget*>(Created), nullptr);
}

// The property editor lists what is readable, writable and designable, edited by its type.
TEST_F(DesignerPluginTest, PropertyEditorSeesEveryProperty) {
    QWidget Form;
    QWidget* Created = Plugin->createWidget(&Form);
    ASSERT_NE(Created, nullptr);

    // The type decides which editor Designer offers: QColor gets a colour picker, Bool a check
    // box.
    const struct {
        const char* Name;
        QMetaType::Type Type;
    } Cases[] = {
        {"title", QMetaType::QString},
        {"caption", QMetaType::QString},
        {"border", QMetaType::Bool},
        {"secondSerieMarks", QMetaType::Bool},
        {"paperColor", QMetaType::QColor},
        {"emptyBarColor", QMetaType::QColor},
        {"bars", QMetaType::Int},
        {"currentBar", QMetaType::Int},
        {"valueMask", QMetaType::Int},
        {"upperLimit", QMetaType::Double},
        {"legend", QMetaType::Bool},
        {"downBar", QMetaType::Bool},
        {"valueSuffix", QMetaType::QString},
        {"hoverTips", QMetaType::Bool},
        {"hoverDelay", QMetaType::Int},
    };
    const QMetaObject* Meta = Created->metaObject();
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const int Index = Meta->indexOfProperty(Case.Name);
        // indexOfProperty gives -1 for an unknown name, which must not go on to property(Index).
        ASSERT_GE(Index, 0);
        const QMetaProperty Property = Meta->property(Index);
        EXPECT_EQ(Property.typeId(), Case.Type);
        EXPECT_TRUE(Property.isWritable());
        EXPECT_TRUE(Property.isDesignable());
        EXPECT_TRUE(Created->property(Case.Name).isValid());
    }

    // What Designer does when a value is typed into the editor.
    ASSERT_TRUE(Created->setProperty("title", QStringLiteral("Sales")));
    EXPECT_EQ(Created->property("title").toString(), QStringLiteral("Sales"));
}

} // namespace

#else

// Keeps the suite's name in a build without the plugin, so that the run reports a skip with its
// reason instead of no test at all.
TEST(DesignerPluginTest, NotBuilt) {
    GTEST_SKIP() << "the Designer plugin was not built (no Qt Designer development files)";
}

#endif
