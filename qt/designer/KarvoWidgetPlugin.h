// Puts KarvoWidget in Qt Designer's widget box; Designer's property editor then shows the
// widget's Qt properties.
#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace karvo {

// Joins QObject, needed for plugin loading, with Designer's widget interface. QObject must stay
// the first base for moc, and Q_INTERFACES lets qobject_cast find the interface on the loaded
// object.
class KarvoWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    // The default argument must stay: Qt's plugin loading creates the object without arguments.
    explicit KarvoWidgetPlugin(QObject* parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;

private:
    // Set by initialize() and not reset afterwards.
    bool FInitialized = false;
};

} // namespace karvo
