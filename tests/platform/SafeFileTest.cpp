#include <karvo/platform/SafeFile.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace karvo;
namespace fs = std::filesystem;

namespace {

class SafeFileTest : public testing::Test {
protected:
    SafeFileTest() : FDir(fs::temp_directory_path() / ("karvo-safe-" + std::to_string(getpid()))) {
        fs::create_directories(FDir);
    }
    ~SafeFileTest() override { fs::remove_all(FDir); }

    std::string Path(const std::string& Name) const { return (FDir / Name).string(); }
    static std::string Read(const std::string& File) {
        std::ifstream In(File, std::ios::binary);
        std::stringstream S;
        S << In.rdbuf();
        return S.str();
    }
    static unsigned Mode(const std::string& File) {
        struct stat S {};
        return stat(File.c_str(), &S) == 0 ? S.st_mode & 07777 : 0;
    }
    std::set<std::string> Names() const {
        std::set<std::string> Out;
        for (const auto& E : fs::directory_iterator(FDir))
            Out.insert(E.path().filename().string());
        return Out;
    }

    fs::path FDir;
};

// A new file gets what the umask leaves of 0666; a replaced one keeps its own permissions.
TEST_F(SafeFileTest, ModesFollowTheUmaskOrTheFileReplaced) {
    const mode_t Mask = umask(0);
    umask(Mask);
    EXPECT_EQ(ProcessUmask(), unsigned(Mask));

    SaveFile(Path("new"), "bytes");
    EXPECT_EQ(Read(Path("new")), "bytes");
    EXPECT_EQ(Mode(Path("new")), 0666u & ~ProcessUmask());
    for (const unsigned Old : {0600u, 0755u, 0640u}) {
        SaveFile(Path("old"), "before");
        chmod(Path("old").c_str(), Old);
        SaveFile(Path("old"), "after");
        EXPECT_EQ(Read(Path("old")), "after");
        EXPECT_EQ(Mode(Path("old")), Old);
    }
}

// However a write ends short of its commit, the old file stays and no temporary is left.
TEST_F(SafeFileTest, AFailureLeavesTheOldFileAndNoTemporary) {
    SaveFile(Path("old"), "before");
    EXPECT_THROW(SaveFile(Path("old"),
                          [](TSafeFile& F) {
                              F.Write("half");
                              throw std::runtime_error("the encoder failed");
                          }),
                 std::runtime_error);
    {
        TSafeFile Abandoned(Path("old"));
        Abandoned.Write("never committed");
    }
    try {
        SaveFile(Path("no/such/folder"), "x");
        ADD_FAILURE() << "a missing folder was written";
    } catch (const EFileError& E) {
        EXPECT_EQ(std::string(E.what()),
                  "cannot write " + Path("no/such/folder") + ": No such file or directory");
        EXPECT_EQ(E.FileName(), Path("no/such/folder"));
    }
    EXPECT_EQ(Names(), std::set<std::string>{"old"});
    EXPECT_EQ(Read(Path("old")), "before");
}

// Through a symbolic link the file it names is replaced, and the link stays; a device stays a
// device; a name as long as a name can be still finds room for its temporary.
TEST_F(SafeFileTest, ALinkOrADeviceStaysAndALongNameIsWritten) {
    SaveFile(Path("target"), "before");
    fs::create_symlink(Path("target"), Path("link"));
    SaveFile(Path("link"), "after");
    EXPECT_TRUE(fs::is_symlink(Path("link")));
    EXPECT_EQ(Read(Path("target")), "after");

    // A device is written, not replaced.
    SaveFile("/dev/null", "nothing");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const std::string Long(255, 'n');
    SaveFile(Path(Long), "long");
    EXPECT_EQ(Read(Path(Long)), "long");
    EXPECT_EQ(Names(), (std::set<std::string>{"link", "target", Long}));
}

} // namespace
