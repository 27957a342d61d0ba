#include "TextOutput.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <cstdio>

bool SaveText(const std::string& Text, const std::string& FileName) {
    // Written beside and renamed into place, so a failure leaves no half-written file.
    QSaveFile File(QString::fromStdString(FileName));
    const QByteArray Bytes = QByteArray::fromStdString(Text);
    if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size() || !File.commit()) {
        std::fprintf(stderr, "karvo-render: cannot write %s: %s\n", FileName.c_str(),
                     File.errorString().toLocal8Bit().constData());
        return false;
    }
    return true;
}
