/*
 * Checks that TRuntimeDir makes a private folder and points XDG_RUNTIME_DIR at it when the
 * variable is unset or empty, and leaves a value already there alone. Environment variables belong
 * to the whole process, so guard objects save them before the first change. They put them back
 * when the test ends, also after a failed assertion.
 */
#include "tools/RuntimeDir.h"

#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Puts the variables back as they were, whatever the test did.
class TSavedVariable {
public:
    explicit TSavedVariable(const char* Name)
        : FName(Name), FWasSet(qEnvironmentVariableIsSet(Name)), FValue(qgetenv(Name)) {}
    ~TSavedVariable() {
        if (FWasSet)
            qputenv(FName, FValue);
        else
            qunsetenv(FName);
    }

private:
    const char* FName;
    // Needed beside the value: qgetenv returns an empty array both for an unset variable and for
    // an empty one.
    bool FWasSet;
    QByteArray FValue;
};

TEST(RuntimeDirTest, APrivateFolderLivesAsLongAsTheObjectWhenNoneIsSet) {
    const TSavedVariable Runtime("XDG_RUNTIME_DIR"), Tmp("TMPDIR");
    QTemporaryDir Temp;
    qputenv("TMPDIR", Temp.path().toLocal8Bit());
    for (const bool Empty : {false, true}) {
        SCOPED_TRACE(Empty);
        if (Empty)
            qputenv("XDG_RUNTIME_DIR", "");
        else
            qunsetenv("XDG_RUNTIME_DIR");
        fs::path Made;
        {
            const TRuntimeDir Dir;
            Made = Dir.Made();
            ASSERT_FALSE(Made.empty());
            EXPECT_EQ(Made.parent_path(), fs::path(Temp.path().toStdString()));
            EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR").toStdString(), Made.string());
            EXPECT_EQ(fs::status(Made).permissions(), fs::perms::owner_all);
            // Makes the folder non-empty, so its removal has to cope with contents.
            std::ofstream(Made / "left-behind") << "x";
        }
        EXPECT_FALSE(fs::exists(Made));
        EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
    }
    qputenv("XDG_RUNTIME_DIR", "/run/user/own");
    {
        const TRuntimeDir Dir;
        EXPECT_TRUE(Dir.Made().empty());
    }
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), "/run/user/own");
}

} // namespace
