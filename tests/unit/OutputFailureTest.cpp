// Conversions whose output cannot be written: a full device, a device node as the target, a
// folder without write permission. Each must report OutputError and leave nothing half-written.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/CodeGenerator.h"

namespace chromasyn {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::sourceDir;
using test::TempDir;

std::unique_ptr<CodeGenerator> readyGenerator(int format) {
  std::unique_ptr<CodeGenerator> g = createGenerator(format);
  if (!g) return g;
  g->loadTheme(sourceDir() + "/tests/fixtures/engine/tiny.style");
  g->loadLanguage(sourceDir() + "/tests/fixtures/engine/tiny.lang");
  return g;
}

// Big enough that the document passes through the output buffer several times.
std::string longInput() {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "int x = " + std::to_string(i) + "; // line\n";
  return text;
}

std::vector<std::string> entriesOf(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Regression: a device as the target got a temporary file beside it that was then renamed over
// it, so writing to a full device reported success and replaced the device node by a file.
TEST(OutputFailure, FullDeviceGivesOutputErrorAndStaysADevice) {
  if (geteuid() == 0) {
    // A private node of the full device first, so that a fault cannot replace the system's own.
    TempDir dir;
    // (Where nodes cannot be made, or not opened on a nodev mount, only the system's is tried.)
    const std::string node = dir.file("full");
    if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
      auto g = readyGenerator(Html);
      EXPECT_EQ(g->generateFileFromString("int x;\n", node), OutputError);
      ASSERT_TRUE(fs::is_character_file(node)) << "the device node was replaced";
      EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"full"});
    }
  }
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  TempDir dir;
  const std::string in = dir.write("in.c", longInput());
  for (int format = 0; format < kOutputFormatCount; ++format) {
    SCOPED_TRACE("format " + std::to_string(format));
    auto g = readyGenerator(format);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->generateFileFromString("int x;\n", "/dev/full"), OutputError);
    EXPECT_EQ(g->generateFile(in, "/dev/full"), OutputError);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
}

TEST(OutputFailure, DeviceTargetsOtherThanFullAreWrittenDirectly) {
  auto g = readyGenerator(Html);
  EXPECT_EQ(g->generateFileFromString(longInput(), "/dev/null"), Ok);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Runs `body` as an unprivileged user when the tests run as root (root may write anywhere, so
// permissions alone would not stop it) and returns its exit status; -1 when that is impossible.
template <typename Body>
int runUnprivileged(Body body) {
  if (geteuid() != 0) return body();
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) return -1;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(100);
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 100 ? -1 : WEXITSTATUS(status);
}

TEST(OutputFailure, FolderWithoutWritePermission) {
  TempDir dir;
  const std::string folder = dir.file("readonly");
  fs::create_directory(folder);
  const std::string existing = folder + "/old.html";
  {
    TempDir scratch;
    fs::copy_file(scratch.write("old.html", "old content"), existing);
  }
  // The existing document itself stays writable: only the folder refuses new files.
  fs::permissions(existing, fs::perms::all);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);

  const std::string text = longInput();
  // Loaded before the user changes: the source tree need not be readable for that user.
  auto g = readyGenerator(Html);
  const int status = runUnprivileged([&] {
    const bool fresh = g->generateFileFromString(text, folder + "/new.html") == OutputError;
    const bool replace = g->generateFileFromString(text, existing) == OutputError;
    return (fresh ? 0 : 1) | (replace ? 0 : 2);
  });
  fs::permissions(folder, fs::perms::owner_all);
  if (status < 0) GTEST_SKIP() << "cannot run as an unprivileged user here";
  EXPECT_EQ(status & 1, 0) << "a new document in a read-only folder was not refused";
  EXPECT_EQ(status & 2, 0) << "replacing a document in a read-only folder was not refused";
  EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"old.html"});
  EXPECT_EQ(readFile(existing), "old content");
}

}  // namespace
}  // namespace chromasyn
