/*
 * Exercises DataDir on real temporary folders: replacing, appending, removing, refusing names, and
 * the read-only mode. That mode reads from the root but keeps each change in a private copy, so
 * the test compares the whole root before, during and after its use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/files/data_dir.h"
#include "support/run_game.h"

namespace sp {
namespace {

TEST(DataDir, WritesReadsAndDeletesAtomicallyInsideItsRoot) {
  test::TempDir tmp;
  DataDir dir(tmp.path() / "data");
  EXPECT_FALSE(dir.exists("promo/app.json"));
  ASSERT_TRUE(dir.write("promo/app.json", "{\"v\":1}")) << dir.error();
  ASSERT_TRUE(dir.write("promo/app.json", "{\"v\":2}")) << dir.error();
  EXPECT_EQ(dir.read("promo/app.json").value_or(""), "{\"v\":2}");
  // Nothing but the file itself is left beside it: the temporary was renamed over it.
  size_t entries = 0;
  // Directories are not counted, so a leftover temporary file would make this 2.
  for (const auto& e : std::filesystem::directory_iterator(tmp.path() / "data" / "promo")) entries += !e.is_directory();
  EXPECT_EQ(entries, 1u);
  EXPECT_TRUE(dir.remove("promo/app.json"));
  EXPECT_FALSE(dir.exists("promo/app.json"));
  EXPECT_FALSE(dir.read("promo/app.json").has_value());
}

TEST(DataDir, AppendsToTheEndCreatingTheFileAndItsFolder) {
  test::TempDir tmp;
  DataDir dir(tmp.path() / "data");
  ASSERT_TRUE(dir.append("logs/events.jsonl", "one\n")) << dir.error();
  ASSERT_TRUE(dir.append("logs/events.jsonl", "two\n")) << dir.error();
  EXPECT_EQ(dir.read("logs/events.jsonl").value_or(""), "one\ntwo\n");
  // A folder already has the name the append wants to use as a file, which makes opening it fail.
  std::filesystem::create_directories(tmp.path() / "data" / "taken");
  EXPECT_FALSE(dir.append("taken", "x")) << "a folder in the way";
  EXPECT_FALSE(dir.error().empty());
}

// Every file under root, with its bytes.
std::map<std::string, std::string> contents(const std::filesystem::path& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    std::ifstream in(e.path(), std::ios::binary);
    // Keyed by relative path in a sorted map, so two snapshots compare equal whatever order the
    // directory was walked in.
    out[std::filesystem::relative(e.path(), root).string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return out;
}

TEST(DataDir, ADirectoryOnlyReadKeepsItsWritesToItselfAndLeavesRootAsItWas) {
  test::TempDir tmp;
  const std::filesystem::path root = tmp.path() / "data";
  {
    // The owner is closed before the read-only view opens, so the snapshot taken in between holds
    // its finished files.
    DataDir owner(root);
    ASSERT_TRUE(owner.write("games.json", "theirs"));
    ASSERT_TRUE(owner.append("events.jsonl", "one\n"));
    ASSERT_TRUE(owner.write("icon.png", "picture"));
  }
  const auto before = contents(root);
  std::filesystem::path scratch;
  {
    const auto dir = DataDir::readOnly(root);
    EXPECT_EQ(dir->read("games.json").value_or(""), "theirs");
    // A file not yet changed is still served from the root itself.
    EXPECT_EQ(dir->pathOf("icon.png"), root / "icon.png");
    ASSERT_TRUE(dir->write("games.json", "mine")) << dir->error();
    // The append has to start from the root's "one" line, or the read below would give only "two".
    ASSERT_TRUE(dir->append("events.jsonl", "two\n")) << dir->error();
    ASSERT_TRUE(dir->write("promo/new.json", "{}")) << dir->error();
    // The removal is only remembered by this view: exists and read deny the file while it stays in
    // the root.
    EXPECT_TRUE(dir->remove("icon.png"));
    EXPECT_EQ(dir->read("games.json").value_or(""), "mine");
    EXPECT_EQ(dir->read("events.jsonl").value_or(""), "one\ntwo\n");
    EXPECT_TRUE(dir->exists("promo/new.json"));
    EXPECT_FALSE(dir->exists("icon.png"));
    EXPECT_FALSE(dir->read("icon.png"));
    // After the write, pathOf leads to the private copy; its folder is noted here to check later
    // that it is deleted.
    scratch = dir->pathOf("games.json").parent_path();
    EXPECT_NE(scratch, root);
    EXPECT_EQ(contents(root), before);
  }
  EXPECT_FALSE(std::filesystem::exists(scratch)) << "the private copy goes with it";
  // Compared again after the view is destroyed, in case closing it wrote something back.
  EXPECT_EQ(contents(root), before);
}

TEST(DataDir, RefusesNamesThatLeaveTheDirectory) {
  test::TempDir tmp;
  DataDir dir(tmp.path() / "data");
  // Empty, absolute, climbing out at once, and climbing out half-way: "a/../../b" enters a, then
  // goes up two levels. "./x" would stay inside but is refused too.
  for (const char* bad : {"", "/etc/passwd", "../outside", "a/../../b", "./x"}) {
    EXPECT_FALSE(DataDir::validName(bad)) << bad;
    EXPECT_FALSE(dir.write(bad, "x")) << bad;
    EXPECT_FALSE(dir.append(bad, "x")) << bad;
    EXPECT_FALSE(dir.read(bad).has_value()) << bad;
  }
  // This is where "../outside" would have landed, seen from the data folder.
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "outside"));
  EXPECT_TRUE(DataDir::validName("videos/promo 1.mp4"));
}

}  // namespace
}  // namespace sp
