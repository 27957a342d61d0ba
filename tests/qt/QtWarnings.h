// The messages of one logging category while a scope runs, for tests of what a Qt face refuses.
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <utility>

namespace karvo {

class TQtWarnings {
public:
    explicit TQtWarnings(const char* Category = "karvo") {
        Current() = this;
        FCategory = Category;
        FPrevious = qInstallMessageHandler(&Handle);
    }
    ~TQtWarnings() {
        qInstallMessageHandler(FPrevious);
        Current() = nullptr;
    }
    TQtWarnings(const TQtWarnings&) = delete;
    TQtWarnings& operator=(const TQtWarnings&) = delete;

    // The warnings seen since the last call.
    QStringList Take() { return std::exchange(FSeen, {}); }

private:
    static TQtWarnings*& Current() {
        static TQtWarnings* Instance = nullptr;
        return Instance;
    }
    static void Handle(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
        TQtWarnings* Self = Current();
        if (Self && Type == QtWarningMsg && Context.category &&
            QString::fromLatin1(Context.category) == QString::fromLatin1(Self->FCategory))
            Self->FSeen.push_back(Text);
    }

    const char* FCategory = "karvo";
    QtMessageHandler FPrevious = nullptr;
    QStringList FSeen;
};

} // namespace karvo
