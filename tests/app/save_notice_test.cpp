// A store that cannot save (a full disk) keeps retrying: the player is told once when saving
// starts failing and once when it works again, however often the game saves in between.
#include <gtest/gtest.h>

#include "platform/core/memory_store.h"
#include "platform/ui/toast.h"
#include "support/game_fixture.h"

namespace sp::test {
namespace {

class FailingStore : public MemoryPrefStore {
 public:
  bool fails = false;
  bool onlyRead = false;
  bool flush() override { return !fails && !onlyRead; }
  bool saves() const override { return !onlyRead; }
};

class SaveNoticeTest : public GameTest {};

TEST_F(SaveNoticeTest, OneToastWhenSavingFailsAndOneWhenItWorksAgain) {
  auto owned = std::make_unique<FailingStore>();
  FailingStore& store = *owned;
  engine().setPrefs(std::move(owned));
  const auto toasts = [] {
    std::vector<std::string> out;
    for (const ToastMessage& m : Toast::all()) out.push_back(m.text);
    return out;
  };
  EXPECT_TRUE(engine().flushPrefs());
  EXPECT_TRUE(toasts().empty());
  store.fails = true;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(engine().flushPrefs());
  EXPECT_EQ(toasts(), std::vector<std::string>{kCannotSaveToast});
  store.fails = false;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(engine().flushPrefs());
  EXPECT_EQ(toasts(), (std::vector<std::string>{kCannotSaveToast, kSavedAgainToast}));
  store.fails = true;
  engine().flushPrefs();
  EXPECT_EQ(toasts().size(), 3u) << "a new failure is told again";

  // A store only read (--memory-only, an unwritable directory) said so at the start.
  store.fails = false;
  engine().flushPrefs();
  const size_t told = toasts().size();
  store.onlyRead = true;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(engine().flushPrefs());
  EXPECT_EQ(toasts().size(), told);
}

}  // namespace
}  // namespace sp::test
